/*
 * tx7api.h: the flat C interface of the Textorin engine (libtx7api.so).
 *
 * A host loads the library (link with -ltx7api, or dlopen "libtx7api.so"
 * and resolve the names below), then:
 *
 *   1. ReadSettingsAndSetupWindowMessaging(shell, yield, ctx)   once;
 *   2. SetCurrentTool(0) for word lists and indexes, 2 for key words
 *      (ComputeConcordance selects tool 1 itself);
 *   3. AddAFileToProcess / AddAllFiles for the texts, SetupSearchWords and
 *      AddASearchWord / LoadSearchWordsFromFile for the search words;
 *   4. one Compute... export, or TX7LoadWordList / TX7LoadKeyWords to read
 *      a saved result instead (no tool or texts needed);
 *   5. the count and details exports to read the result, Save... to save it,
 *      GetSaved... for the names written;
 *   6. FreeUp... and FreeFilesToProcess when done.
 *
 * Conventions
 * - Every export runs on the calling thread and returns when its work is
 *   done. The library creates no threads and takes no locks: call it from
 *   one thread at a time. During long work it calls the host's yield
 *   callback, from which the host may call StopProcessing (and nothing that
 *   creates or frees results or chosen texts: while a computation runs, the
 *   exports that compute, save, free or replace results, chosen texts,
 *   search words, settings or the current tool fail at once and log why).
 * - Text is zero-terminated UTF-16 (tx_char16). Lengths are counted in
 *   UTF-16 code units. Returned strings point into the library's own state
 *   and stay valid until the next call that rewrites that buffer; the host
 *   never frees them.
 * - Yes/no results are tx_bool: -1 (all bits set) for yes, 0 for no, and 0
 *   whenever an export fails. A tx_flag16 argument counts as true when it is
 *   non-zero; a "byte" argument is an int32_t of which only the low 8 bits
 *   count.
 * - A callback is a pair (function, context) given as two arguments; the
 *   library passes the context back as the function's first argument and
 *   never calls a null function.
 * - Records copied into host memory have exactly the byte layouts below:
 *   little-endian, no padding, every unused byte zero. Each size and offset
 *   is checked at compile time.
 * - No error or exception ever escapes an export. A failed export returns
 *   its failure value; the reason is logged when logging is on (set the
 *   environment variable TX7_LOG_FILE to a file name, or call
 *   TX7SetLogFile).
 */
#ifndef TX7API_H_
#define TX7API_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
typedef char16_t tx_char16;
#define TX_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
typedef uint16_t tx_char16;
#define TX_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Calling convention: stdcall on 32-bit Windows, the platform's default
 * elsewhere. */
#if defined(_WIN32) && !defined(_WIN64)
#define TX_CALL __stdcall
#else
#define TX_CALL
#endif

#if defined(TX_BUILDING_API)
#define TX_API __attribute__((visibility("default")))
#else
#define TX_API
#endif

typedef int16_t tx_bool;    /* -1 yes, 0 no (and failure) */
typedef int16_t tx_flag16;  /* non-zero = true */
typedef intptr_t tx_window; /* a window handle; 0 = none */

/* ------------------------------------------------------------------------
 * Callback types
 * ---------------------------------------------------------------------- */

/* Lets the host process its events during long work. */
typedef void (*tx_yield_proc)(void* context);

/* Progress with a count and a message: n of out_of done; msg holds at most
 * 100 characters and a terminating zero (an array of 101 units). */
typedef void (*tx_show_progress_proc)(void* context, int32_t n, int32_t out_of, tx_char16* msg);

/* Progress bar: position 0 to 100, and a flag byte. */
typedef void (*tx_progress_bar_proc)(void* context, int32_t position, uint8_t flag);

/* Extension: receives the window messages the library would post to the
 * suite's shell window (see TX7SetShellMessageProc). */
typedef void (*tx_shell_message_proc)(void* context, uint32_t message, uintptr_t wparam,
                                      intptr_t lparam);
/* Extension: answers the engine's message boxes (see TX7SetDialogProc). */
typedef int32_t (*tx_dialog_proc)(void* context, int32_t kind, const tx_char16* text,
                                  const tx_char16* caption, int32_t defaultAnswer);

/* ------------------------------------------------------------------------
 * Host records
 * ---------------------------------------------------------------------- */
#pragma pack(push, 1)

/* GetWordListDetails: 412 bytes. */
typedef struct TAPIWordlistDetailsRec {
  int32_t n_files;     /*   0 number of texts the word occurs in */
  int32_t f;           /*   4 frequency */
  tx_char16 word[200]; /*   8 at most 199 characters, zero-terminated, zero-filled */
  uint8_t reserved[4]; /* 408 zero */
} TAPIWordlistDetailsRec;

/* GetKeyWordDetails: 424 bytes. */
typedef struct TAPIKeywordDetailsRec {
  int32_t f;           /*   0 frequency in the studied text */
  int32_t ref_f;       /*   4 frequency in the reference corpus */
  double keyness;      /*   8 keyness (single precision, widened) */
  tx_char16 word[200]; /*  16 at most 199 characters, zero-terminated */
  uint8_t reserved[8]; /* 416 zero */
} TAPIKeywordDetailsRec;

/* The seven association measures, in this fixed order. */
enum TAPIRelationshipStats {
  MI_Dice = 0,
  MI_MI = 1,
  MI_MI3 = 2,
  MI_Z = 3,
  MI_log_likelihood = 4,
  MI_T_Score = 5,
  MI_Log_Ratio = 6
};

/* GetCollocateDetails: 460 bytes. */
typedef struct TAPICollocateEntryRec {
  float association_values[7]; /*   0 scores in TAPIRelationshipStats order */
  int32_t most_frequent;       /*  28 */
  int32_t total;               /*  32 total co-occurrences */
  int32_t total_left;          /*  36 co-occurrences to the left */
  int32_t total_right;         /*  40 co-occurrences to the right */
  int32_t freqs_used;          /*  44 valid elements of freqs, at most 51 */
  int32_t freqs[51];           /*  48 frequency per horizon position, leftmost first */
  tx_char16 w[101];            /* 252 the collocate, at most 99 characters */
  uint8_t reserved[2];         /* 454 zero */
  int32_t sw_number;           /* 456 index of the search word */
} TAPICollocateEntryRec;

/* One sort position of a concordance line: 12 bytes. */
typedef struct TAPISortInfoRec {
  int32_t start_position;
  int32_t length;
  int32_t barrier;
} TAPISortInfoRec;

/* A hit's place in word, sentence, paragraph, heading and section
 * (index 0 to 4 in that order): 60 bytes. */
