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
#include <unicode/utf16.h>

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
constexpr std::int32_t kWidestBlank = 4096;

// The display text and, for each of its characters, its index in the
// saved line (-1: an inserted blank). Lookups from the saved line go
// through `to`, filled once the hidden tags are gone; blanks inserted
// after the hit shift the indexes from `inserted_at` on.
struct TDisplayLine {
  std::u16string text;
  std::vector<std::int32_t> from;
  std::vector<std::int32_t> to;  // saved-line index -> display index (-1: not shown)
  std::vector<bool> in_tag;      // saved-line index -> inside a tag of the line
  std::int32_t inserted_at = -1;
  std::int32_t inserted = 0;

  // The display index of saved-line index i, or -1 when it is not shown.
  std::int32_t IndexOf(std::int64_t i) const {
    if (i < 0 || i >= static_cast<std::int64_t>(to.size())) return -1;
    std::int32_t k = to[static_cast<std::size_t>(i)];
    if (k < 0) return -1;
    if (inserted > 0 && k >= inserted_at) k += inserted;
    return static_cast<std::size_t>(k) < text.size() ? k : -1;
  }
  bool InsideTag(std::size_t display_index) const {
    const std::int32_t orig = from[display_index];
    return orig >= 0 && in_tag[static_cast<std::size_t>(orig)];
  }
  void InsertBlanks(std::int32_t at, std::int32_t count) {
    text.insert(static_cast<std::size_t>(at), static_cast<std::size_t>(count), u' ');
    from.insert(from.begin() + at, static_cast<std::size_t>(count), -1);
    inserted_at = at;
    inserted = count;
  }
  void Resize(std::size_t n) {
    text.resize(n);
    from.resize(n);
  }
};

