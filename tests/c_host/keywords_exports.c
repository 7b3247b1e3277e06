/* A host written in plain C that computes, reads, saves and frees key words
 * through the exports (loaded with dlopen). It makes its own word lists
 * with the word-list exports from texts whose word counts it chooses, and
 * computes the expected key words itself: log-likelihood keyness (negative
 * below the expected frequency), p, log ratio and BIC, the filters and the
 * order. Prints "N passed, N failed". */
#define _GNU_SOURCE
#include <math.h>

#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(FreeFilesToProcess)                  \
  X(ComputeWordList)                     \
  X(SaveWordList)                        \
  X(FreeUpWordlist)                      \
  X(ComputeKeyWords)                     \
  X(GetKeyWordDetails)                   \
  X(SaveKeyWordList)                     \
  X(FreeUpKeywords)                      \
  X(GetKeyWordlistCount)                 \
  X(GetSavedKeyWordlistFilename)         \
  X(TX7GetKeyWordFigures)

HOST_EXPORTS(EXPORTS)

/* The words of the two lists and how often each occurs. Every other token
 * is a filler word that occurs once (below the minimum frequency of 2 that
 * a text of fewer than 600 tokens gets, so never a key word). */
struct WordCounts {
  const char* word; /* as listed: in capitals */
  int study;
  int reference;
};
static const struct WordCounts kWords[] = {
    {"WHALE", 12, 1}, {"HARPOON", 6, 0}, {"THE", 30, 600}, {"OF", 10, 300},
    {"AND", 2, 400},  {"SEA", 5, 20},    {"SHIP", 3, 30},  {"ROPE", 2, 2},
};
enum { kWordCount = sizeof kWords / sizeof kWords[0] };
enum { kStudyTokens = 100, kReferenceTokens = 2000 };

/* The expected key word: the figures computed here, independently of the
 * engine's routines. */
struct Expected {
  const char* word;
  int f, ref_f;
  double keyness, p, log_ratio, bic;
};

/* Two-corpus log-likelihood of a in c tokens against b in d tokens,
 * negated when a is below its expected frequency. */
static double Keyness(int a, int b, int c, int d) {
  const double e1 = (double)c * (a + b) / (c + d);
  const double e2 = (double)d * (a + b) / (c + d);
  double ll = 0;
  if (a > 0) ll += a * log(a / e1);
  if (b > 0) ll += b * log(b / e2);
  ll *= 2;
  return (double)a / c < (double)b / d ? -ll : ll;
}

/* p of a keyness: the upper tail of chi-square with one degree of freedom,
 * erfc(sqrt(|keyness| / 2)). */
static double PValue(double keyness) { return erfc(sqrt(fabs(keyness) / 2)); }

static int Near(double actual, double expected, double relative) {
  return fabs(actual - expected) <= relative * fmax(1e-12, fabs(expected));
}

/* The key words the settings of this test give (max. p value 0.01; the
 * other thresholds at their defaults: min. log ratio 1.5 and min. BIC 2.5
 * for positive key words, frequency at least 2), in the order expected:
 * descending signed keyness. Returns their number. */
static int ExpectedKeyWords(struct Expected* out) {
  int n = 0;
  for (int i = 0; i < kWordCount; ++i) {
    const struct WordCounts* w = &kWords[i];
    if (w->study < 2) continue;
    struct Expected e;
    e.word = w->word;
    e.f = w->study;
    e.ref_f = w->reference;
    e.keyness = Keyness(w->study, w->reference, kStudyTokens, kReferenceTokens);
    e.p = PValue(e.keyness);
    e.log_ratio =
        w->reference > 0
            ? log2(((double)w->study / kStudyTokens) / ((double)w->reference / kReferenceTokens))
            : INFINITY;
    e.bic = fabs(e.keyness) - log((double)(kStudyTokens + kReferenceTokens));
    if (e.p > 0.01) continue;
    if (e.keyness > 0 && (e.log_ratio < 1.5 || e.bic < 2.5)) continue;
    out[n++] = e;
  }
  for (int i = 1; i < n; ++i) /* insertion sort, descending keyness */
    for (int j = i; j > 0 && out[j].keyness > out[j - 1].keyness; --j) {
      const struct Expected t = out[j];
      out[j] = out[j - 1];
      out[j - 1] = t;
    }
  return n;
}