typedef struct TAPISearchStatsRec {
  int32_t number[5];
  int32_t position[5];
  int32_t out_of[5];
} TAPISearchStatsRec;

/* ConcordanceLine: 20248 bytes. */
typedef struct TAPIKwixEntryRec {
  int32_t hit_characters;             /*     0 length of the hit in characters */
  int32_t byte_position;              /*     4 position of the hit in its text */
  int32_t word_num;                   /*     8 word number of the hit in its text */
  int32_t midpoint;                   /*    12 the line's midpoint */
  int32_t left_tag_distance;          /*    16 always 0 */
  int32_t filename_num_original;      /*    20 index of the text */
  int32_t sw_number;                  /*    24 index of the search word */
  int32_t tag_context_sortpos;        /*    28 */
  int32_t percent_of_file;            /*    32 position as a rounded percentage */
  int16_t has_percent;                /*    36 -1 when percent_of_file is set */
  uint8_t reserved1[2];               /*    38 zero */
  TAPISortInfoRec sort_positions[12]; /*    40 0..10 filled, 11 zero */
  TAPISearchStatsRec extras;          /*   184 */
  tx_char16 conc_line[10001];         /*   244 always zero */
  uint8_t reserved2[2];               /* 20246 zero */
} TAPIKwixEntryRec;

/* Extension: the published progress parameters record, 832 bytes. */
typedef struct TAPIProgressParamsRec {
  int32_t reserved0;            /*   0 zero */
  int32_t this_percent;         /*   4 this-item percentage, 0 to 100 */
  int32_t overall_percent;      /*   8 overall percentage, 0 to 100 */
  int32_t centre_x;             /*  12 point to centre the display on */
  int32_t centre_y;             /*  16 */
  int32_t reserved20;           /*  20 zero */
  int32_t running_words;        /*  24 running words counted so far */
  tx_char16 short_message[201]; /*  28 at most 200 characters */
  tx_char16 long_message[201];  /* 430 at most 200 characters (or an error) */
} TAPIProgressParamsRec;

/* Extension: the figures of the word list held, 32 bytes
 * (TX7GetWordListFigures). */
typedef struct TX7WordlistFiguresRec {
  int32_t texts;         /*  0 texts the list was made from */
  int32_t running_words; /*  4 running words of those texts */
  int32_t tokens_used;   /*  8 tokens counted for the list: running words
                                less words with digits counted under "#" and
                                stop words dropped while counting */
  int32_t types;         /* 12 entries of the list */
  uint8_t reserved[16];  /* 16 zero */
} TX7WordlistFiguresRec;

/* Extension: the figures of one key word, 80 bytes (TX7GetKeyWordFigures).
 * Percentages are per hundred tokens of the list's own token total; -1 when
 * that total is unknown. */
typedef struct TX7KeyWordFiguresRec {
  int32_t f;           /*  0 frequency in the studied text */
  int32_t ref_f;       /*  4 frequency in the reference corpus */
  int32_t texts;       /*  8 texts of the studied list it occurs in */
  int32_t negative;    /* 12 1 for a negative key word, else 0 */
  double keyness;      /* 16 log-likelihood, negative for a negative key word */
  double p;            /* 24 p value of the keyness: the upper tail of
                                chi-square with one degree of freedom,
                                erfc(sqrt(|keyness| / 2)) */
  double log_ratio;    /* 32 log2 of the ratio of relative frequencies */
  double bic;          /* 40 BIC score */
  double percent;      /* 48 f per hundred tokens of the studied text */
  double ref_percent;  /* 56 ref_f per hundred tokens of the reference corpus */
  int32_t text_tokens; /* 64 tokens of the studied text's word list */
  int32_t ref_tokens;  /* 68 tokens of the reference corpus word list */
  uint8_t reserved[8]; /* 72 zero */
} TX7KeyWordFiguresRec;

#pragma pack(pop)

TX_STATIC_ASSERT(sizeof(TAPIWordlistDetailsRec) == 412, "word-list details record");
TX_STATIC_ASSERT(offsetof(TAPIWordlistDetailsRec, f) == 4, "f");
TX_STATIC_ASSERT(offsetof(TAPIWordlistDetailsRec, word) == 8, "word");
TX_STATIC_ASSERT(offsetof(TAPIWordlistDetailsRec, reserved) == 408, "reserved");

TX_STATIC_ASSERT(sizeof(TAPIKeywordDetailsRec) == 424, "key-word details record");
TX_STATIC_ASSERT(offsetof(TAPIKeywordDetailsRec, ref_f) == 4, "ref_f");
TX_STATIC_ASSERT(offsetof(TAPIKeywordDetailsRec, keyness) == 8, "keyness");
TX_STATIC_ASSERT(offsetof(TAPIKeywordDetailsRec, word) == 16, "word");
TX_STATIC_ASSERT(offsetof(TAPIKeywordDetailsRec, reserved) == 416, "reserved");

TX_STATIC_ASSERT(sizeof(TAPICollocateEntryRec) == 460, "collocate record");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, most_frequent) == 28, "most_frequent");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, total) == 32, "total");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, total_left) == 36, "total_left");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, total_right) == 40, "total_right");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, freqs_used) == 44, "freqs_used");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, freqs) == 48, "freqs");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, w) == 252, "w");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, reserved) == 454, "reserved");
TX_STATIC_ASSERT(offsetof(TAPICollocateEntryRec, sw_number) == 456, "sw_number");

TX_STATIC_ASSERT(sizeof(TAPISortInfoRec) == 12, "sort info record");
TX_STATIC_ASSERT(sizeof(TAPISearchStatsRec) == 60, "search stats record");
TX_STATIC_ASSERT(offsetof(TAPISearchStatsRec, position) == 20, "position");
TX_STATIC_ASSERT(offsetof(TAPISearchStatsRec, out_of) == 40, "out_of");

TX_STATIC_ASSERT(sizeof(TAPIKwixEntryRec) == 20248, "concordance line record");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, byte_position) == 4, "byte_position");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, word_num) == 8, "word_num");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, midpoint) == 12, "midpoint");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, left_tag_distance) == 16, "left_tag_distance");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, filename_num_original) == 20, "filename_num");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, sw_number) == 24, "sw_number");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, tag_context_sortpos) == 28, "tag_context_sortpos");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, percent_of_file) == 32, "percent_of_file");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, has_percent) == 36, "has_percent");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, sort_positions) == 40, "sort_positions");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, extras) == 184, "extras");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, conc_line) == 244, "conc_line");
TX_STATIC_ASSERT(offsetof(TAPIKwixEntryRec, reserved2) == 20246, "reserved2");

