#ifndef TX_LISTS_LOCALE_COLLATOR_H_
#define TX_LISTS_LOCALE_COLLATOR_H_

// Word comparison in the order of a language, and the case mapping that
// searches use. The language is given as a Windows language identifier
// (LCID), mapped to an ICU locale; an unknown LCID gives ICU's root order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tx {

class TLocaleCollator {
 public:
  explicit TLocaleCollator(std::uint32_t lcid);
  ~TLocaleCollator();
  TLocaleCollator(const TLocaleCollator&) = delete;
  TLocaleCollator& operator=(const TLocaleCollator&) = delete;

  std::uint32_t Lcid() const { return fLcid; }
  // -1, 0 or 1. Case-sensitive comparison distinguishes letters, accents
  // and case (case breaks only ties of the other two); ignoring case it
  // distinguishes letters and accents only.
  int Compare(std::u16string_view a, std::u16string_view b, bool ignore_case) const;
  // A byte string whose byte order (memcmp) is the order of Compare, for
  // sorting many words.
  std::string SortKey(std::u16string_view text, bool ignore_case) const;

 private:
  struct Impl;
  std::uint32_t fLcid;
  std::unique_ptr<Impl> fImpl;
};

// Upper-cases code unit by code unit with the simple case mapping (the
// length never changes); for Turkish and Azeri (by the LCID) 'i' becomes the
// dotted capital I. `out` is overwritten (its capacity is reused).
void UpperCaseForLocale(std::u16string_view text, std::uint32_t lcid, std::u16string& out);
std::u16string UpperCaseForLocale(std::u16string_view text, std::uint32_t lcid);

}  // namespace tx

#endif  // TX_LISTS_LOCALE_COLLATOR_H_