/* Writes a text with the counts of one side and `fillers` single filler
 * words starting with `filler_letter`. */
static void WriteText(const char* name, int reference, int fillers, char filler_letter) {
  FILE* f = fopen(P(name), "wb");
  if (f == NULL) exit(2);
  for (int i = 0; i < kWordCount; ++i) {
    const int n = reference ? kWords[i].reference : kWords[i].study;
    for (int k = 0; k < n; ++k) fprintf(f, "%s ", kWords[i].word);
  }
  for (int i = 0; i < fillers; ++i)
    fprintf(f, "%c%c%c%c ", filler_letter, 'a' + i / 676, 'a' + i / 26 % 26, 'a' + i % 26);
  fputc('\n', f);
  fclose(f);
}

/* Makes the word list of one text with the word-list exports and saves it. */
static void MakeWordList(const char* text, const char* list) {
  p_SetCurrentTool(0);
  p_FreeFilesToProcess();
  CHECK(p_AddAFileToProcess(W(P(text))) == -1);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  CHECK(p_SaveWordList(W(P(list)), 0) == -1);
  p_FreeUpWordlist();
  p_FreeFilesToProcess();
}

static void Setup(void) {
  int study_words = 0, reference_words = 0;
  for (int i = 0; i < kWordCount; ++i) {
    study_words += kWords[i].study;
    reference_words += kWords[i].reference;
  }
  WriteText("study.txt", 0, kStudyTokens - study_words, 'm');
  WriteText("reference.txt", 1, kReferenceTokens - reference_words, 'r');
  MakeWordList("study.txt", "study.lst");
  MakeWordList("reference.txt", "reference.lst");
}

static void FiguresAndOrder(void) {
  g_case = "figures and order";
  struct Expected expected[kWordCount];
  const int n = ExpectedKeyWords(expected);
  CHECK(n == 3); /* WHALE, HARPOON (absent from the reference), AND (negative) */
  CHECK(n > 0 && expected[n - 1].keyness < 0);
  p_SetCurrentTool(2);
  CHECK(p_ComputeKeyWords(0, 0, W(P("study.lst")), W(P("reference.lst"))) == -1);
  CHECK(p_GetKeyWordlistCount() == n);
  for (int i = 0; i < n && i < p_GetKeyWordlistCount(); ++i) {
    TAPIKeywordDetailsRec d;
    TX7KeyWordFiguresRec fig;
    char buf[256];
    p_GetKeyWordDetails(&d, i);
    CHECK(p_TX7GetKeyWordFigures(&fig, i) == -1);
    const struct Expected* e = &expected[i];
    g_case = e->word;
    CHECK(strcmp(A(d.word, buf, sizeof buf), e->word) == 0);
    CHECK(d.f == e->f && fig.f == e->f);
    CHECK(d.ref_f == e->ref_f && fig.ref_f == e->ref_f);
    CHECK(Near(d.keyness, e->keyness, 1e-5));
    CHECK(fig.keyness == d.keyness);
    CHECK(fig.negative == (e->keyness < 0));
    CHECK(Near(fig.p, e->p, 1e-4));
    CHECK(Near(fig.bic, e->bic, 1e-5));
    if (e->ref_f > 0) {
      CHECK(Near(fig.log_ratio, e->log_ratio, 1e-5));
    } else {
      /* absent from the reference corpus: finite, positive, far above any
       * threshold */
      CHECK(isfinite(d.keyness) && d.keyness > 0 && isfinite(fig.log_ratio) && fig.log_ratio > 100);
    }
    CHECK(Near(fig.percent, 100.0 * e->f / kStudyTokens, 1e-9));
    CHECK(Near(fig.ref_percent, 100.0 * e->ref_f / kReferenceTokens, 1e-9));
    CHECK(fig.text_tokens == kStudyTokens && fig.ref_tokens == kReferenceTokens);
    CHECK(AllZero(d.reserved, sizeof d.reserved) && AllZero(fig.reserved, sizeof fig.reserved));
  }
  g_case = "rows outside the list";
  {
    const int32_t outside[] = {-1, n, 1 << 30};
    for (size_t i = 0; i < sizeof outside / sizeof outside[0]; ++i) {
      TAPIKeywordDetailsRec d;
      TX7KeyWordFiguresRec fig;
      memset(&d, 0x5A, sizeof d);
      memset(&fig, 0x5A, sizeof fig);
      p_GetKeyWordDetails(&d, outside[i]);
      CHECK(AllZero(&d, sizeof d));
      CHECK(p_TX7GetKeyWordFigures(&fig, outside[i]) == 0 && AllZero(&fig, sizeof fig));
    }
  }
  g_case = "";
}

