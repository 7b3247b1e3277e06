/* A host written in plain C that makes concordances through the exports
 * (loaded with dlopen) of small texts it writes itself, and checks each
 * line's record field by field at its offset: the word numbers the hits
 * must have, the byte positions against the file's own bytes (ASCII,
 * UTF-8 with letters outside ASCII, UTF-16), the midpoint against the
 * line's text, the search word's index and the positions of the words
 * around the hit. Settings are given as a host gives them: a settings file
 * named by TX7_SETTINGS_FILE. Prints "N passed, N failed". */
#define _GNU_SOURCE
#include <ctype.h>
#include <stddef.h>

#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(FreeFilesToProcess)                  \
  X(SetupSearchWords)                    \
  X(AddASearchWord)                      \
  X(ClearSearchWords)                    \
  X(ComputeConcordance)                  \
  X(ConcordanceLine)                     \
  X(GetConcordanceCount)                 \
  X(SetConcordanceCount)                 \
  X(FreeUpConc)                          \
  X(TX7GetConcordanceText)               \
  X(TX7GetConcordanceFileName)           \
  X(TX7GetTextsNotReadCount)

HOST_EXPORTS(EXPORTS)

/* The ASCII fixture. Its words, numbered as the word list counts them:
 *  1 The  2 cat  3 sat  4 on  5 the  6 mat.  7 The  8 dog  9 and 10 the
 * 11 cat 12 ran 13 home. 14 A 15 cat 16 is 17 at 18 home; 19 the 20 house
 * 21 of 22 the 23 cats 24 is 25 warm. 26 United (line break) 27 States. */
static const char kAnimals[] =
    "The cat sat on the mat. The dog and the cat ran home.\n"
    "A cat is at home; the house of the cats is warm. United\n"
    "States.\n";

/* Little-endian reading of the record's bytes at an offset, so every field
 * is checked where the layout puts it, whatever the struct says. */
static int32_t I32(const void* rec, size_t offset) {
  const unsigned char* b = (const unsigned char*)rec + offset;
  return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 |
                   (uint32_t)b[3] << 24);
}
static int16_t I16(const void* rec, size_t offset) {
  const unsigned char* b = (const unsigned char*)rec + offset;
  return (int16_t)((uint16_t)b[0] | (uint16_t)b[1] << 8);
}

static size_t ReadAll(const char* name, unsigned char* out, size_t size) {
  FILE* f = fopen(name, "rb");
  if (f == NULL) return 0;
  const size_t n = fread(out, 1, size, f);
  fclose(f);
  return n;
}

/* A piece of line i (TX7_CONC_*) as UTF-16, into out (capacity units). */
static int32_t Piece(int32_t i, int32_t part, int32_t width, tx_char16* out, int32_t capacity) {
  out[0] = 0;
  return p_TX7GetConcordanceText(i, part, width, out, capacity);
}

/* Encodes UTF-16 text as UTF-8 (no surrogates in these fixtures). */
static size_t Utf8Of(const tx_char16* s, int32_t n, unsigned char* out) {
  size_t k = 0;
  for (int32_t i = 0; i < n; ++i) {
    const unsigned c = s[i];
    if (c < 0x80) {
      out[k++] = (unsigned char)c;
    } else if (c < 0x800) {
      out[k++] = (unsigned char)(0xC0 | c >> 6);
      out[k++] = (unsigned char)(0x80 | (c & 0x3F));
    } else {
      out[k++] = (unsigned char)(0xE0 | c >> 12);
      out[k++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
      out[k++] = (unsigned char)(0x80 | (c & 0x3F));
    }
  }
  return k;
}

enum Encoding { kAscii, kUtf8, kUtf16 };

/* Whether the file's bytes at `at` hold the hit as written in the line
 * (the hit's characters of the line; a line break inside a phrase is in the
 * file as it is). */
static int FileHoldsHitAt(const unsigned char* file, size_t file_size, int32_t at,
                          const tx_char16* line, int32_t start, int32_t length,
                          enum Encoding encoding) {
  unsigned char want[1024];
  size_t n = 0;
  if (at < 0 || start < 0 || length <= 0 || length > 300) return 0;
  if (encoding == kUtf16) {
    for (int32_t i = 0; i < length; ++i) {
      want[n++] = (unsigned char)(line[start + i] & 0xFF);
      want[n++] = (unsigned char)(line[start + i] >> 8);
    }
  } else {
    n = Utf8Of(line + start, length, want);
  }
  if ((size_t)at + n > file_size) return 0;
  for (size_t i = 0; i < n; ++i) {
    /* The line shows line breaks as spaces. */
    const unsigned char f = file[(size_t)at + i];
    if (want[i] == ' ' && (f == '\n' || f == '\r')) continue;
    if (f != want[i]) return 0;
  }
  return 1;
}

static void UseSettings(const char* body) {
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging, body);
}

