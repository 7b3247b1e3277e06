/* A host written in plain C that reads saved results back through
 * TX7LoadWordList and TX7LoadKeyWords (the library loaded with dlopen): a
 * loaded word list or key-word list reads exactly as the computed one did,
 * and a file that is not such a result (missing, empty, a text, the other
 * tool's result, cut short, a huge sparse file, a FIFO) is refused, leaving nothing
 * held. Prints "N passed, N failed". */
#define _GNU_SOURCE
#include <fcntl.h>

#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(FreeFilesToProcess)                  \
  X(ComputeWordList)                     \
  X(GetWordListDetails)                  \
  X(SaveWordList)                        \
  X(FreeUpWordlist)                      \
  X(GetWordlistCount)                    \
  X(TX7GetWordListFigures)               \
  X(TX7GetWordListDispersion)            \
  X(TX7LoadWordList)                     \
  X(ComputeKeyWords)                     \
  X(GetKeyWordDetails)                   \
  X(SaveKeyWordList)                     \
  X(FreeUpKeywords)                      \
  X(GetKeyWordlistCount)                 \
  X(TX7GetKeyWordFigures)                \
  X(TX7LoadKeyWords)                     \
  X(TX7GetLastError)

HOST_EXPORTS(EXPORTS)

enum { kMaxRows = 64 };

/* What the host reads of a word list held. */
struct WordListView {
  int32_t count;
  TX7WordlistFiguresRec figures;
  TAPIWordlistDetailsRec by_frequency[kMaxRows];
  TAPIWordlistDetailsRec alphabetical[kMaxRows];
  float dispersion[kMaxRows];
};

static void ReadWordList(struct WordListView* v) {
  memset(v, 0, sizeof *v);
  v->count = p_GetWordlistCount();
  p_TX7GetWordListFigures(&v->figures);
  for (int32_t i = 0; i < v->count && i < kMaxRows; ++i) {
    p_GetWordListDetails(&v->by_frequency[i], i, 1);
    p_GetWordListDetails(&v->alphabetical[i], i, 0);
    v->dispersion[i] = p_TX7GetWordListDispersion(i, 1);
  }
}

/* What the host reads of a key-word list held. */
struct KeyWordsView {
  int32_t count;
  TAPIKeywordDetailsRec details[kMaxRows];
  TX7KeyWordFiguresRec figures[kMaxRows];
};

static void ReadKeyWords(struct KeyWordsView* v) {
  memset(v, 0, sizeof *v);
  v->count = p_GetKeyWordlistCount();
  for (int32_t i = 0; i < v->count && i < kMaxRows; ++i) {
    p_GetKeyWordDetails(&v->details[i], i);
    p_TX7GetKeyWordFigures(&v->figures[i], i);
  }
}

static void WordList(const char* text, const char* list) {
  p_SetCurrentTool(0);
  p_FreeFilesToProcess();
  CHECK(p_AddAFileToProcess(W(P(text))) == -1);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(p_SaveWordList(W(P(list)), 0) == -1);
  p_FreeFilesToProcess();
}

static void Setup(void) {
  WriteFile(P("study.txt"),
            "the whale the whale the whale harpoon harpoon sea ship the of and rope\n"
            "the whale sea sea ship harpoon the\n");
  WriteFile(P("reference.txt"),
            "the the the the the of of of and and and sea ship ship rope rope the of and the\n"
            "the of and the of and the of and land land land horse horse whale\n");
  WordList("reference.txt", "reference.lst");
  p_FreeUpWordlist();
}

static void WordListRoundTrip(void) {
  g_case = "word list loaded as computed";
  static struct WordListView computed, loaded;
  WordList("study.txt", "study.lst");
  ReadWordList(&computed);
  CHECK(computed.count > 5 && computed.count < kMaxRows);
  CHECK(p_FreeUpWordlist() == -1);
  CHECK(p_TX7LoadWordList(W(P("study.lst"))) == -1);
  ReadWordList(&loaded);
  CHECK(loaded.count == computed.count);
  CHECK(memcmp(&loaded, &computed, sizeof loaded) == 0);
  /* The loaded list saves again and loads the same. */
  CHECK(p_SaveWordList(W(P("again.lst")), 0) == -1);
  CHECK(p_TX7LoadWordList(W(P("again.lst"))) == -1);
  ReadWordList(&loaded);
  CHECK(memcmp(&loaded, &computed, sizeof loaded) == 0);
  g_case = "";
}

