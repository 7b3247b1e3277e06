// TConcordanceList: the text of a line, for the grid and for text output,
// and the mean word rank of a line.
//
// The display text is built from the saved line step by step; a map from
// each display character to its index in the saved line (-1 for inserted
// blanks) lets later steps find the hit and the words again after tags
// have been deleted and the hit widened:
//   1. characters below 2 become spaces; the line is cut where its source
//      file ends; tags the display settings hide are deleted; with
//      blanking the hit becomes spaces, widened to fFattest_hit; trailing
//      spaces go
//   2. "sentence only": the text outside the hit's sentence is blanked
//      (left) and cut (right)
//   3. "tag_string only": the text outside the on/off tag strings around
//      the hit has every non-space character replaced by an ellipsis
//   4. trimmed, one space appended, then cut to a window of c characters
//      whose middle character (index c div 2) is the middle of the hit
//   5. for text output with markers wanted, the context-word and search-word
//      markers are inserted
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "concord/concordance_list.h"
#include "settings/settings_store.h"

namespace tx {

namespace {

constexpr char16_t kEllipsis = u'\u2026';

// The display text and, for each of its characters, its index in the
// saved line (-1: inserted).
struct TDisplayLine {
  std::u16string text;
  std::vector<std::int32_t> from;

  // The display index of saved-line index i, or -1 when it is not shown.
  std::int32_t IndexOf(std::int32_t i) const {
    for (std::size_t k = 0; k < from.size(); ++k)
      if (from[k] == i) return static_cast<std::int32_t>(k);
    return -1;
  }
  void Erase(std::size_t at, std::size_t count) {
    text.erase(at, count);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at),
               from.begin() + static_cast<std::ptrdiff_t>(at + count));
  }
  void InsertBlanks(std::size_t at, std::size_t count) {
    text.insert(at, count, u' ');
    from.insert(from.begin() + static_cast<std::ptrdiff_t>(at), count, -1);
  }
  void Resize(std::size_t n) {
    text.resize(n);
    from.resize(n);
  }
};

bool IsLetter(char16_t c) { return u_isalpha(c) != 0; }
bool IsUpper(char16_t c) { return u_isupper(c) != 0; }
bool IsDigit(char16_t c) { return u_isdigit(c) != 0; }

bool TagIsHidden(std::int16_t tag_number, const TConcordanceDisplaySettings& s) {
  switch (tag_number) {
    case 0:
    case 1024:
      return (s.hide_options & kConcHideUndefinedTags) != 0;
    case 2062:
    case 2063:
      return (s.hide_options & kConcHideSentenceTags) != 0;
    case 2064:
    case 2065:
      return (s.hide_options & kConcHideParagraphTags) != 0;
    case 2066:
    case 2067:
      return (s.hide_options & kConcHideHeadingTags) != 0;
    case 2068:
    case 2069:
      return (s.hide_options & kConcHideSectionTags) != 0;
    default:
      return (s.display_options & kConcDisplayHideTagfileTags) != 0;
  }
}

// Whether display index j lies inside a tag of the line that is still shown.
bool InsideTag(const TDisplayLine& line, std::int32_t j, const TKwixEntryRec& d) {
  const std::int32_t orig = line.from[static_cast<std::size_t>(j)];
  if (orig < 0) return false;
  for (const TTagPositionRec& t : d.tag_positions_in_line.tags)
    if (t.used_length > 0 && orig >= t.tag_position && orig < t.tag_position + t.used_length)
      return true;
  return false;
}

// A sentence end at display index i: ".", "!" or "?" not directly followed
// by a digit, then (over non-letters outside tags) an uppercase letter.
// Returns the index of that letter, or -1.
std::int32_t SentenceEndAt(const TDisplayLine& line, std::int32_t i, const TKwixEntryRec& d) {
  const std::u16string& t = line.text;
  const char16_t c = t[static_cast<std::size_t>(i)];
  if (c != u'.' && c != u'!' && c != u'?') return -1;
  const auto n = static_cast<std::int32_t>(t.size());
  std::int32_t j = i + 1;
  if (j < n && IsDigit(t[static_cast<std::size_t>(j)])) return -1;
  while (j < n && (!IsLetter(t[static_cast<std::size_t>(j)]) || InsideTag(line, j, d))) ++j;
  if (j < n && IsUpper(t[static_cast<std::size_t>(j)])) return j;
  return -1;
}