/* Search words of a kind from a NULL-terminated list. */
static void SetWords(int32_t kind, const char* const* words) {
  p_SetupSearchWords(kind);
  p_ClearSearchWords(kind);
  for (; words != NULL && *words != NULL; ++words) CHECK(p_AddASearchWord(W(*words), kind) == -1);
}

struct ConcCase {
  const char* name;
  const char* settings;     /* [CONCORDANCE] lines */
  const char* search[3];    /* search words (kind 0) */
  const char* context[2];   /* context words (kind 3) */
  const char* exclusion[2]; /* exclusion words (kind 2) */
  int32_t words[8];         /* the hits' word numbers in text order, then 0 */
  int32_t sw[8];            /* the search word of each */
};

#define SORTED_BY_WORD "[CONCORDANCE]\nconcordance sort = Word number\n"

/* Checks every line of the concordance held against the fixture: the
 * word numbers (in text order, the sort asked for), search words, byte
 * positions, midpoints and the hit's own sort position. */
static void CheckLines(const struct ConcCase* k, const char* file, enum Encoding encoding,
                       const char* const* hits_as_words) {
  static unsigned char bytes[65536];
  const size_t size = ReadAll(file, bytes, sizeof bytes);
  int32_t expected = 0;
  while (k->words[expected] != 0) ++expected;
  const int32_t count = p_GetConcordanceCount();
  CHECK(count == expected);
  TAPIKwixEntryRec* rec = malloc(sizeof *rec);
  for (int32_t i = 0; i < count && i < expected; ++i) {
    p_ConcordanceLine(rec, i);
    CHECK(I32(rec, 8) == k->words[i]); /* word_num */
    CHECK(I32(rec, 24) == k->sw[i]);   /* sw_number */
    CHECK(I32(rec, 20) == 1);          /* filename_num_original: the one text */
    CHECK(I32(rec, 16) == 0);          /* left_tag_distance */
    CHECK(I16(rec, 36) == -1);         /* has_percent */
    CHECK(I32(rec, 32) >= 0 && I32(rec, 32) <= 100);
    CHECK(I32(rec, 184) == k->words[i]); /* extras.number[0]: the word */
    CHECK(I32(rec, 188) >= 1);           /* extras.number[1]: its sentence */
    CHECK(AllZero((const unsigned char*)rec + 40 + 11 * 12, 12)); /* sort_positions[11] */
    CHECK(AllZero((const unsigned char*)rec + 244, 20004));       /* conc_line, reserved */
    /* The hit's sort position (index 5) starts at the hit and spans it. */
    const int32_t hit_characters = I32(rec, 0);
    CHECK(I32(rec, 40 + 5 * 12) == 0);
    static tx_char16 line[8192];
    static tx_char16 hit[512];
    const int32_t line_length = Piece(i, TX7_CONC_LINE, 0, line, 8192);
    const int32_t hit_length = Piece(i, TX7_CONC_HIT, 0, hit, 512);
    const int32_t midpoint = I32(rec, 12);
    CHECK(hit_length == hit_characters);
    CHECK(midpoint >= 0 && midpoint + hit_characters <= line_length);
    if (midpoint < 0 || midpoint + hit_characters > line_length) continue;
    /* The line holds the hit at its midpoint... */
    CHECK(memcmp(line + midpoint, hit, (size_t)hit_length * 2) == 0);
    /* ...which is what the file holds at byte_position. */
    CHECK(FileHoldsHitAt(bytes, size, I32(rec, 4), line, midpoint, hit_characters, encoding));
    if (hits_as_words != NULL) {
      char buf[512];
      const char* got = A(hit, buf, sizeof buf);
      CHECK(strcasecmp(got, hits_as_words[i]) == 0);
    }
    /* R1, when the line reaches it, starts after the hit. */
    if (I32(rec, 40 + 6 * 12 + 4) > 0) CHECK(I32(rec, 40 + 6 * 12) > hit_characters - 1);
    tx_char16 name[1024];
    CHECK(p_TX7GetConcordanceFileName(i, name, 1024) == (int32_t)strlen(file));
    char nbuf[1024];
    CHECK(strcmp(A(name, nbuf, sizeof nbuf), file) == 0);
  }
  /* Outside the lines: a record of zeros, no text, no name. */
  memset(rec, 0xAB, sizeof *rec);
  p_ConcordanceLine(rec, count);
  CHECK(AllZero(rec, sizeof *rec));
  memset(rec, 0xAB, sizeof *rec);
  p_ConcordanceLine(rec, -1);
  CHECK(AllZero(rec, sizeof *rec));
  tx_char16 none[8];
  CHECK(Piece(count, TX7_CONC_HIT, 0, none, 8) == -1);
  CHECK(p_TX7GetConcordanceFileName(-1, none, 8) == -1);
  free(rec);
}

