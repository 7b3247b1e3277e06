/*
 * Compares and upper-cases UTF-16 words in the order of a language chosen by its Windows LCID,
 * using ICU collators. Each TLocaleCollator opens two collators for the same locale: a tertiary
 * one for case-sensitive work and a secondary one that ignores case. Compare and SortKey pick one
 * of them by the ignore_case flag. When no collator could be opened, they fall back to plain
 * code-unit order. The upper-casing functions are free-standing and keep the text length
 * unchanged.
 */
#include "lists/locale_collator.h"

#include <unicode/localpointer.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <array>
#include <vector>

namespace tx {

namespace {

bool IsTurkic(std::uint32_t lcid) {
  // The low 10 bits of an LCID are its primary language, so every regional variant of a language
  // maps to the same value.
  const std::uint32_t primary = lcid & 0x3FF;
  return primary == 0x1F || primary == 0x2C;  // Turkish, Azeri
}

icu::LocalUCollatorPointer OpenCollator(std::uint32_t lcid, UColAttributeValue strength) {
  std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(lcid, locale.data(), static_cast<int32_t>(locale.size()), &status);
  // An LCID that ICU cannot map leaves an empty locale name, which opens the root order.
  if (U_FAILURE(status)) locale[0] = '\0';
  status = U_ZERO_ERROR;
  icu::LocalUCollatorPointer collator(ucol_open(locale.data(), &status));
  if (U_FAILURE(status) || collator.isNull()) {
    status = U_ZERO_ERROR;
    // A second try with the root locale; if this also fails the pointer stays null, and Compare
    // and SortKey then use code-unit order.
    collator.adoptInstead(ucol_open("", &status));
  }
  if (!collator.isNull()) {
    status = U_ZERO_ERROR;
    ucol_setAttribute(collator.getAlias(), UCOL_STRENGTH, strength, &status);
  }
  return collator;
}

}  // namespace

struct TLocaleCollator::Impl {
  icu::LocalUCollatorPointer tertiary;
  icu::LocalUCollatorPointer secondary;
};

TLocaleCollator::TLocaleCollator(std::uint32_t lcid)
    : fLcid(lcid), fImpl(std::make_unique<Impl>()) {
  fImpl->tertiary = OpenCollator(lcid, UCOL_TERTIARY);
  fImpl->secondary = OpenCollator(lcid, UCOL_SECONDARY);
}

TLocaleCollator::~TLocaleCollator() = default;

int TLocaleCollator::Compare(std::u16string_view a, std::u16string_view b, bool ignore_case) const {
  UCollator* c = (ignore_case ? fImpl->secondary : fImpl->tertiary).getAlias();
  // Without a collator, words are compared by raw UTF-16 code units, so the order is not
  // locale-aware.
  if (c == nullptr) return a < b ? -1 : (a == b ? 0 : 1);
  const UCollationResult r =
      ucol_strcoll(c, reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                   reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()));
  return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

std::string TLocaleCollator::SortKey(std::u16string_view text, bool ignore_case) const {
  UCollator* c = (ignore_case ? fImpl->secondary : fImpl->tertiary).getAlias();
  if (c == nullptr) {
    std::string key;
    for (const char16_t u : text) {
      key.push_back(static_cast<char>(u >> 8));
      key.push_back(static_cast<char>(u & 0xFF));
    }
    return key;
  }
  // Four bytes per code unit plus 16 is a first guess at the key size. ICU reports the real size
  // when the guess is too small.
  std::vector<uint8_t> buffer(text.size() * 4 + 16);
  for (;;) {
    const int32_t n = ucol_getSortKey(c, reinterpret_cast<const UChar*>(text.data()),
                                      static_cast<int32_t>(text.size()), buffer.data(),
                                      static_cast<int32_t>(buffer.size()));
    // ucol_getSortKey returns the full key length including its final zero byte, even when the
    // buffer is too short. A value within the buffer size means the whole key was written.
    if (n <= static_cast<int32_t>(buffer.size())) {
      // The key ends with a zero byte, which memcmp order does not need.
      return std::string(reinterpret_cast<const char*>(buffer.data()),
                         n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    }
    // Grows the buffer to the reported length and builds the key again; the second pass then fits.
    buffer.resize(static_cast<std::size_t>(n));
  }
}

void UpperCaseForLocale(std::u16string_view text, std::uint32_t lcid, std::u16string& out) {
  const bool turkic = IsTurkic(lcid);
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      out[i] = (c >= u'a' && c <= u'z')
                   ? static_cast<char16_t>(turkic && c == u'i' ? 0x0130 : c - 32)
                   : c;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out[i] = c;  // a surrogate stays as it is: the length must not change
    } else {
      const UChar32 upper = u_toupper(c);
      // A mapping that would need a surrogate pair is dropped, keeping one code unit in and one
      // out.
      out[i] = upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
    }
  }
}

std::u16string UpperCaseForLocale(std::u16string_view text, std::uint32_t lcid) {
  std::u16string out;
  UpperCaseForLocale(text, lcid, out);
  return out;
}

}  // namespace tx