TX_STATIC_ASSERT(sizeof(TAPIProgressParamsRec) == 832, "progress parameters record");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, this_percent) == 4, "this_percent");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, overall_percent) == 8, "overall_percent");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, centre_x) == 12, "centre_x");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, centre_y) == 16, "centre_y");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, running_words) == 24, "running_words");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, short_message) == 28, "short_message");
TX_STATIC_ASSERT(offsetof(TAPIProgressParamsRec, long_message) == 430, "long_message");

TX_STATIC_ASSERT(sizeof(TX7WordlistFiguresRec) == 32, "word-list figures record");
TX_STATIC_ASSERT(offsetof(TX7WordlistFiguresRec, running_words) == 4, "running_words");
TX_STATIC_ASSERT(offsetof(TX7WordlistFiguresRec, tokens_used) == 8, "tokens_used");
TX_STATIC_ASSERT(offsetof(TX7WordlistFiguresRec, types) == 12, "types");
TX_STATIC_ASSERT(offsetof(TX7WordlistFiguresRec, reserved) == 16, "reserved");
TX_STATIC_ASSERT(sizeof(TX7KeyWordFiguresRec) == 80, "key-word figures record");
TX_STATIC_ASSERT(offsetof(TX7KeyWordFiguresRec, keyness) == 16, "keyness");
TX_STATIC_ASSERT(offsetof(TX7KeyWordFiguresRec, text_tokens) == 64, "text_tokens");
TX_STATIC_ASSERT(offsetof(TX7KeyWordFiguresRec, reserved) == 72, "reserved");

/* ------------------------------------------------------------------------
 * Set-up and callbacks
 * ---------------------------------------------------------------------- */

/* Call first. Remembers the shell window (0 = none; the library's own
 * handle is 1, so a host that wants the shell messages of
 * TX7SetShellMessageProc passes any other non-zero value), installs the
 * yield callback and reads the settings file into the settings in force.
 * The settings file is, first found:
 *   - the file named by the environment variable TX7_SETTINGS_FILE (a
 *     relative name is taken from the current folder);
 *   - "textorin7.ini" in $TX7_SETTINGS_FOLDER;
 *   - "textorin7.ini" in the folder that the key "folder" of section
 *     [Settings] of ~/Documents/textorin7/settings_folder.txt names ("self":
 *     the running program's folder; a relative folder is taken from
 *     ~/Documents/textorin7);
 *   - "textorin7.ini" in ~/Documents/textorin7 (the documents folder is
 *     $XDG_DOCUMENTS_DIR or the one in ~/.config/user-dirs.dirs when set);
 *     without a home folder, in the running program's folder.
 * The file's folder becomes the user's read/write folder. A missing file is
 * not an error: every setting keeps its default. Questions the reader would
 * ask (replacing a user file, removing an empty folder) are answered "no"
 * when no host answers them. Set TX7_NETWORK_COPY=1 to run as a network copy
 * of the suite (see the NETWORK section of the settings file). */
TX_API void TX_CALL ReadSettingsAndSetupWindowMessaging(tx_window shellWindow, tx_yield_proc yield,
                                                        void* context);
/* Install a callback (a null function removes it). */
TX_API void TX_CALL SetProcessMessages(tx_yield_proc yield, void* context);
TX_API void TX_CALL SetProgressShowProc(tx_show_progress_proc show, void* context);
TX_API void TX_CALL SetProgressBarPositionProc(tx_progress_bar_proc bar, void* context);
/* Tool (a byte): 0 word list, 1 concordance, 2 key words. Selects the
 * chosen texts and the settings every later export uses. */
TX_API void TX_CALL SetCurrentTool(int32_t tool);
/* Asks running work to stop: safe to call from the yield callback. */
TX_API void TX_CALL StopProcessing(void);

/* ------------------------------------------------------------------------
 * Chosen texts (always those of the current tool)
 * ---------------------------------------------------------------------- */

/* Adds one text by its full name. No when the file does not exist (no list
 * is created then) or an equal text is in the list already. */
TX_API tx_bool TX_CALL AddAFileToProcess(const tx_char16* name);
/* Adds every file matching a mask: the argument is a folder up to its last
 * '/' followed by a mask such as "*.txt" ('*' and '?' match ignoring case).
 * Files of the subfolders are added too when subfolders is non-zero. */
TX_API void TX_CALL AddAllFiles(const tx_char16* pathAndMask, tx_flag16 subfolders);
TX_API int32_t TX_CALL GetFilesToProcessCount(void);
/* The full name of text index (0-based); null when there is no list or the
 * index is out of range. At most 260 characters. */
TX_API const tx_char16* TX_CALL GetAFileToProcess(int32_t index);
/* Frees the current tool's chosen texts and the shared tag objects. */
TX_API tx_bool TX_CALL FreeFilesToProcess(void);

/* ------------------------------------------------------------------------
 * Search words. Kind: 0 search words, 1 tag-context words, 2 exclusion
 * words, 3 context words.
 * ---------------------------------------------------------------------- */

/* Creates the list of that kind when absent. Always yes. */
TX_API tx_bool TX_CALL SetupSearchWords(int32_t kind);
/* Adds a text to the list of that kind: several search words are separated
 * by '/', spaces inside one make a phrase. Yes when at least one search word
 * was added; also yes (nothing done) when that list was never set up or the
 * kind is above 3. */
TX_API tx_bool TX_CALL AddASearchWord(const tx_char16* word, int32_t kind);
/* Loads search words of kind 0 from a text file, one per line, each wanting
 * at most n hits (n <= 0: no limit). No when the list was never set up or
 * the file does not exist. */
TX_API tx_bool TX_CALL LoadSearchWordsFromFile(const tx_char16* name, int32_t n);
/* Empties the list of that kind when it exists. Always yes. */
TX_API tx_bool TX_CALL ClearSearchWords(int32_t kind);

/* ------------------------------------------------------------------------
 * Word lists
 * ---------------------------------------------------------------------- */
/* Makes the word list of the current tool's chosen texts (select tool 0
 * first for the word-list settings). The settings file says which lemma,
 * match and stop lists to use; they are loaded once and kept. Any previous
 * word list is freed first, also when the computation then fails. No at once,
 * touching nothing, when the current tool has no chosen texts.
 * - perText 0: one list of all the texts, kept for GetWordListDetails and
 *   SaveWordList; GetWordlistCount gives its number of entries.
 *   lemmaAndText and folder are not used.
 * - perText non-zero: one list per text, saved into folder (created when
 *   missing; no when it cannot be) under the text's file name with the
 *   word-list extension (".lst" unless the settings say otherwise); a second
 *   text of the same name gets "name(2).lst" and so on. With lemmaAndText
 *   each list is saved as text (".txt", see SaveWordList) and joined lemma
 *   forms add their frequencies to their head words. A text that cannot be
 *   read gets no list. GetWordlistCount gives the number of lists saved,
 *   GetSavedWordlistFilename the last one, and the last text's list is kept.
 *   No when a list cannot be saved or none could be made.
 * On failure no word list is kept and GetWordlistCount is 0. */