static int Concordance(const char* const* files, const struct ConcCase* k) {
  UseSettings(k->settings);
  p_SetCurrentTool(1);
  p_FreeFilesToProcess();
  for (; *files != NULL; ++files) {
    /* A text emptied after it was chosen is still searched: it gives no
     * lines and the run goes on. */
    const int emptied = strcmp(*files, "empty.txt") == 0;
    if (emptied) WriteFile(P(*files), "words");
    CHECK(p_AddAFileToProcess(W(P(*files))) == -1);
    if (emptied) WriteFile(P(*files), "");
  }
  SetWords(0, k->search);
  SetWords(3, k->context);
  SetWords(2, k->exclusion);
  return p_ComputeConcordance(0, 0) == -1;
}

static void AsciiCases(void) {
  static const struct ConcCase kCases[] = {
      {"plain word", SORTED_BY_WORD, {"cat"}, {0}, {0}, {2, 11, 15}, {0, 0, 0}},
      {"wildcard *", SORTED_BY_WORD, {"cat*"}, {0}, {0}, {2, 11, 15, 23}, {0}},
      {"wildcard ?", SORTED_BY_WORD, {"h?me"}, {0}, {0}, {13, 18}, {0}},
      {"alternatives", SORTED_BY_WORD, {"dog/home"}, {0}, {0}, {8, 13, 18}, {0, 1, 1}},
      {"two search words", SORTED_BY_WORD, {"mat", "warm"}, {0}, {0}, {6, 25}, {0, 1}},
      {"phrase across a line break", SORTED_BY_WORD, {"united states"}, {0}, {0}, {26}, {0}},
      {"context word inside its horizons",
       SORTED_BY_WORD "context horizons = 1,0\n",
       {"cat"},
       {"the"},
       {0},
       {2, 11},
       {0, 0}},
      {"context word just outside its horizons",
       SORTED_BY_WORD "context horizons = 0,3\n",
       {"cat"},
       {"mat"},
       {0},
       {0},
       {0}},
      {"context word at the edge of its horizons",
       SORTED_BY_WORD "context horizons = 0,4\n",
       {"cat"},
       {"mat"},
       {0},
       {2},
       {0}},
      {"context word across a sentence end",
       SORTED_BY_WORD "context horizons = 3,0\n",
       {"dog"},
       {"mat"},
       {0},
       {8},
       {0}},
      {"context stops at the sentence",
       SORTED_BY_WORD "context horizons = 3,0\ncontext stops at = sentence\n",
       {"dog"},
       {"mat"},
       {0},
       {0},
       {0}},
      {"exclusion word",
       SORTED_BY_WORD "context horizons = 5,5\n",
       {"cat"},
       {0},
       {"dog"},
       {2, 15},
       {0, 0}},
      {"per-word limit",
       SORTED_BY_WORD "max. concordance entries wanted = 2\n",
       {"the", "cat"},
       {0},
       {0},
       {1, 2, 5, 11},
       {0, 1, 0, 1}},
      {"avoid hits within 3 words",
       SORTED_BY_WORD "avoid hits within X words = 3\n",
       {"the"},
       {0},
       {0},
       {1, 5, 10, 19},
       {0, 0, 0, 0}},
      {"avoid hits off", SORTED_BY_WORD, {"the"}, {0}, {0}, {1, 5, 7, 10, 19, 22}, {0}},
  };
  WriteFile(P("animals.txt"), kAnimals);
  /* The empty text comes first: it gives no lines and the run goes on. */
  const char* files[] = {"empty.txt", "animals.txt", NULL};
  for (size_t c = 0; c < sizeof kCases / sizeof kCases[0]; ++c) {
    const struct ConcCase* k = &kCases[c];
    g_case = k->name;
    CHECK(Concordance(files, k));
    CheckLines(k, P("animals.txt"), kAscii, NULL);
    CHECK(p_FreeUpConc() == -1);
    CHECK(p_GetConcordanceCount() == 0);
  }
  g_case = "the phrase's line shows the line break as a space";
  {
    const struct ConcCase k = {"phrase", SORTED_BY_WORD, {"united states"}, {0}, {0}, {26}, {0}};
    CHECK(Concordance(files, &k));
    tx_char16 hit[64];
    char buf[64];
    CHECK(Piece(0, TX7_CONC_HIT, 0, hit, 64) == 13);
    CHECK(strcmp(A(hit, buf, sizeof buf), "United States") == 0);
    tx_char16 left[64];
    CHECK(Piece(0, TX7_CONC_LEFT, 8, left, 64) == 8);
    CHECK(strcmp(A(left, buf, sizeof buf), "s warm. ") == 0);
    tx_char16 right[64];
    CHECK(Piece(0, TX7_CONC_RIGHT, 40, right, 64) >= 1);
    CHECK(right[0] == '.');
    /* The empty text is not a text not read that makes the run incomplete. */
    int32_t incomplete = -1;
    CHECK(p_TX7GetTextsNotReadCount(&incomplete) >= 0 && incomplete == 0);
    p_SetConcordanceCount(7);
    CHECK(p_GetConcordanceCount() == 7);
    CHECK(p_FreeUpConc() == -1);
  }
}

