/*
 * Keeps the named-entity list and rewrites entities in a UTF-16 chunk in place. TEntityRecList
 * holds its entries plus an exact index and a lower-cased index, which SetEntries rebuilds
 * together from the defaults, the standard table or a parsed entity file. ReplaceHtmlEntities
 * reads at r and writes at w behind it, decoding numeric references itself and asking Find for
 * named ones. IndexBeforeEntities maps output positions back through the shifts recorded along the
 * way.
 */
#include "texts/html_entities.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/file_util.h"
#include "base/utf16.h"
#include "texts/named_entities.h"
#include "texts/tag_file_reader.h"
#include "texts/unit_search.h"

namespace tx {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsValidCode(char32_t c) {
  return c != 0 && c <= kMaxCodePoint && !(c >= 0xD800 && c <= 0xDFFF);
}

// Entity files are read in this code page when they are not Unicode.
constexpr int kEntityFileCodepage = 1252;

bool ParseEntityItem(std::u16string_view item, TEntityRecHolder& out) {
  if (item.empty() || item.front() != u'&') return false;
  std::size_t sep = item.find(u'\t');
  if (sep == std::u16string_view::npos) sep = item.find(u' ');
  // A TAB anywhere is preferred to a space as the separator. sep < 2 rejects an entity that is "&"
  // alone.
  if (sep == std::u16string_view::npos || sep < 2) return false;
  const std::u16string_view entity = item.substr(0, sep);
  const std::u16string_view value = Trimmed(item.substr(sep + 1));
  if (value.empty()) return false;
  char32_t code = 0;
  // An all-digit value is a decimal code, checked against 0x10FFFF after each digit so it cannot
  // overflow. Otherwise a leading surrogate pair, or the first unit, is the character itself. Both
  // "233" and "é" give 233.
  if (std::all_of(value.begin(), value.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    for (char16_t c : value) {
      code = code * 10 + static_cast<char32_t>(c - u'0');
      if (code > kMaxCodePoint) return false;
    }
  } else if (value.size() >= 2 && value[0] >= 0xD800 && value[0] <= 0xDBFF && value[1] >= 0xDC00 &&
             value[1] <= 0xDFFF) {
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    code = 0x10000 + ((static_cast<char32_t>(value[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(value[1]) - 0xDC00);
  } else {
    code = value[0];
  }
  if (!IsValidCode(code)) return false;
  out.human = std::u16string(entity);
  out.char_num = code;
  out.len = static_cast<std::int32_t>(entity.size());
  return true;
}

// Writes a code point at out[w]; returns the units written.
std::size_t PutCodePoint(std::span<char16_t> out, std::size_t w, char32_t c) {
  if (c < 0x10000) {
    out[w] = static_cast<char16_t>(c);
    return 1;
  }
  c -= 0x10000;
  out[w] = static_cast<char16_t>(0xD800 + (c >> 10));
  out[w + 1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  return 2;
}

int DigitValue(char16_t c, bool hex) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (hex && c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (hex && c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

TEntityRecList::TEntityRecList() { ResetToDefaults(); }

void TEntityRecList::ResetToDefaults() {
  SetEntries({{u"&gt;", 62, 4}, {u"&lt;", 60, 4}, {u"&ast;", 42, 5}});
}

void TEntityRecList::UseStandardNamedEntities() {
  std::vector<TEntityRecHolder> entries;
  for (const TNamedEntity& e : StandardNamedEntities())
    entries.push_back(
        {std::u16string(e.human), e.char_num, static_cast<std::int32_t>(e.human.size())});
  SetEntries(std::move(entries));
}

void TEntityRecList::SetEntries(std::vector<TEntityRecHolder> entries) {
  fEntries = std::move(entries);
  fExact.clear();
  fFolded.clear();
  fMaxLength = 0;
  for (std::size_t i = 0; i < fEntries.size(); ++i) {
    fExact.emplace(fEntries[i].human, i);  // the first of equal entries wins
    // The folded index lets Find fall back to a case-ignoring match, and the first entry wins here
    // too. With "&Eacute;" listed before "&eacute;", a text's "&EACUTE;" resolves to "&Eacute;".
    fFolded.emplace(ToLowerSimple(fEntries[i].human), i);
    fMaxLength = std::max(fMaxLength, fEntries[i].human.size());
  }
}

bool TEntityRecList::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  std::vector<TEntityRecHolder> entries;
  for (const std::u16string& item : SimpleUserListItems(bytes, kEntityFileCodepage)) {
    TEntityRecHolder entry;
    if (ParseEntityItem(item, entry)) entries.push_back(std::move(entry));
  }
  // A file with no valid item leaves the current list as it was instead of emptying it.
  if (entries.empty()) return false;
  SetEntries(std::move(entries));
  return true;
}

bool TEntityRecList::LoadFromFile(std::u16string_view name) {
  if (!FileExists(name)) return false;
  const auto bytes = ReadWholeFile(name, kMaxUserListFileBytes);
  if (!bytes) throw std::runtime_error("TSimpleUserTextFileReader.LoadedFromStream");
  return LoadFromBytes(*bytes);
}

const TEntityRecHolder* TEntityRecList::Find(std::u16string_view candidate) const {
  const std::u16string key(candidate);
  if (auto it = fExact.find(key); it != fExact.end()) return &fEntries[it->second];
  if (auto it = fFolded.find(ToLowerSimple(key)); it != fFolded.end()) return &fEntries[it->second];
  return nullptr;
}

std::size_t IndexBeforeEntities(std::span<const TEntityShift> shifts, std::size_t index) {
  const auto after =
      std::upper_bound(shifts.begin(), shifts.end(), index,
                       [](std::size_t i, const TEntityShift& shift) { return i < shift.from; });
  // upper_bound finds the first shift that starts after index; the shift before it holds the
  // running total removed up to index. For "&lt;&gt;x" the shifts are {1,3} and {2,6}, so output 2
  // ('x') maps to input 8.
  return after == shifts.begin() ? index : index + std::prev(after)->removed;
}

std::size_t ReplaceHtmlEntities(std::span<char16_t> chars, const TEntityRecList& entities,
                                std::vector<TEntityShift>* shifts) {
  const std::size_t n = chars.size();
  // Up to the first "&" nothing changes.
  std::size_t r = FindUnit(chars.data(), 0, n, u'&');
  std::size_t w = r;
  // Every replacement is no longer than what it replaces, so w <= r always.
  while (r < n) {
    if (chars[r] == u'&' && r + 1 < n) {
      if (chars[r + 1] == u'#') {
        std::size_t k = r + 2;
        const bool hex = k < n && (chars[k] == u'x' || chars[k] == u'X');
        if (hex) ++k;
        const std::size_t digits_start = k;
        char32_t code = 0;
        bool too_big = false;
        // Once the code is too big it stops growing, but digits are still consumed. The check
        // below then fails, and the reference is copied unchanged one unit at a time.
        for (int d; k < n && (d = DigitValue(chars[k], hex)) >= 0; ++k) {
          if (!too_big) code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
          if (code > kMaxCodePoint) too_big = true;
        }
        if (k > digits_start && !too_big && IsValidCode(code)) {
          if (k < n && chars[k] == u';') ++k;
          w += PutCodePoint(chars, w, code);
          r = k;
          // r - w is the running total of units dropped, because both counters started together at
          // the first "&".
          if (shifts != nullptr) shifts->push_back({w, r - w});
          continue;
        }
      } else {
        // A name is looked for only within the longest entry's length and must end in ";" before
        // any space. With the three defaults MaxLength is 5, so "&hellip;" is never matched.
        const std::size_t limit = std::min(n, r + entities.MaxLength());
        std::size_t k = r + 1;
        while (k < limit && chars[k] != u';' && chars[k] != u' ') ++k;
        if (k < limit && chars[k] == u';') {
          if (const TEntityRecHolder* e =
                  entities.Find(std::u16string_view(&chars[r], k - r + 1))) {
            w += PutCodePoint(chars, w, e->char_num);
            r = k + 1;
            if (shifts != nullptr) shifts->push_back({w, r - w});
            continue;
          }
        }
      }
    }
    chars[w++] = chars[r++];
  }
  // The zero is written only when the text shrank; an unchanged chunk keeps its full length with
  // no zero.
  if (w < n) chars[w] = 0;
  return w;
}

}  // namespace tx
