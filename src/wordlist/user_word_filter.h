#ifndef TX_WORDLIST_USER_WORD_FILTER_H_
#define TX_WORDLIST_USER_WORD_FILTER_H_

// A user's word-filter library: a shared library that exports
//
//   const char16_t* WordlistChangeWord(const char16_t* word, uint32_t lcid,
//                                      int32_t unicode);
//
// called once per word of a finished word list with the word (zero-
// terminated UTF-16), the language identifier and -1 (UTF-16 list) or 0
// (single-byte list). It returns null to drop the word, or a zero-
// terminated replacement (the same text to keep it), which must stay valid
// until the next call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class TUserWordFilter {
 public:
  TUserWordFilter() = default;
  ~TUserWordFilter();
  TUserWordFilter(const TUserWordFilter&) = delete;
  TUserWordFilter& operator=(const TUserWordFilter&) = delete;

  // Loads the library and finds its function; false (and inactive) when
  // either fails.
  bool Load(std::u16string_view library_file);
  bool Active() const { return fChangeWord != nullptr; }
  // The word as the filter returns it; nothing when it drops the word.
  std::optional<std::u16string> ChangeWord(std::u16string_view word, std::uint32_t lcid,
                                           bool unicode) const;

 private:
  using ChangeWordFn = const char16_t* (*)(const char16_t*, std::uint32_t, std::int32_t);
  void* fLibrary = nullptr;
  ChangeWordFn fChangeWord = nullptr;
};

}  // namespace tx

#endif  // TX_WORDLIST_USER_WORD_FILTER_H_
