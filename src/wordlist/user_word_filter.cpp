/*
 * Loads a word filter from a shared library and passes words through its WordlistChangeWord
 * function. Until Load succeeds, ChangeWord returns each word unchanged. The library stays open
 * until the filter is destroyed.
 */
#include "wordlist/user_word_filter.h"

#include <dlfcn.h>

#include "base/log.h"
#include "base/utf16.h"

namespace tx {

TUserWordFilter::~TUserWordFilter() {
  if (fLibrary != nullptr) dlclose(fLibrary);
}

bool TUserWordFilter::Load(std::u16string_view library_file) {
  // RTLD_NOW resolves every symbol here, so an unresolved dependency fails the load at once.
  fLibrary = dlopen(ToUtf8(library_file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (fLibrary == nullptr) {
    if (LoggingOn()) Log("word filter not loaded: " + std::string(dlerror()));
    return false;
  }
  fChangeWord = reinterpret_cast<ChangeWordFn>(dlsym(fLibrary, "WordlistChangeWord"));
  if (fChangeWord == nullptr) {
    dlclose(fLibrary);
    fLibrary = nullptr;
    if (LoggingOn()) Log("word filter has no WordlistChangeWord");
    return false;
  }
  return true;
}

std::optional<std::u16string> TUserWordFilter::ChangeWord(std::u16string_view word,
                                                          std::uint32_t lcid, bool unicode) const {
  if (fChangeWord == nullptr) return std::u16string(word);
  const std::u16string zero_terminated(word);
  const char16_t* result = nullptr;
  try {
    // The filter receives a zero-terminated copy, and -1 or 0 for the width.
    result = fChangeWord(zero_terminated.c_str(), lcid, unicode ? -1 : 0);
  } catch (...) {
    // An error inside the filter counts as dropping the word.
    return std::nullopt;
  }
  // A null result drops the word; any other result is copied.
  if (result == nullptr) return std::nullopt;
  return std::u16string(result);
}

}  // namespace tx
