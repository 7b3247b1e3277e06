/* A host written in plain C: loads libtx7api.so with dlopen, resolves the
 * exports by name and drives the set-up, chosen-texts, search-word and
 * query exports as any host program would. Prints "N passed, N failed". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tx7api.h"

static int g_passed = 0;
static int g_failed = 0;

#define CHECK(cond)                                                      \
  do {                                                                   \
    if (cond) {                                                          \
      ++g_passed;                                                        \
    } else {                                                             \
      ++g_failed;                                                        \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
    }                                                                    \
  } while (0)

/* ASCII to UTF-16 in a static ring of buffers. */
static const tx_char16* W(const char* s) {
  static tx_char16 ring[8][1024];
  static int next = 0;
  tx_char16* out = ring[next++ % 8];
  size_t i = 0;
  for (; s[i] != 0 && i < 1023; ++i) out[i] = (tx_char16)(unsigned char)s[i];
  out[i] = 0;
  return out;
}

/* UTF-16 (ASCII range) back to a C string for comparisons. */
static const char* A(const tx_char16* s) {
  static char buf[1024];
  size_t i = 0;
  if (s == NULL) return NULL;
  for (; s[i] != 0 && i < 1023; ++i) buf[i] = (char)s[i];
  buf[i] = 0;
  return buf;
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

struct HostContext {
  int yields;
  int messages;
  uint32_t last_message;
  uintptr_t last_wparam;
};

static void OnYield(void* context) { ((struct HostContext*)context)->yields++; }

static void OnShellMessage(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  struct HostContext* host = (struct HostContext*)context;
  (void)lparam;
  host->messages++;
  host->last_message = message;
  host->last_wparam = wparam;
}

/* The exports this host calls, resolved by name; each pointer takes its
 * type from the declaration in the header. */
#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetProcessMessages)                  \
  X(SetCurrentTool)                      \
  X(StopProcessing)                      \
  X(AddAFileToProcess)                   \
  X(AddAllFiles)                         \
  X(GetFilesToProcessCount)              \
  X(GetAFileToProcess)                   \
  X(FreeFilesToProcess)                  \
  X(SetupSearchWords)                    \
  X(AddASearchWord)                      \
  X(LoadSearchWordsFromFile)             \
  X(ClearSearchWords)                    \
  X(ComputeWordList)                     \
  X(GetWordListDetails)                  \
  X(ConcordanceLine)                     \
  X(GetWordlistCount)                    \
  X(GetConcordanceCount)                 \
  X(SetConcordanceCount)                 \
  X(GetSavedWordlistFilename)            \
  X(GetReferenceCorpusFilename)          \
  X(TX7SetShellMessageProc)              \
  X(TX7GetProgressParams)

#define DECLARE(name) static __typeof__(name)* p_##name;
EXPORTS(DECLARE)

static int ResolveAll(void* lib) {
  int ok = 1;
#define RESOLVE(name)                              \
  *(void**)(&p_##name) = dlsym(lib, #name);        \
  if (p_##name == NULL) {                          \
    fprintf(stderr, "missing export %s\n", #name); \
    ok = 0;                                        \
  }
  EXPORTS(RESOLVE)
  return ok;
}

static int AllZero(const void* p, size_t n) {
  const unsigned char* b = (const unsigned char*)p;
  for (size_t i = 0; i < n; ++i)
    if (b[i] != 0) return 0;
  return 1;
}

int main(void) {
  char dir[] = "/tmp/tx7_c_host_XXXXXX";
  if (mkdtemp(dir) == NULL) return 2;
  char path[1024];
  setenv("TX7_SETTINGS_FOLDER", dir, 1);
  setenv("TMPDIR", dir, 1);

  snprintf(path, sizeof path, "%s/sub", dir);
  mkdir(path, 0700);
  snprintf(path, sizeof path, "%s/a.txt", dir);
  WriteFile(path, "alpha beta");
  snprintf(path, sizeof path, "%s/b.txt", dir);
  WriteFile(path, "beta gamma");
  snprintf(path, sizeof path, "%s/c.dat", dir);
  WriteFile(path, "not a text");
  snprintf(path, sizeof path, "%s/sub/d.txt", dir);
  WriteFile(path, "delta");
  snprintf(path, sizeof path, "%s/words.txt", dir);
  WriteFile(path, "the\nof\n\nand\n");

  void* lib = dlopen(TX_API_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 2;
  }
  if (!ResolveAll(lib)) return 2;

  struct HostContext host = {0, 0, 0, 0};
  TAPIProgressParamsRec progress;
  memset(&progress, 0xAA, sizeof progress);
  p_TX7GetProgressParams(&progress);
  CHECK(AllZero(&progress, sizeof progress)); /* nothing published yet */

  p_TX7SetShellMessageProc(OnShellMessage, &host);
  p_ReadSettingsAndSetupWindowMessaging(2, OnYield, &host);
  p_SetCurrentTool(0);

  /* A missing file is refused and creates no list. */
  snprintf(path, sizeof path, "%s/missing.txt", dir);
  CHECK(p_AddAFileToProcess(W(path)) == 0);
  CHECK(p_GetFilesToProcessCount() == 0);
  CHECK(p_GetAFileToProcess(0) == NULL);

  /* One file, then the same file again. */
  snprintf(path, sizeof path, "%s/a.txt", dir);
  CHECK(p_AddAFileToProcess(W(path)) == -1);
  CHECK(p_AddAFileToProcess(W(path)) == 0);
  snprintf(path, sizeof path, "%s/sub/../a.txt", dir);
  CHECK(p_AddAFileToProcess(W(path)) == 0); /* the same file by another name */
  CHECK(p_GetFilesToProcessCount() == 1);

  /* A folder with a mask: b.txt joins, a.txt is there already, c.dat does
   * not match; then the subfolders too. */
  int yields_before = host.yields;
  snprintf(path, sizeof path, "%s/*.txt", dir);
  p_AddAllFiles(W(path), 0);
  CHECK(p_GetFilesToProcessCount() == 3);  /* a, b, words */
  CHECK(host.yields - yields_before >= 3); /* the host is yielded to per file */
  p_AddAllFiles(W(path), 1);
  CHECK(p_GetFilesToProcessCount() == 4); /* + sub/d.txt */

  snprintf(path, sizeof path, "%s/a.txt", dir);
  CHECK(p_GetAFileToProcess(0) != NULL && strcmp(A(p_GetAFileToProcess(0)), path) == 0);
  CHECK(p_GetAFileToProcess(-1) == NULL);
  CHECK(p_GetAFileToProcess(4) == NULL);

  /* Each tool has its own chosen texts. */
  p_SetCurrentTool(1);
  CHECK(p_GetFilesToProcessCount() == 0);
  p_SetCurrentTool(0x100); /* a byte: 0x100 is tool 0 */
  CHECK(p_GetFilesToProcessCount() == 4);

  /* Search words: a list never set up takes words "successfully" and does
   * nothing, but loading a file into it fails. */
  snprintf(path, sizeof path, "%s/words.txt", dir);
  CHECK(p_AddASearchWord(W("the"), 0) == -1);
  CHECK(p_LoadSearchWordsFromFile(W(path), 5) == 0);
  CHECK(p_SetupSearchWords(0) == -1);
  CHECK(p_SetupSearchWords(9) == -1);
  CHECK(p_AddASearchWord(W("the/of"), 0) == -1);
  CHECK(p_AddASearchWord(W("  "), 0) == 0);
  CHECK(p_AddASearchWord(W("x"), 7) == -1);
  CHECK(p_LoadSearchWordsFromFile(W(path), 5) == -1);
  snprintf(path, sizeof path, "%s/no_such_words.txt", dir);
  CHECK(p_LoadSearchWordsFromFile(W(path), 5) == 0);
  CHECK(p_ClearSearchWords(0) == -1);
  CHECK(p_ClearSearchWords(3) == -1);

  /* Counts and names before any result. */
  CHECK(p_GetWordlistCount() == 0);
  p_SetConcordanceCount(17);
  CHECK(p_GetConcordanceCount() == 17);
  CHECK(p_GetSavedWordlistFilename() != NULL && A(p_GetSavedWordlistFilename())[0] == 0);
  CHECK(p_GetReferenceCorpusFilename() != NULL && A(p_GetReferenceCorpusFilename())[0] == 0);

  /* Readers without a result hand back zero-filled records. */
  static TAPIKwixEntryRec line;
  TAPIWordlistDetailsRec details;
  memset(&line, 0xAA, sizeof line);
  memset(&details, 0xAA, sizeof details);
  p_ConcordanceLine(&line, 0);
  p_GetWordListDetails(&details, 0, 1);
  CHECK(AllZero(&line, sizeof line));
  CHECK(AllZero(&details, sizeof details));

  /* A tool without chosen texts computes nothing. */
  p_SetCurrentTool(5);
  CHECK(p_ComputeWordList(0, 0, W("")) == 0);
  p_SetCurrentTool(0);

  /* Stopping while nothing runs is harmless. */
  p_StopProcessing();

  CHECK(p_FreeFilesToProcess() == -1);
  CHECK(p_GetFilesToProcessCount() == 0);
  p_SetCurrentTool(1);
  CHECK(p_FreeFilesToProcess() == -1); /* nothing there: still yes */

  dlclose(lib);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