TX_API tx_bool TX_CALL ComputeWordList(tx_flag16 perText, tx_flag16 lemmaAndText,
                                       const tx_char16* folder);
/* Fills out with entry index of the word list: the index counts entries in
 * alphabetical order, or in descending frequency when byFrequency (a byte)
 * is non-zero (0 = the most frequent; equal frequencies in alphabetical
 * order). f, n_files and the word always come from one and the same entry.
 * The word is the entry's prefix, word and suffix, cut to 199 units (never
 * between the halves of a surrogate pair). All zero when no list is held or
 * index is outside the list (after a one-list ComputeWordList, outside
 * 0..GetWordlistCount()-1). */
TX_API void TX_CALL GetWordListDetails(TAPIWordlistDetailsRec* out, int32_t index,
                                       int32_t byFrequency);
/* Saves the word list held: as a result file under name (a name without
 * extension gets the list's, ".lst"), or, when asText is non-zero, as text
 * (one line per entry: word, TAB, frequency; UTF-16 with a byte-order mark)
 * under name with its extension changed to ".txt". Missing folders are
 * created. The file is written whole to a temporary name and then renamed,
 * so a failed save leaves an earlier file of that name as it was. Yes on
 * success, and GetSavedWordlistFilename then names the file written; no when
 * no list is held, the folder cannot be made or the file cannot be
 * written. */
TX_API tx_bool TX_CALL SaveWordList(const tx_char16* name, tx_flag16 asText);
/* Frees the word list held (yes also when there is none); GetWordlistCount
 * is then 0. */
TX_API tx_bool TX_CALL FreeUpWordlist(void);

/* ------------------------------------------------------------------------
 * Key words
 * ---------------------------------------------------------------------- */
/* Computes the key words of a saved word list, textFile (a ".lst" written by
 * SaveWordList or a per-text ComputeWordList), against the saved word list
 * of a reference corpus, referenceFile; no chosen texts are needed. Select
 * tool 2 first: the key-word settings in force (TX7ApplySettings, section
 * [KEYWORDS]) give the minimum frequency, the maximum p value, the minimum
 * log ratio and BIC score, the largest number of key words, whether negative
 * key words are kept, and the stop list. The key words found are kept in
 * descending signed keyness (log-likelihood, negative for a negative key
 * word; equal keyness alphabetically) for GetKeyWordDetails,
 * TX7GetKeyWordFigures and SaveKeyWordList, and GetKeyWordlistCount gives
 * their number; none passing the filters is a success with 0 key words. Any
 * key words held are freed first, also when the computation then fails.
 * No when a file cannot be read or is not a word list of this engine (a
 * text, another tool's result, an index), when both names are one and the
 * same file (equal ignoring case, or once links and relative parts are
 * resolved), or when the two lists are of texts in different languages; no
 * key words are held then and GetKeyWordlistCount is 0. The library owns the
 * key words until FreeUpKeywords or the next ComputeKeyWords or
 * TX7LoadKeyWords. ignored1 and ignored2 are not used. */
TX_API tx_bool TX_CALL ComputeKeyWords(int32_t ignored1, int32_t ignored2,
                                       const tx_char16* textFile, const tx_char16* referenceFile);
/* Fills out with row index (0-based, in the order above) of the key words
 * held: frequencies in the studied text and the reference corpus, keyness,
 * and the word cut to 199 units (never between the halves of a surrogate
 * pair). All zero when none are held or index is outside
 * 0..GetKeyWordlistCount()-1. */
TX_API void TX_CALL GetKeyWordDetails(TAPIKeywordDetailsRec* out, int32_t index);
/* Saves the key words held: as a result file under name (a name without
 * extension gets ".kws"), or, when asText is non-zero, as text (one line per
 * key word: word, TAB, frequency; UTF-16 with a byte-order mark) under name
 * with its extension changed to ".txt". Missing folders are created; the
 * file is written whole to a temporary name and then renamed, so a failed
 * save leaves an earlier file of that name as it was. Yes on success, and
 * GetSavedKeyWordlistFilename then names the file written; no when no key
 * words are held, or when the folder cannot be made or the file cannot be
 * written (GetSavedKeyWordlistFilename is "" after these two). */
TX_API tx_bool TX_CALL SaveKeyWordList(const tx_char16* name, tx_flag16 asText);
/* Frees the key words held (yes also when there are none);
 * GetKeyWordlistCount is then 0. */
TX_API tx_bool TX_CALL FreeUpKeywords(void);

/* ------------------------------------------------------------------------
 * Concordances. The collocates (ComputeConcordanceHits,
 * ComputeAndSaveCollocatesForWholeWordList, GetCollocateDetails) and
 * SaveConcordance are NOT BUILT YET in this build: they are safe to call
 * and do nothing (0 hits, result[0] and result[1] 0, a zero record, no).
 * ---------------------------------------------------------------------- */
/* Makes the concordance of the search words (kind 0) in the chosen texts of
 * tool 1, which it selects first; the settings in force (section
 * [CONCORDANCE] of TX7ApplySettings: entries wanted per search word, context
 * horizons, avoid hits within X words, characters to save, sort...) and the
 * context words (kind 3), exclusion words (kind 2) and tag-context words
 * (kind 1) set up with SetupSearchWords / AddASearchWord shape it. Any
 * concordance held is freed first. Yes when it was made (also with no
 * hits); GetConcordanceCount then gives its lines and ConcordanceLine,
 * TX7GetConcordanceText and TX7GetConcordanceFileName read them in the
 * order of the sort. No (and nothing held, GetConcordanceCount 0) when
 * tool 1 has no chosen texts or the run failed. A text that is empty or
 * cannot be read gives no lines and the run goes on: TX7GetTextsNotRead
 * names it. ignored1 and ignored2 are not used. */
TX_API tx_bool TX_CALL ComputeConcordance(int32_t ignored1, int32_t ignored2);
/* The total number of hits. */
TX_API int32_t TX_CALL ComputeConcordanceHits(const tx_char16* notesFile, int32_t maxHits,
                                              int32_t linesWanted, tx_flag16 perSearchWord);
/* result points to two int32_t: [0] collocate lists computed, [1] words in
 * the loaded word list. */
