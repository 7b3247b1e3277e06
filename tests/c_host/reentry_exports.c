/* A host written in plain C whose yield callback calls back into the library
 * while a word list is being made: every export that would free or replace
 * what the run uses, or start another run, must fail at once and log why,
 * and the run must end with its list intact. Under the sanitizers a freed
 * list or chosen-texts list used by the run shows as a heap-use-after-free.
 * Prints "N passed, N failed". */
#define _GNU_SOURCE
#include "c_host_util.h"

#define EXPORTS(X)                       \
  X(ReadSettingsAndSetupWindowMessaging) \
  X(SetProcessMessages)                  \
  X(SetCurrentTool)                      \
  X(AddAFileToProcess)                   \
  X(GetFilesToProcessCount)              \
  X(FreeFilesToProcess)                  \
  X(ClearSearchWords)                    \
  X(ComputeWordList)                     \
  X(SaveWordList)                        \
  X(FreeUpWordlist)                      \
  X(FreeUpKeywords)                      \
  X(GetWordlistCount)                    \
  X(TX7ApplySettings)                    \
  X(TX7SetLogFile)

HOST_EXPORTS(EXPORTS)

static int g_yields = 0;

/* Calls, from inside the run, what the header forbids there. */
static void MeddlingYield(void* context) {
  (void)context;
  if (g_yields++ > 0) return; /* once is enough */
  CHECK(p_FreeUpWordlist() == 0);
  CHECK(p_FreeFilesToProcess() == 0);
  CHECK(p_FreeUpKeywords() == 0);
  CHECK(p_SaveWordList(W(P("during.lst")), 0) == 0);
  CHECK(p_ComputeWordList(0, 0, W("")) == 0);
  CHECK(p_AddAFileToProcess(W(P("other.txt"))) == 0);
  CHECK(p_ClearSearchWords(0) == 0);
  CHECK(p_TX7ApplySettings(W("[WORDLIST]\nmin. word frequency = 2\n")) == -1);
  p_SetCurrentTool(2);
  p_ReadSettingsAndSetupWindowMessaging(0, NULL, NULL);
}

/* Whether the file holds the line. */
static int HasLine(const char* file, const char* line) {
  FILE* f = fopen(file, "rb");
  char buf[512];
  int found = 0;
  if (f == NULL) return 0;
  while (!found && fgets(buf, sizeof buf, f) != NULL) {
    buf[strcspn(buf, "\n")] = 0;
    found = strcmp(buf, line) == 0;
  }
  fclose(f);
  return found;
}

int main(void) {
  void* lib = OpenLibraryInRunFolder("/tmp/tx7_c_reentry_XXXXXX");
  if (lib == NULL) return 2;
  if (!ResolveAll(lib)) return 2;
  UseSettingsWith(p_ReadSettingsAndSetupWindowMessaging, "");
  p_TX7SetLogFile(W(P("engine.log")));

  /* 3000 running words of five types. */
  FILE* text = fopen(P("text.txt"), "wb");
  if (text == NULL) return 2;
  for (int i = 0; i < 600; ++i) fputs("one two three four five\n", text);
  fclose(text);
  WriteFile(P("other.txt"), "six");

  g_case = "word list with a meddling yield callback";
  p_SetCurrentTool(0);
  CHECK(p_AddAFileToProcess(W(P("text.txt"))) == -1);
  p_SetProcessMessages(MeddlingYield, NULL);
  CHECK(p_ComputeWordList(0, 0, W("")) == -1);
  p_SetProcessMessages(NULL, NULL);
  CHECK(g_yields > 0);

  /* The run's results and inputs are as they were. */
  CHECK(p_GetWordlistCount() == 5);
  CHECK(p_GetFilesToProcessCount() == 1);
  CHECK(!Exists(P("during.lst")));
  CHECK(HasLine(P("engine.log"),
                "FreeUpWordlist: refused: a computation is running (called from the yield "
                "callback)"));
  CHECK(HasLine(P("engine.log"),
                "SaveWordList: refused: a computation is running (called from the yield "
                "callback)"));

  /* After the run the same exports work again. */
  g_case = "after the run";
  CHECK(p_SaveWordList(W(P("after.lst")), 0) == -1);
  CHECK(Exists(P("after.lst")));
  CHECK(p_FreeUpWordlist() == -1);
  CHECK(p_FreeFilesToProcess() == -1);

  p_TX7SetLogFile(NULL);
  /* The library stays loaded until the process ends (see
   * wordlist_exports.c). */
  (void)lib;
  if (g_failed == 0) nftw(g_dir, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", g_passed, g_failed);
  return g_failed == 0 ? 0 : 1;
}
