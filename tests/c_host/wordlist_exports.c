/* A host written in plain C that makes, reads, saves and frees word lists
 * through the exports (loaded with dlopen), with small texts and settings
 * files it writes itself. Settings are given as a host gives them: a
 * settings file named by TX7_SETTINGS_FILE, read by
 * ReadSettingsAndSetupWindowMessaging (read again for each case: a key the
 * file does not name takes its default). Prints "N passed, N failed". */
#define _GNU_SOURCE
#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(GetFilesToProcessCount)              \
  X(FreeFilesToProcess)                  \
  X(ComputeWordList)                     \
  X(GetWordListDetails)                  \
  X(SaveWordList)                        \
  X(FreeUpWordlist)                      \
  X(GetWordlistCount)                    \
  X(GetSavedWordlistFilename)            \
  X(TX7SetShellMessageProc)              \
  X(TX7GetWordListFigures)               \
  X(TX7GetWordListDispersion)            \
  X(TX7GetWordListForms)                 \
  X(TX7ApplySettings)

HOST_EXPORTS(EXPORTS)

/* Reads the settings file holding `body` (empty: every default). */
static void UseSettings(const char* body) {
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging, body);
}

/* Chooses the texts (tool 0) named by a NULL-terminated list of file names
 * in g_dir. */
static void ChooseTexts(const char* const* names) {
  p_SetCurrentTool(0);
  p_FreeFilesToProcess();
  for (; *names != NULL; ++names) CHECK(p_AddAFileToProcess(W(P(*names))) == -1);
}

/* The alphabetical entry whose word is `word`: its index, or -1. Also
 * checks that no seed word ("..._8z") is listed. */
static int32_t FindWord(const char* word, TAPIWordlistDetailsRec* found) {
  int32_t index = -1;
  const int32_t count = p_GetWordlistCount();
  for (int32_t i = 0; i < count; ++i) {
    TAPIWordlistDetailsRec d;
    char buf[256];
    p_GetWordListDetails(&d, i, 0);
    const char* w = A(d.word, buf, sizeof buf);
    CHECK(!EndsWith(w, "_8z"));
    if (strcmp(w, word) == 0) {
      index = i;
      if (found != NULL) *found = d;
    }
  }
  return index;
}

struct ListCase {
  const char* name;
  const char* settings; /* body of the settings file */
  const char* texts[3]; /* contents of up to two texts */
  const char* word;     /* the entry looked for */
  int listed;           /* whether it is in the list */
  int32_t f;
  int32_t n_files;
};

static void ListCases(void) {
  static const struct ListCase kCases[] = {
      {"numbers under #",
       "[WORDLIST]\nnumbers included in word lists = false\n",
       {"In 1999 and 42 BC", NULL, NULL},
       "#",
       1,
       2,
       1},
      {"no number listed as itself",
       "[WORDLIST]\nnumbers included in word lists = false\n",
       {"In 1999 and 42 BC", NULL, NULL},
       "1999",
       0,
       0,
       0},
      {"numbers kept by default", "", {"In 1999 and 42 BC", NULL, NULL}, "1999", 1, 1, 1},
      {"long word cut",
       "[WORDLIST]\nmax. word length = 5\ncase sensitive wordlisting = true\n",
       {"a wonderful day", NULL, NULL},
       "wond+",
       1,
       1,
       1},
      {"long word not listed whole",
       "[WORDLIST]\nmax. word length = 5\ncase sensitive wordlisting = true\n",
       {"a wonderful day", NULL, NULL},
       "wonderful",
       0,
       0,
       0},
      {"twice in one text, once in another",
       "",
       {"the cat saw a cat", "one cat", NULL},
       "CAT",
       1,
       3,
       2},
      {"case-insensitive THE", "", {"The THE the", NULL, NULL}, "THE", 1, 3, 1},
      {"case-insensitive: no The", "", {"The THE the", NULL, NULL}, "The", 0, 0, 0},
      {"case-sensitive The",
       "[WORDLIST]\ncase sensitive wordlisting = true\n",
       {"The THE the", NULL, NULL},
       "The",
       1,
       1,
       1},
      {"below the minimum frequency",
       "[WORDLIST]\nmin. word frequency = 2\n",
       {"one two two", NULL, NULL},
       "ONE",
       0,
       0,
       0},
      {"at the minimum frequency",
       "[WORDLIST]\nmin. word frequency = 2\n",
       {"one two two", NULL, NULL},
       "TWO",
       1,
       2,
       1},
  };
  const char* names[] = {"case_1.txt", "case_2.txt"};
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c) {
    const struct ListCase* k = &kCases[c];
    g_case = k->name;
    UseSettings(k->settings);
    const char* chosen[3] = {NULL, NULL, NULL};
    for (int t = 0; t < 2 && k->texts[t] != NULL; ++t) {
      WriteFile(P(names[t]), k->texts[t]);
      chosen[t] = names[t];
    }
    ChooseTexts(chosen);
    CHECK(p_ComputeWordList(0, 0, W("")) == -1);
    TAPIWordlistDetailsRec d;
    const int32_t index = FindWord(k->word, &d);
    CHECK((index >= 0) == (k->listed != 0));
    if (index >= 0 && k->listed) {
      CHECK(d.f == k->f);
      CHECK(d.n_files == k->n_files);
    }
  }
  g_case = "";
  UseSettings("");
}