TX_API void TX_CALL ComputeAndSaveCollocatesForWholeWordList(int32_t* result,
                                                             const tx_char16* saveFolder,
                                                             const tx_char16* wordListFile);
TX_API void TX_CALL GetCollocateDetails(TAPICollocateEntryRec* out, int32_t index);
/* Copies line index (from 0, in the order of the sort) of the concordance
 * held into out (20248 bytes, TAPIKwixEntryRec): byte_position is the true
 * byte offset of the hit's first character in its file, whatever the
 * text's encoding; word_num counts words from 1 in its text as the word list
 * counts them; midpoint is the index of the hit's first character in the
 * saved line (of which TX7GetConcordanceText gives the pieces);
 * filename_num_original numbers the texts of the concordance from 1;
 * sw_number is the index of the search word (kind 0) that made the hit;
 * extras.number[0..4] are the hit's word, sentence, paragraph, heading and
 * section numbers, position[] its word position in each (from 1) and
 * out_of[] their lengths in words. conc_line is always zero. A record of
 * zeros when no concordance is held or index is outside 0..count-1. */
TX_API void TX_CALL ConcordanceLine(TAPIKwixEntryRec* out, int32_t index);
TX_API tx_bool TX_CALL SaveConcordance(const tx_char16* name, tx_flag16 asText);
/* Frees the concordance held (yes also when there is none);
 * GetConcordanceCount is then 0. */
TX_API tx_bool TX_CALL FreeUpConc(void);

/* ------------------------------------------------------------------------
 * Word-list indexes
 * ---------------------------------------------------------------------- */
/* ComputeWordListIndex: builds an index of the current tool's chosen texts
 * under indexFile (any extension is dropped; the index is the four files
 * NAME.types, NAME.tokens, NAME.stats and NAME.markup). The texts are read
 * exactly as ComputeWordList reads them (same settings, same tokens); every
 * token is kept with its text, byte position and the sentence it is in.
 * The files are written under temporary names and renamed over an earlier
 * index only when all four are complete, so a failed build leaves the
 * earlier index as it was (each earlier file is also linked to
 * "FILE.bak"). Yes when built; GetSavedWordlistIndexFilename then names
 * it. No at once when there are no chosen texts; on other failures the
 * reason goes to TX7GetLastError and TX7GetTextsNotRead names texts not
 * read. The word list held is freed either way.
 * ComputeAndSaveIndexMovingWindow: NOT BUILT YET in this build (no). */
TX_API tx_bool TX_CALL ComputeWordListIndex(const tx_char16* indexFile);
TX_API tx_bool TX_CALL ComputeAndSaveIndexMovingWindow(const tx_char16* indexFile);

/* Extensions for indexes (not among the 43).
 * TX7AddToWordListIndex: as ComputeWordListIndex, but the chosen texts are
 * added to the existing index (a new one is made when there is none). The
 * index's settings must be the current ones (case, word lengths, numbers,
 * word symbols, language), else no.
 * TX7LoadIndexWordList: frees the word list held and loads the word list of
 * the index (types, frequencies, texts; frequency and text limits of the
 * current word-list settings), read as any word list is
 * (GetWordListDetails, SaveWordList, TX7GetWordListFigures).
 * TX7OpenIndex: reads the index and keeps it open for the questions below
 * (a previously open one is closed). No, with the reason in
 * TX7GetLastError, when a file is missing, faulty or of another index.
 * TX7FindInIndex: every occurrence in the open index of a word, or of a
 * phrase (words separated by spaces, on consecutive tokens of one text),
 * in corpus order; returns how many (kept until the next find), -1 when no
 * index is open or its token file is faulty. The search word is
 * upper-cased when the index is not case-sensitive.
 * TX7GetIndexOccurrence: occurrence `index` of the last find (yes), or
 * zeros (no). TX7GetIndexSentence: the words of the occurrence's sentence,
 * at most wordsEachSide on each side of it, separated by spaces.
 * TX7GetIndexTextName: the file name of text `text` (from 0). Both return
 * the whole length and copy what fits, as TX7GetLastError does.
 * TX7GetIndexFigures: the open index's figures (no, all zero, when none is
 * open). */
typedef struct TX7IndexOccurrenceRec {
  int32_t text;          /* from 0: TX7GetIndexTextName */
  int32_t word;          /* word number in the text, from 1 */
  int32_t sentence;      /* sentence number in the text, from 1 */
  int32_t byte_position; /* in the text file */
  int32_t token;         /* token number in the index, from 0 */
} TX7IndexOccurrenceRec;
typedef struct TX7IndexFiguresRec {
  int32_t texts;
  int32_t tokens;
  int32_t types;
  int32_t format_version;
  int32_t case_sensitive; /* 1 yes */
  int32_t min_word_length;
  int32_t max_word_length;
  int32_t numbers_included; /* 1 yes */
  int32_t sentences;
  int32_t unicode; /* 1: the words are held as UTF-16 */
  int32_t reserved[6];
} TX7IndexFiguresRec;
TX_API tx_bool TX_CALL TX7AddToWordListIndex(const tx_char16* indexFile);
TX_API tx_bool TX_CALL TX7LoadIndexWordList(const tx_char16* indexFile);
TX_API tx_bool TX_CALL TX7OpenIndex(const tx_char16* indexFile);
TX_API void TX_CALL TX7CloseIndex(void);
TX_API int32_t TX_CALL TX7FindInIndex(const tx_char16* wordOrPhrase);
TX_API tx_bool TX_CALL TX7GetIndexOccurrence(TX7IndexOccurrenceRec* out, int32_t index);
TX_API int32_t TX_CALL TX7GetIndexSentence(int32_t index, int32_t wordsEachSide, tx_char16* buffer,
                                           int32_t capacity);
TX_API int32_t TX_CALL TX7GetIndexTextName(int32_t text, tx_char16* buffer, int32_t capacity);
TX_API tx_bool TX_CALL TX7GetIndexFigures(TX7IndexFiguresRec* out);

/* ------------------------------------------------------------------------
 * Counts and saved names
 * ---------------------------------------------------------------------- */
/* GetWordlistCount: entries of the word list held (lists saved, after a
 * per-text ComputeWordList); GetKeyWordlistCount: the key words held. Both
 * are 0 when nothing is held or the last computation or load failed.
 * GetConcordanceCount: the lines of the concordance held (0 when none or
 * the last ComputeConcordance failed); SetConcordanceCount only stores n,
 * which the next GetConcordanceCount returns (the lines held do not
 * change). GetCollocateCount is 0 in this build (collocates are not built). */
