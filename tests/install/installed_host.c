/* A small C host built against an installed tree with
 * `pkg-config --cflags --libs tx7api` and linked to libtx7api.so (no
 * dlopen): it makes the word list of a text it writes itself and checks
 * the figures. Usage: installed_host FOLDER (an empty folder of its own).
 * Exit status 0 when every check holds. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <tx7api.h>

static int failures = 0;

#define CHECK(cond)                                                      \
  do {                                                                   \
    if (!(cond)) {                                                       \
      ++failures;                                                        \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
    }                                                                    \
  } while (0)

/* ASCII to UTF-16. */
static const tx_char16* W(const char* s, tx_char16* out, size_t capacity) {
  size_t i = 0;
  for (; s[i] != 0 && i + 1 < capacity; ++i) out[i] = (tx_char16)(unsigned char)s[i];
  out[i] = 0;
  return out;
}

static void WriteFile(const char* name, const char* content) {
  FILE* f = fopen(name, "wb");
  if (f == NULL) {
    perror(name);
    exit(2);
  }
  fputs(content, f);
  fclose(f);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  char settings[1024];
  char text[1024];
  tx_char16 wide[1024];
  snprintf(settings, sizeof settings, "%s/settings.ini", argv[1]);
  snprintf(text, sizeof text, "%s/text.txt", argv[1]);
  WriteFile(settings, "");
  WriteFile(text, "The cat saw the hat. The hat saw no cat.\n");

  /* Settings from a file of the host's own (every default), no shell
   * window, no yield callback. */
  setenv("TX7_SETTINGS_FILE", settings, 1);
  ReadSettingsAndSetupWindowMessaging(0, NULL, NULL);
  SetCurrentTool(0);
  CHECK(AddAFileToProcess(W(text, wide, 1024)) == -1);
  CHECK(ComputeWordList(0, 0, W("", wide, 1024)) == -1);

  /* the (3) cat saw hat (2 each) no (1): 5 types, 10 running words. */
  TX7WordlistFiguresRec figures;
  CHECK(TX7GetWordListFigures(&figures) == -1);
  CHECK(figures.texts == 1);
  CHECK(figures.running_words == 10);
  CHECK(figures.types == 5);
  CHECK(GetWordlistCount() == 5);

  TAPIWordlistDetailsRec top;
  GetWordListDetails(&top, 0, 1); /* the most frequent */
  char word[16] = {0};
  for (int i = 0; i < 15 && top.word[i] != 0; ++i) word[i] = (char)top.word[i];
  CHECK(strcasecmp(word, "the") == 0);
  CHECK(top.f == 3);

  FreeUpWordlist();
  FreeFilesToProcess();
  if (failures == 0) printf("installed host: word list of 10 running words, 5 types\n");
  return failures == 0 ? 0 : 1;
}