/* byFrequency: each rank reads one and the same entry as its alphabetical
 * row, ranks run by descending frequency, and reads outside the list give
 * zero records. */
static void DetailsByFrequency(void) {
  g_case = "details by frequency";
  WriteFile(P("freq.txt"), "b b b a a c d d d d e");
  const char* chosen[] = {"freq.txt", NULL};
  ChooseTexts(chosen);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  const int32_t count = p_GetWordlistCount();
  CHECK(count == 5);
  int32_t last_f = 0x7FFFFFFF;
  for (int32_t rank = 0; rank < count; ++rank) {
    TAPIWordlistDetailsRec by_rank;
    TAPIWordlistDetailsRec by_row;
    char buf[256];
    p_GetWordListDetails(&by_rank, rank, 1);
    const int32_t row = FindWord(A(by_rank.word, buf, sizeof buf), NULL);
    CHECK(row >= 0);
    p_GetWordListDetails(&by_row, row, 0);
    CHECK(memcmp(&by_rank, &by_row, sizeof by_rank) == 0);
    CHECK(p_TX7GetWordListDispersion(rank, 1) == p_TX7GetWordListDispersion(row, 0));
    CHECK(by_rank.f <= last_f);
    last_f = by_rank.f;
  }
  TAPIWordlistDetailsRec d;
  char buf[256];
  p_GetWordListDetails(&d, 0, 1);
  CHECK(strcmp(A(d.word, buf, sizeof buf), "D") == 0 && d.f == 4);
  p_GetWordListDetails(&d, 0, 0x100); /* a byte: 0x100 is 0, alphabetical */
  CHECK(strcmp(A(d.word, buf, sizeof buf), "A") == 0 && d.f == 2);
  const int32_t outside[] = {-1, count, 0x7FFFFFFF, (int32_t)0x80000000};
  for (size_t i = 0; i < sizeof outside / sizeof outside[0]; ++i) {
    memset(&d, 0xAA, sizeof d);
    p_GetWordListDetails(&d, outside[i], 1);
    CHECK(AllZero(&d, sizeof d));
    CHECK(p_TX7GetWordListDispersion(outside[i], 0) == 0.0f);
  }
  TX7WordlistFiguresRec figures;
  CHECK(p_TX7GetWordListFigures(&figures) == -1);
  CHECK(figures.texts == 1 && figures.running_words == 11 && figures.tokens_used == 11 &&
        figures.types == 5);
  CHECK(AllZero(figures.reserved, sizeof figures.reserved));
  g_case = "";
}

/* Saving: result file and text, folders made, a folder that cannot be
 * made, the name read back, and two saves of one list give the same bytes. */