TX_API int32_t TX_CALL GetWordlistCount(void);
TX_API int32_t TX_CALL GetKeyWordlistCount(void);
TX_API int32_t TX_CALL GetCollocateCount(void);
TX_API int32_t TX_CALL GetConcordanceCount(void);
TX_API void TX_CALL SetConcordanceCount(int32_t n);
/* Each returns the library's buffer of at most 260 characters ("" when
 * nothing was saved): the file the last successful SaveWordList (or
 * per-text ComputeWordList) or SaveKeyWordList wrote, or the index the last
 * successful ComputeWordListIndex built. The concordance and moving-window
 * names, and GetReferenceCorpusFilename, are always "" in this build. */
TX_API const tx_char16* TX_CALL GetSavedWordlistFilename(void);
TX_API const tx_char16* TX_CALL GetSavedConcordanceFilename(void);
TX_API const tx_char16* TX_CALL GetSavedKeyWordlistFilename(void);
TX_API const tx_char16* TX_CALL GetSavedWordlistIndexFilename(void);
TX_API const tx_char16* TX_CALL GetSavedWordlistIndexMovingWindowFilename(void);
TX_API const tx_char16* TX_CALL GetReferenceCorpusFilename(void);

/* ------------------------------------------------------------------------
 * Extensions of this build (not among the 43 exports above)
 * ---------------------------------------------------------------------- */

/* Receives the messages the library posts to the suite's shell window:
 * 1252 (wparam = current tool, lparam = 1) then 1025 (wparam = code in
 * bits 0-15 and the current tool in bits 16-23, lparam = 1). Codes: 561
 * texts saved, 6100-6113 progress (see the progress record). Messages are
 * sent only when a non-zero shell window other than 1 was given to
 * ReadSettingsAndSetupWindowMessaging. */
TX_API void TX_CALL TX7SetShellMessageProc(tx_shell_message_proc proc, void* context);
/* Copies the progress record last published (all zero before any). */
TX_API void TX_CALL TX7GetProgressParams(TAPIProgressParamsRec* out);
/* How far the text being read has been read: *bytesRead bytes of its
 * *textBytes (both 0 before any text). Updated at each chunk of a text, so a
 * host may call it from the yield callback to show progress inside a long
 * text; the text's index comes to the progress callback (SetProgressShowProc)
 * as n of out_of. A null pointer is skipped. */
TX_API void TX_CALL TX7GetTextPosition(int64_t* bytesRead, int64_t* textBytes);
/* The settings in force, as the text of a settings file: comment lines
 * (starting with ';') naming the settings file read and the user's
 * read/write folder, then "[SECTION]" lines and one "key = value" line per
 * setting, spelled as the settings file spells it (saved as a file and named
 * in TX7_SETTINGS_FILE, it gives the same settings). Copies at most
 * capacity - 1 UTF-16 units and a terminating zero into buffer (nothing when
 * buffer is null or capacity is 0) and returns the whole text's length in
 * UTF-16 units, without the zero: call it once to learn the length, then
 * with a buffer of length + 1 units. -1 on failure. */
TX_API int32_t TX_CALL TX7DescribeSettings(tx_char16* buffer, int32_t capacity);
/* Checks a settings file against the sections and keys the settings file
 * reader knows, without applying it. The report has one line per problem,
 * "line N: message": an unknown section or key (not read), a value the
 * reader cannot read (it takes the default) or clamps into range, a key
 * written twice in a section (the first value counts), a key before any
 * section. Copies the report as TX7DescribeSettings copies its text and
 * returns its length in UTF-16 units (0: no problems); -1 when the file
 * cannot be read or is larger than 16 MB. */
TX_API int32_t TX_CALL TX7CheckSettings(const tx_char16* fileName, tx_char16* buffer,
                                        int32_t capacity);
/* Applies settings over those in force, for this process: settingsText is
 * written as in the settings file ("[SECTION]" lines, then "key = value"
 * lines; blank lines and lines starting with ';' are comments), for example
 *   u"[WORDLIST]\nmin. word frequency = 2\ncase sensitive wordlisting = true\n"
 * Each key named is read as the settings file reader reads it (its range
 * and checks included); every other setting keeps its value. Returns the
 * number of keys applied, or -1, applying nothing, when a line is not a
 * comment, a section or "key = value" under a section, or names a section or
 * key the settings file does not have (names compare ignoring case; the
 * NETWORK section is refused). TX7DescribeSettings lists every key. */
TX_API int32_t TX_CALL TX7ApplySettings(const tx_char16* settingsText);
/* The figures of the word list held: texts, running words, tokens used and
 * types. Yes when a word list is held; otherwise no and out is all zero. */
TX_API tx_bool TX_CALL TX7GetWordListFigures(TX7WordlistFiguresRec* out);
/* The dispersion (0 to 1; 0 when not computed) of the entry that
 * GetWordListDetails(out, index, byFrequency) reads; 0 when there is none. */
TX_API float TX_CALL TX7GetWordListDispersion(int32_t index, int32_t byFrequency);
/* The lemma forms joined under the entry that GetWordListDetails(out, index,
 * byFrequency) reads (whose frequency is then the lemma's total: the head
 * word's own plus its forms'), most frequent first (ties by their text), one
 * line each: the form, a TAB, its frequency, a TAB, its number of texts and
 * a line feed. Empty for an entry without forms or no entry. Copies at most
 * capacity - 1 UTF-16 units and a terminating zero into buffer (nothing when
 * buffer is null or capacity is 0) and returns the whole text's length in
 * UTF-16 units, without the zero. -1 on failure. */
TX_API int32_t TX_CALL TX7GetWordListForms(int32_t index, int32_t byFrequency, tx_char16* buffer,
                                           int32_t capacity);
/* The figures of row index of the key-word list held (the row that
 * GetKeyWordDetails(out, index) reads). Yes when that row exists; otherwise
 * no and out is all zero. */
TX_API tx_bool TX_CALL TX7GetKeyWordFigures(TX7KeyWordFiguresRec* out, int32_t index);
/* Reads the word list saved in the result file name (as SaveWordList or a
 * per-text ComputeWordList writes it, ".lst") into the word list held, for
 * GetWordListDetails, TX7GetWordListDispersion, TX7GetWordListFigures,
 * SaveWordList and FreeUpWordlist to use as they use a computed one; no
 * chosen texts or tool are needed. Any word list held is freed first, also
 * when the load then fails. The file's header is checked before anything
 * else is read, and then only what the format says is there is read, so a
 * file that is not a word list costs no time or memory whatever its size.
 * Yes when the list was read, and GetWordlistCount then gives its number of
 * entries. No when the file cannot be opened, is not a word list of this
 * engine (another tool's result, an index, any other file) or is damaged;
 * no list is held then and GetWordlistCount is 0. The library owns the list
 * until FreeUpWordlist or the next ComputeWordList or TX7LoadWordList. */