/* The same words in UTF-8 with letters outside ASCII and in UTF-16: byte
 * positions are true byte offsets in each file. */
static void EncodedCases(void) {
  /* "Größe café naïve. Die Straße café!" */
  static const char kUtf8Text[] =
      "Gr\xC3\xB6\xC3\x9F"
      "e caf\xC3\xA9 na\xC3\xAFve. Die Stra\xC3\x9F"
      "e caf\xC3\xA9!\n";
  WriteFile(P("utf8.txt"), kUtf8Text);
  /* The same text as UTF-16 little-endian with its mark. */
  {
    unsigned char out[256];
    size_t n = 0;
    out[n++] = 0xFF;
    out[n++] = 0xFE;
    const unsigned char* s = (const unsigned char*)kUtf8Text;
    while (*s != 0) {
      unsigned c = *s++;
      if (c >= 0xC0) c = ((c & 0x1F) << 6) | (*s++ & 0x3F);
      out[n++] = (unsigned char)(c & 0xFF);
      out[n++] = (unsigned char)(c >> 8);
    }
    FILE* f = fopen(P("utf16.txt"), "wb");
    fwrite(out, 1, n, f);
    fclose(f);
  }
  static const struct ConcCase kCafe = {"caf\xC3\xA9", SORTED_BY_WORD, {"caf*"}, {0},
                                        {0},           {2, 6},         {0, 0}};
  static const struct ConcCase kStrasse = {"stra*", SORTED_BY_WORD, {"stra*"}, {0}, {0}, {5}, {0}};
  const char* utf8[] = {"utf8.txt", NULL};
  const char* utf16[] = {"utf16.txt", NULL};
  g_case = "UTF-8 cafe";
  CHECK(Concordance(utf8, &kCafe));
  CheckLines(&kCafe, P("utf8.txt"), kUtf8, NULL);
  g_case = "UTF-8 Strasse";
  CHECK(Concordance(utf8, &kStrasse));
  CheckLines(&kStrasse, P("utf8.txt"), kUtf8, NULL);
  {
    /* Known offsets: "café" at bytes 8 and 34, "Straße" at 26; in UTF-16
     * (after the 2-byte mark) characters 6 and 29. */
    TAPIKwixEntryRec* rec = malloc(sizeof *rec);
    p_ConcordanceLine(rec, 0);
    CHECK(I32(rec, 4) == 26);
    CHECK(I32(rec, 0) == 6);
    CHECK(Concordance(utf8, &kCafe));
    p_ConcordanceLine(rec, 0);
    CHECK(I32(rec, 4) == 8);
    p_ConcordanceLine(rec, 1);
    CHECK(I32(rec, 4) == 34);
    g_case = "UTF-16 cafe";
    CHECK(Concordance(utf16, &kCafe));
    CheckLines(&kCafe, P("utf16.txt"), kUtf16, NULL);
    p_ConcordanceLine(rec, 0);
    CHECK(I32(rec, 4) == 2 + 2 * 6);
    p_ConcordanceLine(rec, 1);
    CHECK(I32(rec, 4) == 2 + 2 * 29);
    free(rec);
  }
  g_case = "UTF-16 Strasse";
  CHECK(Concordance(utf16, &kStrasse));
  CheckLines(&kStrasse, P("utf16.txt"), kUtf16, NULL);
  CHECK(p_FreeUpConc() == -1);
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_concordance_XXXXXX");
  if (lib == NULL || !ResolveAll(lib)) return 2;
  AsciiCases();
  EncodedCases();
  g_case = "no texts";
  p_SetCurrentTool(1);
  p_FreeFilesToProcess();
  CHECK(p_ComputeConcordance(0, 0) == 0);
  CHECK(p_GetConcordanceCount() == 0);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  return g_failed == 0 ? 0 : 1;
}