// The display line before its window, with the hit's display index (-1:
// no trusted hit), its shown width and the trusted midpoint (-1: none).
struct TPreparedLine {
  TDisplayLine line;
  std::int32_t hit_at = -1;
  std::int32_t shown_hit = 0;
  std::int32_t midpoint = -1;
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

// For each display index, the first index from it on that holds a letter
// outside a tag (the text's size when there is none).
std::vector<std::int32_t> NextLetters(const TDisplayLine& line) {
  const std::size_t n = line.text.size();
  std::vector<std::int32_t> next(n + 1, static_cast<std::int32_t>(n));
  for (std::size_t k = n; k-- > 0;)
    next[k] =
        IsLetter(line.text[k]) && !line.InsideTag(k) ? static_cast<std::int32_t>(k) : next[k + 1];
  return next;
}

// A sentence end at display index i: ".", "!" or "?" not directly followed
// by a digit, then (over non-letters outside tags) an uppercase letter.
// Returns the index of that letter, or -1.
std::int32_t SentenceEndAt(const TDisplayLine& line, const std::vector<std::int32_t>& next,
                           std::int32_t i) {
  const std::u16string& t = line.text;
  const char16_t c = t[static_cast<std::size_t>(i)];
  if (c != u'.' && c != u'!' && c != u'?') return -1;
  const auto n = static_cast<std::int32_t>(t.size());
  const std::int32_t after = i + 1;
  if (after < n && IsDigit(t[static_cast<std::size_t>(after)])) return -1;
  const std::int32_t j = next[static_cast<std::size_t>(after)];
  if (j < n && IsUpper(t[static_cast<std::size_t>(j)])) return j;
  return -1;
}

void KeepSentenceOnly(TDisplayLine& line, std::int32_t mid, std::u16string_view marker,
                      bool& found_both) {
  std::u16string& t = line.text;
  const auto n = static_cast<std::int32_t>(t.size());
  bool left = false;
  bool right = false;
  if (marker.empty()) {
    const std::vector<std::int32_t> next = NextLetters(line);
    for (std::int32_t i = std::min(mid, n) - 1; i >= 0 && !left; --i) {
      if (SentenceEndAt(line, next, i) < 0) continue;
      std::fill(t.begin(), t.begin() + i + 1, u' ');
      left = true;
    }
    for (std::int32_t i = std::max(mid, 0); i < n && !right; ++i) {
      const std::int32_t capital = SentenceEndAt(line, next, i);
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

namespace {

// Steps 1 to 3 and the trim: the display line before its window.
TPreparedLine PrepareLine(const TConcordanceList& list, const TConcordanceEntry& entry) {
  const TConcordanceDisplaySettings& display = list.display;
  const TKwixEntryRec& d = entry.Data();
  TPreparedLine prepared;
  TDisplayLine& line = prepared.line;
  line.text = d.conc_line;
  for (char16_t& c : line.text)
    if (c < 2) c = u' ';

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
      line.text.resize(static_cast<std::size_t>(end));
  }

  // Hidden tags go. A tag reaching outside the line, or over the hit, is
  // left alone. Spans are marked with running counts, so that any number
  // of tags costs one pass over the line.
  const auto n = static_cast<std::int64_t>(line.text.size());
  std::vector<std::int32_t> hide_marks(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int32_t> tag_marks(static_cast<std::size_t>(n) + 1, 0);
  for (const TTagPositionRec& t : d.tag_positions_in_line.tags) {
    const std::int64_t start = t.tag_position;
    const std::int64_t end = start + t.used_length;
    if (start < 0 || t.used_length <= 0 || start >= n) continue;
    ++tag_marks[static_cast<std::size_t>(start)];
    --tag_marks[static_cast<std::size_t>(std::min(end, n))];
    if (end > n || !TagIsHidden(t.tag_number, display)) continue;
    if (midpoint >= 0 && start < midpoint + hit_length && end > midpoint) continue;
    ++hide_marks[static_cast<std::size_t>(start)];
    --hide_marks[static_cast<std::size_t>(end)];
  }
  line.to.assign(static_cast<std::size_t>(n), -1);
  line.in_tag.assign(static_cast<std::size_t>(n), false);
  std::u16string kept;
  kept.reserve(static_cast<std::size_t>(n));
  std::int32_t hiding = 0;
  std::int32_t tagging = 0;
  for (std::int64_t k = 0; k < n; ++k) {
    hiding += hide_marks[static_cast<std::size_t>(k)];
    tagging += tag_marks[static_cast<std::size_t>(k)];
    line.in_tag[static_cast<std::size_t>(k)] = tagging > 0;
    if (hiding > 0) continue;
    line.to[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(kept.size());
    kept.push_back(line.text[static_cast<std::size_t>(k)]);
    line.from.push_back(static_cast<std::int32_t>(k));
  }
  line.text.swap(kept);

  std::int32_t& hit_at = prepared.hit_at;
  std::int32_t& shown_hit = prepared.shown_hit;
  hit_at = midpoint >= 0 ? line.IndexOf(midpoint) : -1;
  shown_hit = hit_length;
  if (hit_at >= 0 && display.concordance_blanking) {
    std::fill(line.text.begin() + hit_at, line.text.begin() + hit_at + hit_length, u' ');
    // The blank is as wide as the widest hit, up to a bound no hit of a
    // real text reaches (a corrupt width must not make lines of gigabytes).
    const std::int32_t widest = std::min(list.fFattest_hit, kWidestBlank);
    if (hit_length < widest) {
      line.InsertBlanks(hit_at + hit_length, widest - hit_length);
      shown_hit = widest;
    }
  }
  {
    // Trailing spaces go, but never the blanked hit.
    std::size_t keep = line.text.size();
    while (keep > 0 && line.text[keep - 1] == u' ' &&
           (hit_at < 0 || keep > static_cast<std::size_t>(hit_at + shown_hit)))
      --keep;
    line.Resize(keep);
  }

  if (hit_at >= 0 && (display.display_options & kConcDisplaySentenceOnly) != 0)
    KeepSentenceOnly(line, hit_at, display.end_of_sentence_marker,
                     entry.found_both_ends_of_sentence);
  if (hit_at >= 0 && (display.display_options & kConcDisplayTagStringOnly) != 0)
    KeepTagStringOnly(line.text, hit_at, list.tag_string_only_on, list.tag_string_only_off);

  TrimRight(line);
  line.text.push_back(u' ');
  line.from.push_back(-1);
  prepared.midpoint = midpoint;
  return prepared;
}

}  // namespace

std::u16string TConcordanceList::LineDisplayText(const TConcordanceEntry& entry, bool for_output) {
  const TKwixEntryRec& d = entry.Data();
  TPreparedLine prepared = PrepareLine(*this, entry);
  TDisplayLine& line = prepared.line;
  const std::int32_t hit_at = prepared.hit_at;
  const std::int32_t shown_hit = prepared.shown_hit;
  const std::int32_t midpoint = prepared.midpoint;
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

TConcordanceLineParts TConcordanceList::LineParts(std::int32_t row, std::int32_t chars_each_side) {
  TPreparedLine prepared = PrepareLine(*this, ConcEntry(row));
  std::u16string& text = prepared.line.text;
  // One line per row in tables: control characters (line breaks, tabs)
  // become spaces.
  for (char16_t& c : text)
    if (c < 0x20) c = u' ';
  TConcordanceLineParts parts;
  const auto n = static_cast<std::int64_t>(text.size());
  const std::int64_t width = std::max<std::int32_t>(chars_each_side, 0);
  if (prepared.hit_at < 0) {
    parts.right = text.substr(0, static_cast<std::size_t>(std::min(width, n)));
  } else {
    const std::int64_t hit_at = prepared.hit_at;
    const std::int64_t hit_end = std::min(hit_at + prepared.shown_hit, n);
    const std::int64_t left_from = std::max<std::int64_t>(hit_at - width, 0);
    parts.left = text.substr(static_cast<std::size_t>(left_from),
                             static_cast<std::size_t>(hit_at - left_from));
    parts.hit =
        text.substr(static_cast<std::size_t>(hit_at), static_cast<std::size_t>(hit_end - hit_at));
    parts.right = text.substr(static_cast<std::size_t>(hit_end),
                              static_cast<std::size_t>(std::min(width, n - hit_end)));
  }
  // A piece never starts or ends with half a surrogate pair.
  if (!parts.left.empty() && U16_IS_TRAIL(parts.left.front())) parts.left.erase(0, 1);
  if (!parts.right.empty() && U16_IS_LEAD(parts.right.back())) parts.right.pop_back();
  while (!parts.right.empty() && parts.right.back() == u' ') parts.right.pop_back();
  return parts;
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