void KeepSentenceOnly(TDisplayLine& line, std::int32_t mid, const TKwixEntryRec& d,
                      std::u16string_view marker, bool& found_both) {
  std::u16string& t = line.text;
  const auto n = static_cast<std::int32_t>(t.size());
  bool left = false;
  bool right = false;
  if (marker.empty()) {
    for (std::int32_t i = std::min(mid, n) - 1; i >= 0 && !left; --i) {
      if (SentenceEndAt(line, i, d) < 0) continue;
      std::fill(t.begin(), t.begin() + i + 1, u' ');
      left = true;
    }
    for (std::int32_t i = std::max(mid, 0); i < n && !right; ++i) {
      const std::int32_t capital = SentenceEndAt(line, i, d);
      if (capital < 0) continue;
      line.Resize(static_cast<std::size_t>(capital));
      right = true;
    }
  } else {
    const std::u16string_view view(t);
    const std::size_t before =
        mid > 0 ? view.rfind(marker, static_cast<std::size_t>(mid) - 1) : std::u16string_view::npos;
    if (before != std::u16string_view::npos &&
        before + marker.size() <= static_cast<std::size_t>(mid)) {
      std::fill(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(before + marker.size()), u' ');
      left = true;
    }
    const std::size_t after = view.find(marker, static_cast<std::size_t>(std::max(mid, 0)));
    if (after != std::u16string_view::npos) {
      line.Resize(after + marker.size());
      right = true;
    }
  }
  found_both = left && right;
}

void KeepTagStringOnly(std::u16string& t, std::int32_t mid, std::u16string_view on,
                       std::u16string_view off) {
  const auto blank = [&t](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < t.size(); ++k)
      if (t[k] != u' ') t[k] = kEllipsis;
  };
  if (!on.empty() && mid > 0) {
    const std::size_t p = std::u16string_view(t).rfind(on, static_cast<std::size_t>(mid) - 1);
    if (p != std::u16string_view::npos) blank(0, p);
  }
  if (!off.empty()) {
    const std::size_t p =
        std::u16string_view(t).find(off, static_cast<std::size_t>(std::max(mid, 0)));
    if (p != std::u16string_view::npos) blank(p + off.size(), t.size());
  }
}

void TrimRight(TDisplayLine& line) {
  std::size_t n = line.text.size();
  while (n > 0 && (line.text[n - 1] == u' ' || line.text[n - 1] == u'\t' ||
                   line.text[n - 1] == u'\r' || line.text[n - 1] == u'\n'))
    --n;
  line.Resize(n);
}

}  // namespace

std::u16string TConcordanceList::LineDisplayText(std::int32_t row, bool for_output) {
  return LineDisplayText(ConcEntry(row), for_output);
}

