/* A host written in plain C that checks what a word list says about texts
 * it could not read, through TX7GetTextsNotReadCount and TX7GetTextNotRead:
 * texts that shrink while they are read (the host's yield callback cuts
 * them at the moment the library has them open), unreadable and binary
 * texts among readable ones, and saves that must not destroy a text. The
 * totals must always agree with the entries. Prints "N passed, N failed". */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>

#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(AddAllFiles)                         \
  X(FreeFilesToProcess)                  \
  X(ComputeWordList)                     \
  X(GetWordListDetails)                  \
  X(SaveWordList)                        \
  X(FreeUpWordlist)                      \
  X(GetWordlistCount)                    \
  X(TX7GetWordListFigures)               \
  X(TX7GetTextsNotReadCount)             \
  X(TX7GetTextNotRead)

HOST_EXPORTS(EXPORTS)

/* The text the yield callback cuts, and the size it cuts it to; the cut
 * happens once, at the first yield while the library holds the text open. */
static const char* g_cut_name = NULL;
static off_t g_cut_to = 0;
static int g_cut_done = 0;

/* Whether this process has name open (a look through /proc/self/fd). */
static int IsOpenHere(const char* name) {
  DIR* fds = opendir("/proc/self/fd");
  if (fds == NULL) return 0;
  int open_here = 0;
  const struct dirent* entry;
  char link[300];
  char target[1024];
  while (!open_here && (entry = readdir(fds)) != NULL) {
    snprintf(link, sizeof link, "/proc/self/fd/%s", entry->d_name);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = 0;
    open_here = strcmp(target, name) == 0;
  }
  closedir(fds);
  return open_here;
}

static void CuttingYield(void* context) {
  (void)context;
  if (g_cut_name == NULL || g_cut_done || !IsOpenHere(g_cut_name)) return;
  if (truncate(g_cut_name, g_cut_to) == 0) g_cut_done = 1;
}

/* A text of `bytes` bytes: "alpha beta gamma delta " repeated (4 words per
 * 23 bytes), cut at a space. */
static void WriteWords(const char* name, long bytes) {
  FILE* f = fopen(name, "wb");
  if (f == NULL) exit(2);
  static const char kUnit[] = "alpha beta gamma delta ";
  for (long done = 0; done + (long)sizeof kUnit - 1 <= bytes; done += (long)sizeof kUnit - 1)
    fputs(kUnit, f);
  fclose(f);
}

static int32_t FrequencyOf(const char* word) {
  char buf[256];
  for (int32_t i = 0; i < p_GetWordlistCount(); ++i) {
    TAPIWordlistDetailsRec d;
    p_GetWordListDetails(&d, i, 0);
    if (strcmp(A(d.word, buf, sizeof buf), word) == 0) return d.f;
  }
  return 0;
}

/* The reason of the not-read entry whose name ends with `end`; 0 if none. */
static int32_t ReasonFor(const char* end) {
  const int32_t count = p_TX7GetTextsNotReadCount(NULL);
  for (int32_t i = 0; i < count; ++i) {
    tx_char16 name[1024];
    char buf[1024];
    int32_t reason = -1;
    const int32_t length = p_TX7GetTextNotRead(i, &reason, name, 1024);
    CHECK(length > 0 && length < 1024);
    if (EndsWith(A(name, buf, sizeof buf), end)) return reason;
  }
  return 0;
}

/* The sum of the frequencies of the list: the running words it counts. */
static int64_t SumOfFrequencies(void) {
  int64_t sum = 0;
  for (int32_t i = 0; i < p_GetWordlistCount(); ++i) {
    TAPIWordlistDetailsRec d;
    p_GetWordListDetails(&d, i, 0);
    sum += d.f;
  }
  return sum;
}

struct CutCase {
  const char* name;
  long bytes;    /* size of the text that is cut */
  long cut_to;   /* its size after the cut */
  int list_made; /* whether ComputeWordList succeeds */
};

/* A text cut while it is read, after another text that reads whole:
 *  - a text of one chunk (2 MiB or less) fails before any of it is counted:
 *    the list is of the other text, and the totals say so;
 *  - a text of several chunks fails after its first chunk was counted:
 *    those counts cannot be taken back, so no list is made at all. */
