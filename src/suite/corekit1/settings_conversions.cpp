/*
 * Converts setting values between the form stored in the settings file and the form the program
 * uses: user-folder placeholders in file names, search words held to a fixed length, pairs of tag
 * characters, and escaped line breaks and tabs. Each conversion is a single pass that reports no
 * error; input that does not fit is skipped or copied as written. EncodedCRLFTAB restores any text
 * that EncodedCRLFTABToReadableStr produced.
 */
#include "suite/corekit1/settings_conversions.h"

#include "base/utf16.h"

namespace tx {
namespace {

bool IsLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::u16string ConvertedUserFolderInFilename(std::u16string_view name,
                                             std::u16string_view user_folder) {
  std::u16string folder(user_folder);
  // A slash is added unless the folder is empty or already ends in '/', so each placeholder
  // becomes the folder followed by one slash.
  if (!folder.empty() && folder.back() != u'/') folder += u'/';
  std::u16string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = name.find(kUserFolderPlaceholder, start);
    if (found == std::u16string_view::npos) break;
    out += name.substr(start, found - start);
    out += folder;
    // The search resumes after the placeholder, so a folder text that itself holds the placeholder
    // is not expanded again.
    start = found + kUserFolderPlaceholder.size();
  }
  out += name.substr(start);
  return out;
}

std::u16string StringToSearch_word_type32(std::u16string_view text) {
  std::u16string_view word = Trimmed(text);
  if (word.size() > kSearchWordTypeLength) {
    std::size_t length = kSearchWordTypeLength;
    // When the cut would fall just after a lead surrogate, it moves back one unit so that no half
    // pair is kept.
    if (IsLeadSurrogate(word[length - 1])) --length;
    word = word.substr(0, length);
  }
  return std::u16string(word);
}

IgnoreTagChars StringToIgnoreTag_Type(std::u16string_view text) {
  IgnoreTagChars tags{};
  int pairs = 0;
  std::size_t start = 0;
  // Items are split at commas or spaces, and at most kIgnoreTagPairs pairs are taken. For example,
  // "<*>,[*]" gives the pairs < > and [ ], while items that are not three characters with '*' in
  // the middle are skipped.
  while (start <= text.size() && pairs < kIgnoreTagPairs) {
    std::size_t limit = text.find_first_of(u", ", start);
    if (limit == std::u16string_view::npos) limit = text.size();
    const std::u16string_view item = text.substr(start, limit - start);
    // A zero opening character would end the list early, so it never counts.
    if (item.size() == 3 && item[1] == u'*' && item[0] != 0 && item[2] != 0) {
      // Openings fill the first kIgnoreTagPairs slots, and each closing goes at the same position
      // in the second half.
      tags[pairs] = item[0];
      tags[kIgnoreTagPairs + pairs] = item[2];
      ++pairs;
    }
    start = limit + 1;
  }
  return tags;
}

std::u16string IgnoreTag_TypeToString(const IgnoreTagChars& tags) {
  std::u16string out;
  // The first zero opening ends the list, which matches the arrays that StringToIgnoreTag_Type
  // builds.
  for (int i = 0; i < kIgnoreTagPairs && tags[i] != 0; ++i) {
    if (!out.empty()) out += u',';
    out += tags[i];
    out += u'*';
    out += tags[kIgnoreTagPairs + i];
  }
  return out;
}

std::u16string EncodedCRLFTAB(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the very end, is kept as written. For example,
    // "a\tb\x" gives a, a tab, b, then a backslash and x.
    if (text[i] == u'\\' && i + 1 < text.size()) {
      switch (text[i + 1]) {
        case u'r':
          out += u'\r';
          ++i;
          continue;
        case u'n':
          out += u'\n';
          ++i;
          continue;
        case u't':
          out += u'\t';
          ++i;
          continue;
        case u'\\':
          out += u'\\';
          ++i;
          continue;
        default:
          break;
      }
    }
    out += text[i];
  }
  return out;
}

std::u16string EncodedCRLFTABToReadableStr(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'\r':
        out += u"\\r";
        break;
      case u'\n':
        out += u"\\n";
        break;
      case u'\t':
        out += u"\\t";
        break;
      case u'\\':
        out += u"\\\\";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// Unit codes other than 0 and 2 fall back to 2.0.
double DefaultPrintMargin(std::uint8_t units) {
  switch (units) {
    case 0:
      return 0.75;
    case 2:
      return 54.0;
    default:
      return 2.0;
  }
}

}  // namespace tx