static void Saving(void) {
  g_case = "saving";
  char buf[1024];
  CHECK(p_GetKeyWordlistCount() > 0);
  /* A name without extension takes the key-word extension. */
  CHECK(p_SaveKeyWordList(W(P("out/moby")), 0) == -1);
  CHECK(EndsWith(A(p_GetSavedKeyWordlistFilename(), buf, sizeof buf), "out/moby.kws"));
  CHECK(Exists(P("out/moby.kws")));
  /* As text: word, TAB, frequency per line, UTF-16 with a byte-order mark. */
  CHECK(p_SaveKeyWordList(W(P("out/moby.kws")), -1) == -1);
  CHECK(EndsWith(A(p_GetSavedKeyWordlistFilename(), buf, sizeof buf), "out/moby.txt"));
  {
    FILE* f = fopen(P("out/moby.txt"), "rb");
    unsigned char raw[4096];
    const size_t n = f != NULL ? fread(raw, 1, sizeof raw, f) : 0;
    if (f != NULL) fclose(f);
    CHECK(n > 2 && raw[0] == 0xFF && raw[1] == 0xFE);
    char text[2048];
    size_t k = 0;
    for (size_t i = 2; i + 1 < n && k + 1 < sizeof text; i += 2) text[k++] = (char)raw[i];
    text[k] = 0;
    CHECK(strstr(text, "WHALE\t12") != NULL);
  }
  /* A folder that cannot be made: false, nothing named. */
  WriteFile(P("blocker"), "a file where a folder would go");
  CHECK(p_SaveKeyWordList(W(P("blocker/x.kws")), 0) == 0);
  CHECK(p_GetSavedKeyWordlistFilename()[0] == 0);
  g_case = "";
}

static void Refusals(void) {
  g_case = "same file, other names";
  char alias[1024];
  snprintf(alias, sizeof alias, "%s/./sub/../study.lst", g_dir);
  mkdir(P("sub"), 0700);
  CHECK(symlink(P("study.lst"), P("link.lst")) == 0);
  const char* same[] = {P("study.lst"), alias, P("link.lst"), P("STUDY.LST")};
  for (size_t i = 0; i < sizeof same / sizeof same[0]; ++i) {
    /* Each time a result is held first: the refusal frees it. */
    CHECK(p_ComputeKeyWords(0, 0, W(P("study.lst")), W(P("reference.lst"))) == -1);
    CHECK(p_GetKeyWordlistCount() > 0);
    CHECK(p_ComputeKeyWords(0, 0, W(P("study.lst")), W(same[i])) == 0);
    CHECK(p_GetKeyWordlistCount() == 0);
    TAPIKeywordDetailsRec d;
    p_GetKeyWordDetails(&d, 0);
    CHECK(AllZero(&d, sizeof d));
    CHECK(p_SaveKeyWordList(W(P("never.kws")), 0) == 0);
  }
  g_case = "missing or unsuitable files";
  {
    const char* pairs[][2] = {
        {"study.lst", "missing.lst"},     /* no reference */
        {"missing.lst", "reference.lst"}, /* no text list */
        {"study.txt", "reference.lst"},   /* a text, not a word list */
        {"study.lst", "reference.txt"},
    };
    for (size_t i = 0; i < sizeof pairs / sizeof pairs[0]; ++i) {
      CHECK(p_ComputeKeyWords(0, 0, W(P(pairs[i][0])), W(P(pairs[i][1]))) == 0);
      CHECK(p_GetKeyWordlistCount() == 0);
    }
  }
  g_case = "";
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_keywords_XXXXXX");
  if (lib == NULL) return 2;
  if (!ResolveAll(lib)) return 2;
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging, "[KEYWORDS]\nmax. p value = 0.01\n");

  Setup();
  FiguresAndOrder();
  Saving();
  Refusals();

  CHECK(p_FreeUpKeywords() == -1);
  CHECK(p_GetKeyWordlistCount() == 0);
  (void)lib; /* kept loaded, as in wordlist_exports.c */
  if (g_failed == 0) nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