TX_API tx_bool TX_CALL TX7LoadWordList(const tx_char16* name);
/* Reads the key words saved in the result file name (as SaveKeyWordList
 * writes them, ".kws") into the key-word list held, for GetKeyWordDetails,
 * TX7GetKeyWordFigures, SaveKeyWordList and FreeUpKeywords to use as they use
 * computed ones; no chosen texts, tool or reference corpus are needed. Any
 * key words held are freed first, also when the load then fails. The header
 * is checked first and only what the format says is there is read, as for
 * TX7LoadWordList. Yes when they were read, and GetKeyWordlistCount then
 * gives their number. No when the file cannot be opened, is not key words
 * saved by this engine or is damaged; none are held then and
 * GetKeyWordlistCount is 0. The library owns them until FreeUpKeywords or the
 * next ComputeKeyWords or TX7LoadKeyWords. */
TX_API tx_bool TX_CALL TX7LoadKeyWords(const tx_char16* name);
/* What the last successful ComputeKeyWords found doubtful without failing,
 * for the key words held: one line (ending in '\n') per warning, naming the
 * study list, when the study and reference lists were made with different
 * case sensitivity, minimum word length or counting of numbers, or when the
 * study list has more running words than the reference list. "" when there
 * are none, when no key words are held, or when they were loaded with
 * TX7LoadKeyWords. Buffer, capacity and result as TX7DescribeSettings (the
 * length in UTF-16 units without the zero; -1 on failure). */
TX_API int32_t TX_CALL TX7GetKeyWordWarnings(tx_char16* buffer, int32_t capacity);
/* The reason the last failed export gave, as one line of UTF-16 text
 * starting with the export's name ("ComputeKeyWords: the study list and the
 * reference corpus list are the same file (...)"); "" when there is none.
 * ComputeWordList, SaveWordList, ComputeKeyWords, SaveKeyWordList,
 * TX7LoadWordList and TX7LoadKeyWords clear it when they start; the save,
 * load and key-word exports set it when they fail, with the one actual
 * reason (no such file, not a word list or key words of this engine,
 * damaged, the same file twice, texts in different languages); any export
 * that fails on an unexpected error sets it too. Copies at most
 * capacity - 1 units and a terminating zero into buffer (nothing when buffer
 * is null or capacity is 0) and returns the whole message's length without
 * the zero, as TX7DescribeSettings does. -1 on failure. */
TX_API int32_t TX_CALL TX7GetLastError(tx_char16* buffer, int32_t capacity);
/* Installs the host's answerer of the engine's message boxes (null removes
 * it): proc(context, kind, text, caption, defaultAnswer) returns the answer.
 * kind: 0 information, 1 warning, 2 error, 3 confirmation; answers: 1 OK,
 * 2 Cancel, 6 Yes, 7 No (any other counts as the default). Without one,
 * every box takes its default answer at once and is only logged. */
TX_API void TX_CALL TX7SetDialogProc(tx_dialog_proc proc, void* context);
/* Names the engine's log file (UTF-16; a null or empty name turns logging
 * off): one line per step, failure and unanswered message box is appended to
 * it, by every part of the engine. Replaces the name taken from the
 * environment variable TX7_LOG_FILE. */
TX_API void TX_CALL TX7SetLogFile(const tx_char16* fileName);

/* The texts the last ComputeWordList did not read. Every text named or
 * found that could not be chosen (missing, a link that leads nowhere, not
 * a regular file, a name not valid UTF-8, a folder that cannot be listed)
 * and every chosen text that could not be read is listed, with its reason;
 * the word list holds the texts that were read, and its notes name the
 * others. Returns the number listed; *incomplete (when not null) gets the
 * number whose loss makes the result incomplete: all but binary and empty
 * files, which are passed over on purpose. A text that fails part-way
 * through its reading (it shrank, say) makes ComputeWordList fail, and is
 * listed here with reason 5. The list is emptied by the next
 * ComputeWordList. ComputeConcordance fills the list in the same way for its
 * texts. */
TX_API int32_t TX_CALL TX7GetTextsNotReadCount(int32_t* incomplete);
/* Reasons a text was not read (TX7GetTextNotRead). */
#define TX7_NOT_READ_UNREADABLE 1    /* cannot be opened or read */
#define TX7_NOT_READ_MISSING 2       /* does not exist (any more) */
#define TX7_NOT_READ_NOT_A_FILE 3    /* a folder, pipe, socket or device */
#define TX7_NOT_READ_BAD_NAME 4      /* name not valid UTF-8 (bytes shown \xNN) */
#define TX7_NOT_READ_CHANGED 5       /* shrank or failed part-way through */
#define TX7_NOT_READ_BINARY 6        /* not text; not an error */
#define TX7_NOT_READ_EMPTY 7         /* no bytes; not an error */
#define TX7_NOT_READ_ZIP_TOO_LARGE 8 /* a zip entry above the size read into memory */
/* Entry index (from 0) of that list: *reason (when not null) gets its
 * reason (0 for a bad index); the full name is copied as TX7DescribeSettings
 * copies (at most capacity - 1 units and a zero). Returns the name's length
 * in UTF-16 units, or -1 for a bad index. */
TX_API int32_t TX_CALL TX7GetTextNotRead(int32_t index, int32_t* reason, tx_char16* buffer,
                                         int32_t capacity);
/* Extension: the settings the result held by tool (0 the word list, 2 the
 * key words) was made with, one "key = value" line each, each ending in a
 * line feed. Word list: case_sensitive, min_word_length, max_word_length,
 * min_frequency, max_frequency, min_texts, numbers_included (true or
 * false), then lemma_list, match_list and stop_list, each only when the list
 * was made with that list (its file name). min_frequency is the one
 * TX7DropWordListEntries cut the rows to, when larger. Key words:
 * study_list, reference_list (file names), study_tokens, reference_tokens,
 * min_frequency, max_p, min_log_ratio, min_bic, min_texts_percent,
 * max_keywords, negative_excluded. Works for computed and loaded results
 * alike. Copies as TX7DescribeSettings does and returns the text's length
 * in UTF-16 units; -1 when that tool holds no result (or is another). */
TX_API int32_t TX_CALL TX7DescribeResult(int32_t tool, tx_char16* buffer, int32_t capacity);
/* Extension: drops from the word list held every entry whose frequency (a
 * lemma head's: the lemma's total) is below minFrequency, for minimums
 * above the 255 the word-list settings hold. The texts, running words and
 * tokens (TX7GetWordListFigures) stay those of the texts read; the types
 * become the entries kept, as with the settings' minimum; SaveWordList
 * saves the rows kept, with minFrequency as the notes' minimum frequency.
 * Returns the entries left (GetWordlistCount), or -1 when no list is held. */
