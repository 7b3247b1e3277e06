/* What the C hosts of the tests share: checks that count and report, text
 * conversion, a private folder for the run (g_dir) and small file helpers.
 * Each host is one translation unit that includes this once. */
#ifndef TX_TESTS_C_HOST_C_HOST_UTIL_H_
#define TX_TESTS_C_HOST_C_HOST_UTIL_H_

#include <dlfcn.h>
#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tx7api.h"

static int g_passed = 0;
static int g_failed = 0;
static const char* g_case = "";

#define CHECK(cond)                                                                   \
  do {                                                                                \
    if (cond) {                                                                       \
      ++g_passed;                                                                     \
    } else {                                                                          \
      ++g_failed;                                                                     \
      fprintf(stderr, "%s:%d: [%s] failed: %s\n", __FILE__, __LINE__, g_case, #cond); \
    }                                                                                 \
  } while (0)

/* ASCII to UTF-16 in a ring of buffers. */
static inline const tx_char16* W(const char* s) {
  static tx_char16 ring[8][1024];
  static int next = 0;
  tx_char16* out = ring[next++ % 8];
  size_t i = 0;
  for (; s[i] != 0 && i < 1023; ++i) out[i] = (tx_char16)(unsigned char)s[i];
  out[i] = 0;
  return out;
}

/* UTF-16 (ASCII range) to a C string; non-ASCII units become '?'. */
static inline const char* A(const tx_char16* s, char* buf, size_t size) {
  size_t i = 0;
  if (s == NULL) return "";
  for (; s[i] != 0 && i + 1 < size; ++i) buf[i] = s[i] < 0x80 ? (char)s[i] : '?';
  buf[i] = 0;
  return buf;
}

/* The run's private folder: MakeRunFolder fills it in. */
static char g_dir[256];

/* Makes the run's private folder from a template such as
 * "/tmp/tx7_c_wordlist_XXXXXX"; false when it cannot be made. */
static inline int MakeRunFolder(const char* name_template) {
  snprintf(g_dir, sizeof g_dir, "%s", name_template);
  return mkdtemp(g_dir) != NULL;
}

/* g_dir + "/" + name, in a ring of buffers. */
/* Makes the run folder (see MakeRunFolder), points the library's settings
 * and temporary folders into it, and loads the library; NULL, after saying
 * why, when either fails. */
static inline void* OpenLibraryInRunFolder(const char* name_template) {
  if (!MakeRunFolder(name_template)) return NULL;
  setenv("TX7_SETTINGS_FOLDER", g_dir, 1);
  setenv("TMPDIR", g_dir, 1);
  void* lib = dlopen(TX_API_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) fprintf(stderr, "dlopen: %s\n", dlerror());
  return lib;
}

static inline const char* P(const char* name) {
  static char ring[8][1024];
  static int next = 0;
  char* out = ring[next++ % 8];
  snprintf(out, 1024, "%s/%s", g_dir, name);
  return out;
}

static inline void WriteFile(const char* name, const char* content) {
  FILE* f = fopen(name, "wb");
  if (f == NULL) {
    perror(name);
    exit(2);
  }
  fputs(content, f);
  fclose(f);
}

static inline int Exists(const char* name) {
  struct stat st;
  return stat(name, &st) == 0;
}

static inline int SameBytes(const char* a, const char* b) {
  FILE* fa = fopen(a, "rb");
  FILE* fb = fopen(b, "rb");
  int same = fa != NULL && fb != NULL;
  while (same) {
    const int ca = fgetc(fa);
    const int cb = fgetc(fb);
    if (ca != cb) same = 0;
    if (ca == EOF || cb == EOF) break;
  }
  if (fa != NULL) fclose(fa);
  if (fb != NULL) fclose(fb);
  return same;
}

static inline int AllZero(const void* p, size_t n) {
  const unsigned char* b = (const unsigned char*)p;
  for (size_t i = 0; i < n; ++i)
    if (b[i] != 0) return 0;
  return 1;
}

static inline int EndsWith(const char* text, const char* end) {
  const size_t n = strlen(text);
  const size_t m = strlen(end);
  return n >= m && strcmp(text + n - m, end) == 0;
}

/* Removes one file or folder (for nftw). */
static inline int RemoveOne(const char* path, const struct stat* st, int flag, struct FTW* ftw) {
  (void)st, (void)flag, (void)ftw;
  return remove(path);
}

/* HOST_EXPORTS(LIST), with LIST(X) naming each export the host calls as
 * X(name): declares a pointer p_<name> for each and ResolveAll(lib), which
 * looks them all up in the loaded library (false, naming the missing ones,
 * when one is absent). */
#define HOST_DECLARE_EXPORT(name) static __typeof__(name)* p_##name;
#define HOST_RESOLVE_EXPORT(name)                  \
  *(void**)(&p_##name) = dlsym(lib, #name);        \
  if (p_##name == NULL) {                          \
    fprintf(stderr, "missing export %s\n", #name); \
    ok = 0;                                        \
  }
#define HOST_EXPORTS(LIST)           \
  LIST(HOST_DECLARE_EXPORT)          \
  static int ResolveAll(void* lib) { \
    int ok = 1;                      \
    LIST(HOST_RESOLVE_EXPORT)        \
    return ok;                       \
  }

/* Writes a settings file holding `body` (empty: every default) into g_dir,
 * names it in TX7_SETTINGS_FILE and has the library read it through
 * `read_settings` (ReadSettingsAndSetupWindowMessaging). */
static inline void UseSettingsWith(void (*read_settings)(tx_window, tx_yield_proc, void*),
                                   const char* body) {
  static int n = 0;
  char name[64];
  snprintf(name, sizeof name, "settings_%d.ini", n++);
  WriteFile(P(name), body);
  setenv("TX7_SETTINGS_FILE", P(name), 1);
  read_settings(0, NULL, NULL);
}

#endif /* TX_TESTS_C_HOST_C_HOST_UTIL_H_ */