static void Saving(void) {
  char buf[1024];
  g_case = "saving";
  WriteFile(P("save.txt"), "alpha beta beta gamma");
  const char* chosen[] = {"save.txt", NULL};
  ChooseTexts(chosen);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);

  CHECK(p_SaveWordList(W(P("new/deeper/list.lst")), 0) == -1);
  CHECK(Exists(P("new/deeper/list.lst")));
  CHECK(strcmp(A(p_GetSavedWordlistFilename(), buf, sizeof buf), P("new/deeper/list.lst")) == 0);
  CHECK(p_SaveWordList(W(P("new/again.lst")), 0) == -1);
  CHECK(SameBytes(P("new/deeper/list.lst"), P("new/again.lst")));

  /* A name without extension takes the word list's. */
  CHECK(p_SaveWordList(W(P("new/plain")), 0) == -1);
  CHECK(Exists(P("new/plain.lst")));
  CHECK(strcmp(A(p_GetSavedWordlistFilename(), buf, sizeof buf), P("new/plain.lst")) == 0);

  /* As text: the extension becomes .txt; UTF-16 with a byte-order mark. */
  CHECK(p_SaveWordList(W(P("text/out.lst")), 1) == -1);
  CHECK(Exists(P("text/out.txt")) && !Exists(P("text/out.lst")));
  CHECK(strcmp(A(p_GetSavedWordlistFilename(), buf, sizeof buf), P("text/out.txt")) == 0);
  FILE* f = fopen(P("text/out.txt"), "rb");
  unsigned char head[2] = {0, 0};
  if (f != NULL) {
    CHECK(fread(head, 1, 2, f) == 2);
    fclose(f);
  }
  CHECK(head[0] == 0xFF && head[1] == 0xFE);

  /* A folder below a file cannot be made: no, and the name is cleared. */
  WriteFile(P("blocker"), "a file, not a folder");
  CHECK(p_SaveWordList(W(P("blocker/sub/x.lst")), 0) == 0);
  CHECK(A(p_GetSavedWordlistFilename(), buf, sizeof buf)[0] == 0);
  CHECK(p_SaveWordList(W(P("blocker/sub/x.lst")), 1) == 0);
  CHECK(p_SaveWordList(W(""), 0) == 0);
  CHECK(p_SaveWordList(NULL, 0) == 0);

  /* Freeing: the list is gone, and freeing again is still yes. */
  CHECK(p_FreeUpWordlist() == -1);
  CHECK(p_GetWordlistCount() == 0);
  TAPIWordlistDetailsRec d;
  memset(&d, 0xAA, sizeof d);
  p_GetWordListDetails(&d, 0, 0);
  CHECK(AllZero(&d, sizeof d));
  CHECK(p_SaveWordList(W(P("after_free.lst")), 0) == 0);
  CHECK(!Exists(P("after_free.lst")));
  TX7WordlistFiguresRec figures;
  memset(&figures, 0xAA, sizeof figures);
  CHECK(p_TX7GetWordListFigures(&figures) == 0);
  CHECK(AllZero(&figures, sizeof figures));
  CHECK(p_FreeUpWordlist() == -1);
  g_case = "";
}

struct Messages {
  int texts_saved;
};

static void OnShellMessage(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  (void)lparam;
  if (message == 1025 && (wparam & 0xFFFF) == 561) ((struct Messages*)context)->texts_saved++;
}