TX_API int32_t TX_CALL TX7DropWordListEntries(int32_t minFrequency);
/* Extension: writes length bytes under name as a result is saved, for a
 * host's own exports (TSV, CSV, JSON): missing folders are made; a regular
 * file is written to a temporary name and renamed over the target only when
 * whole (the rules of SaveWordList: links followed, permission bits kept, a
 * file with other hard links refused); a character device or FIFO such as
 * /dev/null or /dev/stdout is written as named; one of the current tool's
 * chosen texts is never written. Yes when written; no, with the reason for
 * TX7GetLastError, otherwise. SaveWordList and SaveKeyWordList write a
 * character device or FIFO as named too, without adding an extension. */
TX_API tx_bool TX_CALL TX7SaveOutputFile(const tx_char16* name, const uint8_t* bytes,
                                         int64_t length);

/* ------------------------------------------------------------------------
 * Extension: computed columns
 *
 * A list held by a tool (tool 0: the word list, 2: the key words) can carry
 * computed columns: each is a formula over the list's other columns, kept
 * with the list and saved with it (SaveWordList, SaveKeyWordList), so a
 * result read back with TX7LoadWordList or TX7LoadKeyWords has them again.
 * Formula n (from 0) is the list's column (standard number of columns of
 * the list) + n: column 9 onwards for a word list, 13 onwards for key words.
 *
 * Formula syntax: numbers ("." or "·" as the decimal point), + - * / (also
 * × and ÷), brackets ( ) or [ ], a leading minus, and the functions pi,
 * cum, sqrt, exp, sin, cos, ln, sqr, rel and abs (any case), each applied to
 * the operand that follows it. rel c (and abs c, which is the same) is the
 * value of column c of the row, cum c the sum of column c from the first
 * row to this one; a column is written by its caption in double quotes
 * ("Freq.", the first column with that caption) or by its number as "#2".
 * "#2;0" is column 2 on row 0 (rows count from 0, in the list's order).
 * The formula is read STRICTLY FROM LEFT TO RIGHT, without precedence:
 * 2+3*4 is 20; use brackets for 2+(3*4). Spaces are ignored.
 *
 * A cell is empty when the formula divides by zero or leaves the numbers
 * (ln 0, sqrt of a negative value) on that row, or reads an empty cell or a
 * row outside the list. A stored formula that will not work (malformed,
 * naming a column the list does not have, reading its own column) leaves
 * all its cells empty. Each such problem is reported once, for
 * TX7GetFormulaProblems.
 * ---------------------------------------------------------------------- */
/* Adds a computed column headed caption (may be null: no caption) with the
 * formula to the list held by tool. The formula is checked whole, and on the
 * list's first row for the columns it reads. Returns its formula number, or
 * -1 when no list is held or the formula will not work; TX7GetLastError then
 * says why (for a formula: "The formula ... will not work." and the
 * problem, such as "missing bracket" or "no such column"), and the list is
 * unchanged. */
TX_API int32_t TX_CALL TX7AddComputedColumn(int32_t tool, const tx_char16* caption,
                                            const tx_char16* formula);
/* The number of formulas of the list held by tool (0 when none is held). */
TX_API int32_t TX_CALL TX7GetComputedColumnCount(int32_t tool);
/* A text of formula n of the list held by tool: what 0 the caption of its
 * column, 1 the formula as typed (column captions replaced by their numbers,
 * spaces removed), 2 the formula as stored, written with the function
 * names. Copied as TX7DescribeSettings copies; returns the text's length in
 * UTF-16 units, or -1 when there is no such formula, tool or what. */
TX_API int32_t TX_CALL TX7GetComputedColumnText(int32_t tool, int32_t n, int32_t what,
                                                tx_char16* buffer, int32_t capacity);
/* The value of formula n at index of the list held by tool into *value. For
 * the word list, index and byFrequency are those of GetWordListDetails; for
 * key words, index is that of GetKeyWordDetails (byFrequency is ignored).
 * Yes with the value; no (and *value 0) for an empty cell, or when there is
 * no such formula, row or list. */
TX_API tx_bool TX_CALL TX7GetComputedValue(int32_t tool, int32_t n, int32_t index,
                                           int32_t byFrequency, double* value);
/* The problems of formulas of the list held by tool met while computing
 * values since they were last read, one line each ("The formula ... will not
 * work. - ... - maths error"). Copied as TX7DescribeSettings copies; once
 * copied whole they are cleared. Returns the text's length in UTF-16 units,
 * -1 on failure. */
TX_API int32_t TX_CALL TX7GetFormulaProblems(int32_t tool, tx_char16* buffer, int32_t capacity);

/* Pieces of a concordance line (TX7GetConcordanceText). */
#define TX7_CONC_LEFT 0  /* the characters before the hit, nearest last */
#define TX7_CONC_HIT 1   /* the hit as shown */
#define TX7_CONC_RIGHT 2 /* the characters after the hit */
#define TX7_CONC_LINE 3  /* the whole saved line */
/* A piece of the text of line index (as ConcordanceLine numbers it) of the
 * concordance held. TX7_CONC_LEFT, _HIT and _RIGHT cut the line as a KWIC
 * table shows it (with the concordance display settings: hidden tags left
 * out, blanking...): at most width characters (UTF-16 units; a surrogate
 * pair is never split) before and after the hit, fewer where the saved line
 * or the text ends (the line holds "characters to save" characters around
 * the hit), spaces at the end of the right context dropped. TX7_CONC_LINE
 * gives the saved line itself, in which ConcordanceLine's midpoint is the
 * hit's first character. Line breaks, tabs and other control characters are
 * given as spaces. Copies at most capacity - 1 units and a terminating zero
 * into buffer (nothing when buffer is null or capacity is 0) and returns the
 * whole piece's length in UTF-16 units, without the zero. -1 when no
 * concordance is held, index is outside it or part is unknown. */
TX_API int32_t TX_CALL TX7GetConcordanceText(int32_t index, int32_t part, int32_t width,
                                             tx_char16* buffer, int32_t capacity);
/* The full name of the text that line index of the concordance held comes
 * from, copied as TX7GetConcordanceText copies. -1 when there is no such
 * line. */
TX_API int32_t TX_CALL TX7GetConcordanceFileName(int32_t index, tx_char16* buffer,
                                                 int32_t capacity);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TX7API_H_ */