std::u16string TConcordanceList::LineDisplayText(const TConcordanceEntry& entry, bool for_output) {
  const TKwixEntryRec& d = entry.Data();
  TDisplayLine line;
  line.text = d.conc_line;
  for (char16_t& c : line.text)
    if (c < 2) c = u' ';
  line.from.resize(line.text.size());
  for (std::size_t k = 0; k < line.from.size(); ++k) line.from[k] = static_cast<std::int32_t>(k);

  // A midpoint outside the line is not trusted: the line is shown as it is,
  // without cutting, blanking or a window centred on a hit that is not there.
  const std::int32_t midpoint = entry.SafeMidpoint();
  const std::int32_t hit_length =
      midpoint < 0
          ? 0
          : static_cast<std::int32_t>(std::clamp<std::int64_t>(
                d.hit_characters, 0, static_cast<std::int64_t>(line.text.size()) - midpoint));

  // Where the source file ends. The record gives bytes; every character
  // takes at least one byte, so cutting at the bytes left never removes
  // text the file holds. A size at or below the position is not trusted.
  if (midpoint >= 0 && d.byte_size_of_file > static_cast<std::int64_t>(d.byte_position)) {
    const std::int64_t left_in_file =
        d.byte_size_of_file - static_cast<std::int64_t>(d.byte_position);
    const std::int64_t end =
        std::int64_t{midpoint} + std::max<std::int64_t>(left_in_file, hit_length);
    if (end < static_cast<std::int64_t>(line.text.size()))
      line.Resize(static_cast<std::size_t>(end));
  }

  // Hidden tags go, last first so that earlier positions stay valid. A tag
  // reaching outside the line, or over the hit, is left alone.
  std::vector<const TTagPositionRec*> hidden;
  for (const TTagPositionRec& t : d.tag_positions_in_line.tags)
    if (TagIsHidden(t.tag_number, display)) hidden.push_back(&t);
  std::sort(hidden.begin(), hidden.end(), [](const TTagPositionRec* a, const TTagPositionRec* b) {
    return a->tag_position > b->tag_position;
  });
  for (const TTagPositionRec* t : hidden) {
    const std::int32_t start = t->tag_position;
    const std::int32_t len = t->used_length;
    if (start < 0 || len <= 0) continue;
    if (midpoint >= 0 && start < midpoint + hit_length && start + len > midpoint) continue;
    const std::int32_t at = line.IndexOf(start);
    const std::int32_t last = line.IndexOf(start + len - 1);
    if (at < 0 || last < 0 || last - at != len - 1) continue;
    line.Erase(static_cast<std::size_t>(at), static_cast<std::size_t>(len));
  }

  std::int32_t hit_at = midpoint >= 0 ? line.IndexOf(midpoint) : -1;
  std::int32_t shown_hit = hit_length;
  if (hit_at >= 0 && display.concordance_blanking) {
    std::fill(line.text.begin() + hit_at, line.text.begin() + hit_at + hit_length, u' ');
    if (hit_length < fFattest_hit) {
      line.InsertBlanks(static_cast<std::size_t>(hit_at + hit_length),
                        static_cast<std::size_t>(fFattest_hit - hit_length));
      shown_hit = fFattest_hit;
    }
  }
  {
    std::size_t n = line.text.size();
    while (n > 0 && line.text[n - 1] == u' ' &&
           (hit_at < 0 || n > static_cast<std::size_t>(hit_at + shown_hit)))
      --n;
    line.Resize(n);
  }

  if (hit_at >= 0 && (display.display_options & kConcDisplaySentenceOnly) != 0)
    KeepSentenceOnly(line, hit_at, d, display.end_of_sentence_marker,
                     entry.found_both_ends_of_sentence);
  if (hit_at >= 0 && (display.display_options & kConcDisplayTagStringOnly) != 0)
    KeepTagStringOnly(line.text, hit_at, tag_string_only_on, tag_string_only_off);

  TrimRight(line);
  line.text.push_back(u' ');
  line.from.push_back(-1);

  const bool text_only = for_output || DataIsForStatusbar;
  const std::int32_t c = std::max<std::int32_t>(
      text_only ? Settings().GetConcCharactersForTextOnly() : display.characters_to_save, 0);
  const std::int32_t half = c / 2;
  // The window puts the middle of the hit at index c div 2; a line that
  // starts too late for that is padded on the left.
  std::int64_t middle = hit_at >= 0 ? std::int64_t{hit_at} + shown_hit / 2 : half;
  std::int64_t start = middle - half;
  std::u16string out;
  std::int64_t pad = 0;
  if (start < 0) {
    pad = -start;
    start = 0;
  }
  const std::int64_t take = std::max<std::int64_t>(0, c - pad);
  out.assign(static_cast<std::size_t>(std::min<std::int64_t>(pad, c)), u' ');
  if (start < static_cast<std::int64_t>(line.text.size()))
    out.append(std::u16string_view(line.text).substr(static_cast<std::size_t>(start),
                                                     static_cast<std::size_t>(take)));

  if (for_output && include_custom_strings_saving && hit_at >= 0) {
    const std::int64_t shift = pad - start;  // display index -> window index
    std::int64_t hit_in_window = hit_at + shift;
    const std::u16string sw_marker = Settings().GetConc_SW_TXT_Marker();
    const std::u16string context_marker = Settings().GetConc_Context_W_TXT_Marker();
    if (!context_marker.empty()) {
      for (const TSortInfoRec& w : d.other_context_words) {
        if (w.start_position == 0) continue;  // the hit's own place
        const std::int32_t at = line.IndexOf(midpoint + w.start_position);
        if (at < 0) break;
        const std::int64_t in_window = at + shift;
        if (in_window >= 0 && in_window <= static_cast<std::int64_t>(out.size())) {
          out.insert(static_cast<std::size_t>(in_window), context_marker);
          if (in_window <= hit_in_window)
            hit_in_window += static_cast<std::int64_t>(context_marker.size());
        }
        break;
      }
    }
    if (!sw_marker.empty() && hit_in_window >= 0 &&
        hit_in_window <= static_cast<std::int64_t>(out.size()))
      out.insert(static_cast<std::size_t>(hit_in_window), sw_marker);
  }
  return out;
}

std::u16string TConcordanceList::ALineAsTextOnly(std::int32_t row) {
  std::u16string line = LineDisplayText(row, true);
  const std::int32_t c = Settings().GetConcCharactersForTextOnly();
  if (c >= 0 && line.size() > static_cast<std::size_t>(c)) line.resize(static_cast<std::size_t>(c));
  return line;
}

std::int32_t TConcordanceList::MeanWordRank(const TKwixEntryRec& d) const {
  const TConcordanceSources& sources = Sources();
  if (!sources.HasReferenceWordList()) return 1;
  const std::int64_t absent = std::int64_t{sources.ReferenceWordCount()} + 1000;
  const std::u16string_view line(d.conc_line);
  std::int64_t sum = 0;
  std::int64_t counted = 0;
  std::size_t pos = 0;
  while (pos <= line.size()) {
    std::size_t end = line.find(u' ', pos);
    if (end == std::u16string_view::npos) end = line.size();
    std::u16string_view piece = line.substr(pos, end - pos);
    pos = end + 1;
    while (!piece.empty() && !IsLetter(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && !IsLetter(piece.back())) piece.remove_suffix(1);
    if (piece.empty() || IsUpper(piece.front())) continue;
    const std::int32_t rank = sources.ReferenceRank(piece);
    sum += rank > 0 ? rank : absent;
    ++counted;
  }
  const double mean =
      static_cast<double>(sum) / static_cast<double>(std::max<std::int64_t>(counted, 1));
  return static_cast<std::int32_t>(std::min<long long>(std::llround(mean), 2147483647LL));
}

}  // namespace tx