static void KeyWordsRoundTrip(void) {
  g_case = "key words loaded as computed";
  static struct KeyWordsView computed, loaded;
  p_SetCurrentTool(2);
  CHECK(p_ComputeKeyWords(0, 0, W(P("study.lst")), W(P("reference.lst"))) == -1);
  ReadKeyWords(&computed);
  CHECK(computed.count > 0 && computed.count < kMaxRows);
  CHECK(p_SaveKeyWordList(W(P("study.kws")), 0) == -1);
  CHECK(p_FreeUpKeywords() == -1);
  /* No tool, texts or reference are needed to load. */
  p_SetCurrentTool(0);
  CHECK(p_TX7LoadKeyWords(W(P("study.kws"))) == -1);
  ReadKeyWords(&loaded);
  CHECK(loaded.count == computed.count);
  CHECK(memcmp(&loaded, &computed, sizeof loaded) == 0);
  /* Saved again while the word list's tool is selected, they are still
   * key words: they load and read the same. */
  CHECK(p_SaveKeyWordList(W(P("again.kws")), 0) == -1);
  CHECK(p_TX7LoadKeyWords(W(P("again.kws"))) == -1);
  ReadKeyWords(&loaded);
  CHECK(memcmp(&loaded, &computed, sizeof loaded) == 0);
  g_case = "";
}

/* Copies the first `keep` bytes of `from` into `to`, then sets its size to
 * `size` (a sparse tail when larger). */
static void CutOrExtend(const char* from, const char* to, long keep, off_t size) {
  FILE* in = fopen(from, "rb");
  FILE* out = fopen(to, "wb");
  if (in == NULL || out == NULL) exit(2);
  for (long i = 0; i < keep; ++i) {
    const int c = fgetc(in);
    if (c == EOF) break;
    fputc(c, out);
  }
  fclose(in);
  fclose(out);
  if (truncate(to, size) != 0) exit(2);
}

static long FileSizeOf(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? (long)st.st_size : -1;
}

/* The last error as ASCII (empty when there is none). */
static const char* LastError(void) {
  static char text[1024];
  tx_char16 wide[1024];
  const int32_t length = p_TX7GetLastError(wide, 1024);
  CHECK(length >= 0 && length < 1024);
  return A(wide, text, sizeof text);
}