/* One list per text, saved into a folder. */
static void PerText(void) {
  char buf[1024];
  g_case = "per text";
  mkdir(P("p1"), 0700);
  mkdir(P("p2"), 0700);
  WriteFile(P("p1/a.txt"), "x y");
  WriteFile(P("p2/a.txt"), "x z z");
  WriteFile(P("b.txt"), "w");
  const char* chosen[] = {"p1/a.txt", "p2/a.txt", "b.txt", NULL};
  ChooseTexts(chosen);
  struct Messages messages = {0};
  p_TX7SetShellMessageProc(OnShellMessage, &messages);
  p_ReadSettingsAndSetupWindowMessaging(2, NULL, NULL); /* a shell window: notices are sent */
  CHECK(p_ComputeWordList(1, 0, W(P("per/new"))) == -1);
  CHECK(messages.texts_saved == 1);
  p_ReadSettingsAndSetupWindowMessaging(0, NULL, NULL);
  p_TX7SetShellMessageProc(NULL, NULL);
  /* The second a.txt does not overwrite the first one's list. */
  CHECK(Exists(P("per/new/a.lst")));
  CHECK(Exists(P("per/new/a(2).lst")));
  CHECK(Exists(P("per/new/b.lst")));
  CHECK(p_GetWordlistCount() == 3);
  CHECK(strcmp(A(p_GetSavedWordlistFilename(), buf, sizeof buf), P("per/new/b.lst")) == 0);
  /* The list kept is the last text's, and only its own. */
  TX7WordlistFiguresRec figures;
  CHECK(p_TX7GetWordListFigures(&figures) == -1);
  CHECK(figures.texts == 1 && figures.types == 1 && figures.running_words == 1);
  CHECK(FindWord("W", NULL) == 0);

  /* Dispersion in a text's own list is measured over that text: a word
   * spread evenly through a text that follows a much larger one is evenly
   * dispersed in its list. */
  {
    static char big[16384];
    static char even[2048];
    memset(big, 0, sizeof big);
    memset(even, 0, sizeof even);
    for (size_t i = 0; i + 8 < sizeof big; i += 7) memcpy(big + i, "filler ", 7);
    for (size_t i = 0; i + 5 < sizeof even; i += 4) memcpy(even + i, "w x ", 4);
    WriteFile(P("big.txt"), big);
    WriteFile(P("even.txt"), even);
    const char* spread[] = {"big.txt", "even.txt", NULL};
    ChooseTexts(spread);
    CHECK(p_ComputeWordList(1, 0, W(P("per/spread"))) == -1);
    TAPIWordlistDetailsRec w;
    const int32_t row = FindWord("W", &w);
    CHECK(row >= 0 && w.f == 511);
    CHECK(row >= 0 && p_TX7GetWordListDispersion(row, 0) > 0.9f);
    ChooseTexts(chosen);
  }

  /* With lemmaAndText the lists are saved as text. */
  CHECK(p_ComputeWordList(1, 1, W(P("per/text"))) == -1);
  CHECK(Exists(P("per/text/a.txt")) && Exists(P("per/text/a(2).txt")) &&
        Exists(P("per/text/b.txt")));

  /* A text that is gone by the time it is read gets no list (an empty one
   * would pass for a text without words); the others are saved. */
  WriteFile(P("gone.txt"), "soon gone");
  const char* with_gone[] = {"b.txt", "gone.txt", NULL};
  ChooseTexts(with_gone);
  unlink(P("gone.txt"));
  CHECK(p_ComputeWordList(1, 0, W(P("per/gone"))) == -1);
  CHECK(Exists(P("per/gone/b.lst")) && !Exists(P("per/gone/gone.lst")));
  CHECK(p_GetWordlistCount() == 1);

  /* No list at all: no. */
  WriteFile(P("gone2.txt"), "soon gone");
  const char* only_gone[] = {"gone2.txt", NULL};
  ChooseTexts(only_gone);
  unlink(P("gone2.txt"));
  CHECK(p_ComputeWordList(1, 0, W(P("per/none"))) == 0);
  CHECK(p_GetWordlistCount() == 0);

  /* A folder that cannot be made: no, nothing saved, no list kept. */
  ChooseTexts(chosen);
  WriteFile(P("blocker2"), "a file, not a folder");
  CHECK(p_ComputeWordList(1, 0, W(P("blocker2/per"))) == 0);
  CHECK(!Exists(P("blocker2/per")));
  CHECK(p_GetWordlistCount() == 0);
  TAPIWordlistDetailsRec d;
  memset(&d, 0xAA, sizeof d);
  p_GetWordListDetails(&d, 0, 0);
  CHECK(AllZero(&d, sizeof d));
  CHECK(p_ComputeWordList(1, 0, W("")) == 0);
  CHECK(p_ComputeWordList(1, 0, NULL) == 0);
  g_case = "";
}

/* Without chosen texts: no, and the word list held is left as it was. */
static void NoTexts(void) {
  g_case = "no texts";
  WriteFile(P("kept.txt"), "kept words kept");
  const char* chosen[] = {"kept.txt", NULL};
  ChooseTexts(chosen);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(p_GetWordlistCount() == 2);
  p_SetCurrentTool(5); /* a tool without chosen texts */
  CHECK(p_GetFilesToProcessCount() == 0);
  CHECK(p_ComputeWordList(0, 0, W("")) == 0);
  CHECK(p_ComputeWordList(1, 0, W(P("per/no_texts"))) == 0);
  CHECK(!Exists(P("per/no_texts")));
  p_SetCurrentTool(0);
  CHECK(p_GetWordlistCount() == 2);
  TAPIWordlistDetailsRec d;
  p_GetWordListDetails(&d, 0, 1);
  char buf[256];
  CHECK(strcmp(A(d.word, buf, sizeof buf), "KEPT") == 0 && d.f == 2);
  /* An emptied list is no list either. */
  p_FreeFilesToProcess();
  CHECK(p_ComputeWordList(0, 0, W("")) == 0);
  CHECK(p_GetWordlistCount() == 2);
  g_case = "";
}

/* Settings applied over those in force, and the linguistic lists the
 * settings name (last: a list once loaded stays loaded). */