static void TextsCutWhileRead(void) {
  static const struct CutCase kCases[] = {
      {"one-chunk text cut", 230000, 115000, 1},
      {"several-chunk text cut after its first chunk", 5000000, 3000000, 0},
  };
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c) {
    const struct CutCase* k = &kCases[c];
    g_case = k->name;
    WriteFile(P("a_whole.txt"), "one two three");
    WriteWords(P("b_cut.txt"), k->bytes);
    p_ReadSettingsAndSetupWindowMessaging(0, CuttingYield, NULL);
    p_SetCurrentTool(0);
    p_FreeFilesToProcess();
    CHECK(p_AddAFileToProcess(W(P("a_whole.txt"))) == -1);
    CHECK(p_AddAFileToProcess(W(P("b_cut.txt"))) == -1);
    g_cut_name = P("b_cut.txt");
    g_cut_to = k->cut_to;
    g_cut_done = 0;
    const int made = p_ComputeWordList(0, 0, W("")) == -1;
    g_cut_name = NULL;
    CHECK(g_cut_done);
    CHECK(made == k->list_made);
    int32_t incomplete = -1;
    CHECK(p_TX7GetTextsNotReadCount(&incomplete) == 1);
    CHECK(incomplete == 1);
    CHECK(ReasonFor("/b_cut.txt") == TX7_NOT_READ_CHANGED);
    TX7WordlistFiguresRec figures;
    if (made) {
      CHECK(p_TX7GetWordListFigures(&figures) == -1);
      CHECK(figures.texts == 1);
      CHECK(figures.running_words == 3);
      CHECK(SumOfFrequencies() == 3);
      CHECK(FrequencyOf("ALPHA") == 0);
    } else {
      CHECK(p_GetWordlistCount() == 0);
      CHECK(p_TX7GetWordListFigures(&figures) == 0);
    }
    p_FreeUpWordlist();
  }
  p_ReadSettingsAndSetupWindowMessaging(0, NULL, NULL);
}

/* Texts that cannot be read among readable ones, chosen one by one and by
 * a folder: each is listed with its reason, the list is of the others. */
static void UnreadableAmongReadable(void) {
  g_case = "unreadable among readable";
  mkdir(P("corpus"), 0755);
  WriteFile(P("corpus/good.txt"), "red green blue");
  WriteFile(P("corpus/fake.pdf"), "%PDF-1.4 not a text at all");
  mkdir(P("corpus/folder.txt"), 0755);
  CHECK(symlink(P("corpus/nowhere.txt"), P("corpus/dangling.txt")) == 0);
  CHECK(mkfifo(P("corpus/pipe.txt"), 0644) == 0);
  /* UTF-16 without a mark, 20 times "red sky red hat ": NUL bytes that
   * are characters. */
  FILE* f = fopen(P("corpus/utf16.txt"), "wb");
  if (f == NULL) exit(2);
  for (int i = 0; i < 20; ++i)
    for (const char* c = "red sky red hat "; *c != 0; ++c) {
      fputc(*c, f);
      fputc(0, f);
    }
  fclose(f);
  p_SetCurrentTool(0);
  p_FreeFilesToProcess();
  p_AddAllFiles(W(P("corpus/*")), 0);
  CHECK(p_AddAFileToProcess(W(P("corpus/missing.txt"))) == 0);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  int32_t incomplete = -1;
  CHECK(p_TX7GetTextsNotReadCount(&incomplete) == 4);
  CHECK(incomplete == 3); /* all but the binary one */
  CHECK(ReasonFor("/corpus/fake.pdf") == TX7_NOT_READ_BINARY);
  CHECK(ReasonFor("/corpus/dangling.txt") == TX7_NOT_READ_MISSING);
  CHECK(ReasonFor("/corpus/pipe.txt") == TX7_NOT_READ_NOT_A_FILE);
  CHECK(ReasonFor("/corpus/missing.txt") == TX7_NOT_READ_MISSING);
  CHECK(ReasonFor("/corpus/folder.txt") == 0); /* a folder is not a file of the mask's */
  TX7WordlistFiguresRec figures;
  CHECK(p_TX7GetWordListFigures(&figures) == -1);
  CHECK(figures.texts == 2);
  CHECK(figures.running_words == 83);
  CHECK(FrequencyOf("RED") == 41);
  CHECK(p_TX7GetTextNotRead(4, NULL, NULL, 0) == -1);
  CHECK(p_TX7GetTextNotRead(-1, NULL, NULL, 0) == -1);
  /* A folder named as a text. */
  p_FreeFilesToProcess();
  CHECK(p_AddAFileToProcess(W(P("corpus/folder.txt"))) == 0);
  CHECK(p_AddAFileToProcess(W(P("corpus/good.txt"))) == -1);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(ReasonFor("/corpus/folder.txt") == TX7_NOT_READ_NOT_A_FILE);
  /* Saving over a chosen text is refused, and the text stays. */
  WriteFile(P("keep.txt"), "red green blue");
  CHECK(p_SaveWordList(W(P("corpus/good.txt")), 1) == 0);
  CHECK(SameBytes(P("corpus/good.txt"), P("keep.txt")));
  CHECK(p_SaveWordList(W(P("corpus/good.txt")), 0) == 0);
  CHECK(SameBytes(P("corpus/good.txt"), P("keep.txt")));
  CHECK(p_SaveWordList(W(P("result.lst")), 0) == -1);
  p_FreeUpWordlist();
  p_FreeFilesToProcess();
  CHECK(p_ComputeWordList(0, 0, W("")) == 0);
  CHECK(p_TX7GetTextsNotReadCount(NULL) == 0);
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_not_read_XXXXXX");
  if (lib == NULL) return 2;
  if (!ResolveAll(lib)) return 2;
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging, "");

  TextsCutWhileRead();
  UnreadableAmongReadable();

  (void)lib;
  if (g_failed == 0) nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