static void Refusals(void) {
  const off_t kHuge = (off_t)2 << 30; /* 2 GB, sparse */
  const long lst = FileSizeOf(P("study.lst"));
  const long kws = FileSizeOf(P("study.kws"));
  WriteFile(P("empty.lst"), "");
  CutOrExtend(P("study.lst"), P("sparse.lst"), 0, kHuge);
  CutOrExtend(P("study.lst"), P("header_then_zeros.lst"), 57, kHuge);
  CutOrExtend(P("study.lst"), P("cut.lst"), lst / 2, lst / 2);
  CutOrExtend(P("study.kws"), P("cut.kws"), kws / 2, kws / 2);
  CutOrExtend(P("study.kws"), P("header_then_zeros.kws"), 57, kHuge);
  CHECK(mkfifo(P("pipe.lst"), 0600) == 0); /* would block an open that waits */
  /* Each file (NULL: a null name), and the reason TX7GetLastError gives. */
  const char* not_word_lists[][2] = {{"missing.lst", "no such file"},
                                     {"empty.lst", "is not a word list"},
                                     {"study.txt", "is not a word list"},
                                     {"study.kws", "is not a word list"},
                                     {"sparse.lst", "is not a word list"},
                                     {"cut.lst", "is damaged"},
                                     {"header_then_zeros.lst", "is damaged"},
                                     {"pipe.lst", "not a regular file"},
                                     {NULL, "no file named"}};
  const char* not_key_words[][2] = {{"missing.kws", "no such file"},
                                    {"empty.lst", "is not key words"},
                                    {"study.txt", "is not key words"},
                                    {"study.lst", "is not key words"},
                                    {"sparse.lst", "is not key words"},
                                    {"cut.kws", "is damaged"},
                                    {"header_then_zeros.kws", "is damaged"},
                                    {"pipe.lst", "not a regular file"},
                                    {NULL, "no file named"}};
  for (size_t i = 0; i < sizeof not_word_lists / sizeof not_word_lists[0]; ++i) {
    const char* name = not_word_lists[i][0];
    g_case = name != NULL ? name : "null name";
    /* A list is held first: the failed load frees it. */
    CHECK(p_TX7LoadWordList(W(P("study.lst"))) == -1);
    CHECK(p_GetWordlistCount() > 0);
    CHECK(LastError()[0] == 0);
    CHECK(p_TX7LoadWordList(name != NULL ? W(P(name)) : NULL) == 0);
    CHECK(strstr(LastError(), "TX7LoadWordList: ") == LastError());
    CHECK(strstr(LastError(), not_word_lists[i][1]) != NULL);
    CHECK(p_GetWordlistCount() == 0);
    TAPIWordlistDetailsRec d;
    TX7WordlistFiguresRec fig;
    p_GetWordListDetails(&d, 0, 1);
    CHECK(AllZero(&d, sizeof d));
    CHECK(p_TX7GetWordListFigures(&fig) == 0 && AllZero(&fig, sizeof fig));
    CHECK(p_SaveWordList(W(P("never.lst")), 0) == 0);
  }
  for (size_t i = 0; i < sizeof not_key_words / sizeof not_key_words[0]; ++i) {
    const char* name = not_key_words[i][0];
    g_case = name != NULL ? name : "null name";
    CHECK(p_TX7LoadKeyWords(W(P("study.kws"))) == -1);
    CHECK(p_GetKeyWordlistCount() > 0);
    CHECK(LastError()[0] == 0);
    CHECK(p_TX7LoadKeyWords(name != NULL ? W(P(name)) : NULL) == 0);
    CHECK(strstr(LastError(), not_key_words[i][1]) != NULL);
    CHECK(p_GetKeyWordlistCount() == 0);
    TAPIKeywordDetailsRec d;
    TX7KeyWordFiguresRec fig;
    p_GetKeyWordDetails(&d, 0);
    CHECK(AllZero(&d, sizeof d));
    CHECK(p_TX7GetKeyWordFigures(&fig, 0) == 0 && AllZero(&fig, sizeof fig));
    CHECK(p_SaveKeyWordList(W(P("never.kws")), 0) == 0);
  }
  CHECK(!Exists(P("never.lst")) && !Exists(P("never.kws")));

  g_case = "last error: length and capacity";
  {
    CHECK(p_TX7LoadWordList(W(P("missing.lst"))) == 0);
    const int32_t length = p_TX7GetLastError(NULL, 0);
    CHECK(length == (int32_t)strlen(LastError()) && length > 10);
    tx_char16 small[6];
    memset(small, 0x5A, sizeof small);
    CHECK(p_TX7GetLastError(small, 6) == length);
    CHECK(small[5] == 0 && small[0] == 'T'); /* cut to 5 units and a zero */
  }
  g_case = "";
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_load_XXXXXX");
  if (lib == NULL) return 2;
  if (!ResolveAll(lib)) return 2;
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging,
                  "[KEYWORDS]\nmax. p value = 0.5\nmin. keywords frequency = 1\n");

  Setup();
  WordListRoundTrip();
  KeyWordsRoundTrip();
  Refusals();

  p_FreeUpWordlist();
  p_FreeUpKeywords();
  (void)lib;
  if (g_failed == 0) nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