static void AppliedSettingsAndLists(void) {
  g_case = "applied settings";
  UseSettings("");
  WriteFile(P("applied.txt"), "The THE 1999");
  const char* chosen[] = {"applied.txt", NULL};
  ChooseTexts(chosen);
  CHECK(p_TX7ApplySettings(W("[WORDLIST]\ncase sensitive wordlisting = true\n; a comment\n"
                             "numbers included in word lists = false\n")) == 2);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(FindWord("The", NULL) >= 0 && FindWord("#", NULL) >= 0);
  /* Unknown keys, unknown sections and stray lines apply nothing. */
  CHECK(p_TX7ApplySettings(
            W("[WORDLIST]\ncase sensitive wordlisting = false\nno such key = 1\n")) == -1);
  CHECK(p_TX7ApplySettings(W("[NO SUCH SECTION]\nmin. word length = 3\n")) == -1);
  CHECK(p_TX7ApplySettings(W("[NETWORK]\nnetwork-read/write folder = /tmp\n")) == -1);
  CHECK(p_TX7ApplySettings(W("case sensitive wordlisting = false\n")) == -1);
  CHECK(p_TX7ApplySettings(W("[WORDLIST]\njust words\n")) == -1);
  CHECK(p_TX7ApplySettings(NULL) == 0);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(FindWord("The", NULL) >= 0); /* still case-sensitive */

  g_case = "stop and lemma lists";
  WriteFile(P("stop.txt"), "the\n");
  WriteFile(P("lemma.txt"), "go -> goes, went\n");
  char settings[4096];
  snprintf(settings, sizeof settings,
           "[WORDLIST]\nstop list file = %s\nlemma match list file = %s\n", P("stop.txt"),
           P("lemma.txt"));
  UseSettings(settings);
  WriteFile(P("ling.txt"), "go goes went went the cat the");
  const char* ling[] = {"ling.txt", NULL};
  ChooseTexts(ling);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(FindWord("THE", NULL) < 0);
  CHECK(FindWord("CAT", NULL) >= 0);
  /* The head reports the lemma's total (go 1, goes 1, went 2); its forms
   * are no rows of their own and come with their frequencies. */
  TAPIWordlistDetailsRec go;
  const int32_t go_row = FindWord("GO", &go);
  CHECK(go_row >= 0 && go.f == 4);
  CHECK(FindWord("GOES", NULL) < 0 && FindWord("WENT", NULL) < 0);
  CHECK(p_GetWordlistCount() == 2);
  TAPIWordlistDetailsRec top;
  p_GetWordListDetails(&top, 0, 1);
  char top_word[256];
  CHECK(strcmp(A(top.word, top_word, sizeof top_word), "GO") == 0 && top.f == 4);
  tx_char16 forms[64];
  char forms_text[64];
  CHECK(p_TX7GetWordListForms(go_row, 0, NULL, 0) == 18);
  CHECK(p_TX7GetWordListForms(go_row, 0, forms, 64) == 18);
  CHECK(strcmp(A(forms, forms_text, sizeof forms_text), "WENT\t2\t1\nGOES\t1\t1\n") == 0);
  CHECK(p_TX7GetWordListForms(0, 1, forms, 5) == 18); /* cut, zero-terminated */
  CHECK(strcmp(A(forms, forms_text, sizeof forms_text), "WENT") == 0);
  CHECK(p_TX7GetWordListForms(FindWord("CAT", NULL), 0, forms, 64) == 0 && forms[0] == 0);
  CHECK(p_TX7GetWordListForms(99, 0, forms, 64) == 0 && p_TX7GetWordListForms(-1, 1, NULL, 0) == 0);
  /* Per text with lemmaAndText, the head's frequency takes its forms'. */
  CHECK(p_ComputeWordList(1, 1, W(P("per/lemma"))) == -1);
  FILE* f = fopen(P("per/lemma/ling.txt"), "rb");
  char text[256] = {0};
  size_t n = 0;
  if (f != NULL) {
    int c;
    while ((c = fgetc(f)) != EOF && n + 1 < sizeof text)
      if (c != 0 && c != 0xFF && c != 0xFE) text[n++] = (char)c;
    fclose(f);
  }
  CHECK(strstr(text, "GO\t4") != NULL);
  CHECK(strstr(text, "THE") == NULL);
  g_case = "";
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_wordlist_XXXXXX");
  if (lib == NULL) return 2;
  if (!ResolveAll(lib)) return 2;
  UseSettings("");

  ListCases();
  DetailsByFrequency();
  Saving();
  PerText();
  NoTexts();
  AppliedSettingsAndLists();

  CHECK(p_FreeUpWordlist() == -1);
  CHECK(p_FreeFilesToProcess() == -1);
  /* The library stays loaded until the process ends, as a host keeps it:
   * unloading it would unload ICU with it, whose caches (of collators and
   * converters) are freed only at process end, and leak checkers would
   * report them. exports_smoke.c covers unloading. */
  (void)lib;
  if (g_failed == 0) nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
