/*
 * Prepares tag lists, text markers and part-of-text selections from the settings, then applies
 * them to a TTextChunk in place, changing its chars and classes at the same positions. Loading
 * ends in PrepareTags, which turns each stored tag into a TextTagRec, files its index under
 * fNoWildcards or fHasWildcards, and adds its first and last characters to the list's starter and
 * ender sets. The CheckBuffer methods read only these prepared fields, so a list must be prepared
 * again whenever its tags change.
 */
#include "texts/text_tag_handler.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "texts/character_classes.h"
#include "texts/default_tags.h"
#include "texts/sentence_ends.h"
#include "texts/tag_wildcards.h"
#include "texts/text_selection_entry.h"
#include "texts/word_characters.h"

namespace tx {
namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;
// Marker texts from the settings are cut to this many characters before their wildcards are
// converted.
constexpr std::size_t kMarkerCapacity = 100;  // characters of a marker used
constexpr std::size_t kLineCutMax = 100;      // characters cut at a line start
// The class of characters blanked by part-of-text selection; excluded tags get kClassMarkup
// instead.
constexpr std::uint16_t kClassBlankedPart = 0x0020;

std::size_t ListIndex(TTagHandlerOperation list) { return static_cast<std::size_t>(list); }

// Every scan writes classes at the same indices as chars. A chunk with fewer classes than
// characters is therefore rejected with invalid_argument before anything is changed.
void CheckChunk(const TTextChunk& chunk) {
  if (chunk.classes.size() < chunk.chars.size())
    throw std::invalid_argument("chunk of " + std::to_string(chunk.chars.size()) +
                                " characters with " + std::to_string(chunk.classes.size()) +
                                " classes");
}

// A view of the chars, not a copy: blanking through chunk.chars shows up in it, so later searches
// in the same scan see spaces where earlier steps blanked.
std::u16string_view TextOf(const TTextChunk& chunk) {
  return std::u16string_view(chunk.chars.data(), chunk.chars.size());
}

void AddOnce(std::u16string& set, char16_t c) {
  if (set.find(c) == std::u16string::npos) set += c;
}

void FillClasses(const TTextChunk& chunk, std::size_t start, std::size_t length,
                 std::uint16_t cls) {
  std::fill_n(chunk.classes.begin() + static_cast<std::ptrdiff_t>(start), length, cls);
}

// Blanks the half-open range [start, limit) with spaces, so positions never shift.
void BlankRange(const TTextChunk& chunk, std::size_t start, std::size_t limit, std::uint16_t cls) {
  for (std::size_t k = start; k < limit; ++k) {
    chunk.chars[k] = u' ';
    chunk.classes[k] = cls;
  }
}

}  // namespace

TTextTagHandler::TTextTagHandler(std::uint32_t lcid, std::uint16_t codepage)
    : TTagsToKeepList(lcid, codepage), fExcludeTagList(lcid, codepage) {
  fUnwantedTags = Settings().GetTextSettings().default_tags;
  // An empty starter set makes CheckBufferForTagFileMarkup return 0 at once. PrepareTags resets
  // each set to "" for the keep list and to "<" for the exclude list before adding its tags'
  // characters.
  fTagStarterChars = {u"", u"<"};
  fTagEnderChars = {u"", u">"};
}

// ---- Loading -----------------------------------------------------------------

void TTextTagHandler::RefreshFromSettings(TTagsToTranslateList& tags_to_translate) {
  // Markers and part-of-text entries are reread every time. Each tag list is reloaded only when
  // the settings flag it as modified: from its swap file when wanted, emptied otherwise.
  const TSettingsStore& settings = Settings();
  LoadCurrentTextMarkers();
  fEntityFileTried = false;  // the entity file may have changed too
  fEntityFileLoaded = false;
  // The table and this flag are reset together, because ReplaceHtmlEntities rebuilds the table
  // only when the requested naming differs from the flag.
  fStandardEntityNames = false;
  fEntities.ResetToDefaults();
  if (settings.GetTagsExcludeModified()) {
    if (settings.GetTagsExcludeWanted()) {
      LoadExcludeTagListFromSwapFile();
    } else {
      fExcludeTagList.Clear();
      PrepareExcludeTags();
    }
  }
  if (settings.GetTagModified()) {
    if (settings.GetTagsWanted())
      LoadFromSwapFile();
    else
      Clear();
    KeepTagsRefreshed();
  }
  if (settings.GetTagTranslateModified()) {
    if (settings.GetTagsTranslateWanted()) {
      LoadTranslationTagsFromSwapFile(tags_to_translate);
    } else {
      tags_to_translate.Clear();
      TakeTranslationTags(tags_to_translate);
    }
  }
}

void TTextTagHandler::LoadCurrentTextMarkers() {
  const TSettingsStore& settings = Settings();
  // Clearing first leaves every search empty when selecting within is off, so
  // HandleOnlyPartsOfText then finds no pair.
  fSelectWithin = {};
  fUnwantedTags = settings.GetTextSettings().default_tags;
  fHandlingOnlyPartsOfText = settings.GetTextSelectingWithin();
  if (fHandlingOnlyPartsOfText)
    for (int i = 1; i <= kTextSelectionEntries; ++i)
      fSelectWithin[static_cast<std::size_t>(i - 1)] = settings.GetTextSelectWithinContext(i);
  for (int m = kFirstTextMarker; m <= kLastTextMarker; ++m) {
    const TTextMarker marker = settings.GetStandardTextMarker(m);
    TextMarkerTagrec rec;
    rec.auto_process = marker.automatic;
    rec.tag = ConvertedTagWildcards(std::u16string_view(marker.text).substr(0, kMarkerCapacity));
    // A marker without wildcard codes is compared whole. Otherwise its text before the first
    // wildcard is the search prefix, tag_wildcards runs from the first to the last wildcard code
    // (literals between them included), and tag_end is the rest. For "abWcWde" with wildcard codes
    // W, this gives comparison length 2, section "WcW" and end "de". A marker starting with a
    // wildcard gets length 0 and is never searched.
    const std::size_t first = FirstWildcardCode(rec.tag);
    if (first == kNpos) {
      rec.tag_comparison_length = static_cast<std::int32_t>(rec.tag.size());
    } else {
      std::size_t last = first;
      for (std::size_t k = first; k < rec.tag.size(); ++k)
        if (IsWildcardCode(rec.tag[k])) last = k;
      // One past the first wildcard, so it is never 0 here; CheckBufferForTextMarkerTags takes 0
      // to mean no wildcard.
      rec.tag_wildcard_pos = static_cast<std::int32_t>(first + 1);
      rec.tag_comparison_length = static_cast<std::int32_t>(first);
      rec.tag_wildcards = rec.tag.substr(first, last - first + 1);
      rec.tag_end = rec.tag.substr(last + 1);
    }
    if (LoggingOn() && !rec.tag.empty()) Log("Unicode: " + ToUtf8(rec.tag));
    fTextMarkers[static_cast<std::size_t>(m - kFirstTextMarker)] = std::move(rec);
  }
}

bool TTextTagHandler::LoadFromSwapFile() {
  Clear();
  const bool ok = LoadFromTempFile();
  // A failed load leaves the list empty, and it is then prepared empty.
  if (!ok) TTagsToKeepList::Clear();
  PrepareKeepTags();
  return ok;
}

bool TTextTagHandler::LoadExcludeTagListFromSwapFile() {
  fExcludeTagList.Clear();
  const bool ok = fExcludeTagList.LoadFromTempFile();
  PrepareExcludeTags();
  return ok;
}

bool TTextTagHandler::LoadTranslationTagsFromSwapFile(TTagsToTranslateList& tags_to_translate) {
  tags_to_translate.Clear();
  const bool ok = tags_to_translate.LoadFromTempFile();
  TakeTranslationTags(tags_to_translate);
  return ok;
}

void TTextTagHandler::Clear() {
  TTagsToKeepList::Clear();
  PrepareKeepTags();
}

void TTextTagHandler::PrepareKeepTags() { PrepareTags(TTagHandlerOperation::ttho_keep); }
void TTextTagHandler::PrepareExcludeTags() { PrepareTags(TTagHandlerOperation::ttho_exclude); }

void TTextTagHandler::TakeTranslationTags(const TTagsToTranslateList& tags_to_translate) {
  fTranslationTags.clear();
  for (std::int32_t i = 0; i < tags_to_translate.Count(); ++i)
    fTranslationTags.push_back(tags_to_translate.GetTranslateTag(i));
}

// Rebuilds one list from scratch: its records, both index lists and its starter and ender sets.
// The section and media flags belong to the keep list alone, since PreparedTag sets them only for
// kept tags.
void TTextTagHandler::PrepareTags(TTagHandlerOperation list) {
  const std::size_t l = ListIndex(list);
  const bool keep = list == TTagHandlerOperation::ttho_keep;
  std::vector<TextTagRec>& tags = keep ? fTagfileTags : fTagFileExcludeTags;
  const TTagStringList& source = keep ? static_cast<const TTagStringList&>(*this)
                                      : static_cast<const TTagStringList&>(fExcludeTagList);
  tags.clear();
  fNoWildcards[l].clear();
  fHasWildcards[l].clear();
  fTagStarterChars[l] = keep ? u"" : u"<";
  fTagEnderChars[l] = keep ? u"" : u">";
  if (keep) {
    fHasSectionTags = false;
    fHasMediaTags = false;
  }
  // Records keep the stored tags' positions, so an index in either index list, or in a kept-tag
  // class, names both the record and the stored tag.
  for (std::int32_t i = 0; i < source.Count(); ++i) {
    tags.push_back(PreparedTag(list, source.GetStoredTag(i)));
    TextTagRec& tag = tags.back();
    // Kept tags are marked with class 0x0801 + index, which must stay below
    // the marker classes.
    if (keep && i > kMaxKeptTagNumber) tag.usable = false;
    // An unusable record keeps its place but enters neither index list, so no scan searches for
    // it.
    if (!tag.usable) continue;
    (tag.has_tag_wildcards ? fHasWildcards : fNoWildcards)[l].push_back(
        static_cast<std::size_t>(i));
  }
}

TextTagRec TTextTagHandler::PreparedTag(TTagHandlerOperation list, const TStoredTagRec& stored) {
  TextTagRec r;
  r.FromSwapFile = stored;
  std::u16string tag = stored.tag;
  if (tag.empty()) return r;
  const std::size_t l = ListIndex(list);
  r.switch_off_wchar = tag.back();
  std::u16string opening = tag;
  // An exclude tag "<b>*</b>" loses its star and becomes "<b></b>" with delete_all_middle set, as
  // a tag written "<b></b>" does. The search for "</" from the second character then splits it
  // into the opening "<b>" and the closing part "</b>".
  if (list == TTagHandlerOperation::ttho_exclude) {
    const std::size_t middle = tag.find(u">*</", 1);
    if (middle != kNpos) {
      r.delete_all_middle = true;
      tag.erase(middle + 1, 1);
    } else if (tag.find(u"></") != kNpos) {
      r.delete_all_middle = true;
    }
    const std::size_t close = tag.find(u"</", 1);
    if (close != kNpos) {
      r.compare_string_restW = tag.substr(close);
      opening = tag.substr(0, close);
    } else {
      opening = tag;
    }
  }
  r.opening_end_wchar = opening.back();
  // Parameters are the text between the opening's first space and its last character: "<a href=x>"
  // gives "href=x".
  const std::size_t space = opening.find(u' ');
  if (space != kNpos && space + 1 < opening.size())
    r.parameters_stringW = opening.substr(space + 1, opening.size() - 1 - (space + 1));
  if (list == TTagHandlerOperation::ttho_keep) {
    // A description reading "section" in any case makes a section tag; either kind sets its
    // handler-wide flag.
    r.is_section_tag = EqualIgnoringCase(stored.description, u"section");
    if (stored.isMediaTag) fHasMediaTags = true;
    if (r.is_section_tag) fHasSectionTags = true;
  }
  r.copy_of_tag = ConvertedTagWildcards(tag);
  const std::u16string converted = ConvertedTagWildcards(opening);
  const std::size_t wild = FirstWildcardCode(converted);
  if (wild == kNpos) {
    r.compare_stringW = converted;
  } else {
    r.compare_stringW = converted.substr(0, wild);
    r.has_tag_wildcards = true;
    if (converted[wild] == kWildAnyRun && wild + 2 == converted.size()) {
      r.has_tag_wildcards = false;  // "<p*>": every tag beginning with "<p"
      r.copy_of_tag = r.compare_stringW;
    } else if (wild + 1 < converted.size()) {
      r.wildcard_widestring_section = converted.substr(wild, converted.size() - 1 - wild);
    } else {
      // The wildcard is the tag's last character: there is no end to find.
      return r;
    }
  }
  r.tag_comparison_length = static_cast<std::int32_t>(r.compare_stringW.size());
  // An empty search text would match everywhere.
  r.usable = !r.compare_stringW.empty();
  if (r.usable) {
    // Only usable tags add characters, which the wildcard scan uses as a quick filter.
    AddOnce(fTagStarterChars[l], opening.front());
    AddOnce(fTagEnderChars[l], opening.back());
  }
  return r;
}

const std::vector<TextTagRec>& TTextTagHandler::TagfileTags(TTagHandlerOperation list) const {
  return list == TTagHandlerOperation::ttho_keep ? fTagfileTags : fTagFileExcludeTags;
}

const TextMarkerTagrec& TTextTagHandler::TextMarker(int number) const {
  if (number < kFirstTextMarker || number > kLastTextMarker)
    throw std::out_of_range("text marker " + std::to_string(number));
  return fTextMarkers[static_cast<std::size_t>(number - kFirstTextMarker)];
}

const std::u16string& TTextTagHandler::TagStarterChars(TTagHandlerOperation list) const {
  return fTagStarterChars[ListIndex(list)];
}
const std::u16string& TTextTagHandler::TagEnderChars(TTagHandlerOperation list) const {
  return fTagEnderChars[ListIndex(list)];
}
// Changes made through these references last only until the next PrepareTags for that list.
std::u16string& TTextTagHandler::MutableStarterChars(TTagHandlerOperation list) {
  return fTagStarterChars[ListIndex(list)];
}
std::u16string& TTextTagHandler::MutableEnderChars(TTagHandlerOperation list) {
  return fTagEnderChars[ListIndex(list)];
}

// ---- Parts of texts ----------------------------------------------------------

void TTextTagHandler::HandleOnlyPartsOfText(const TTextChunk& chunk) {
  CheckChunk(chunk);
  const std::u16string_view text = TextOf(chunk);
  const std::size_t n = text.size();
  struct Range {
    std::size_t start, limit;
  };
  // All ranges are found on the unchanged text before any blanking. Blanking never shifts
  // positions, so the ranges stay valid.
  std::vector<Range> cuts, keeps, line_cuts;
  bool any_cut_pair = false;
  bool any_keep_pair = false;
  // Entries pair up as 1 and 2 through 27 and 28. A pair is used only when both search strings are
  // set; pairs starting at 13 or above cut, the others keep.
  for (int first = 1; first < kTextSelectionEntries; first += 2) {
    const TSelectTextFile_RecW& start_entry = fSelectWithin[static_cast<std::size_t>(first - 1)];
    const TSelectTextFile_RecW& end_entry = fSelectWithin[static_cast<std::size_t>(first)];
    if (start_entry.search.empty() || end_entry.search.empty()) continue;
    const bool cut = TextSelectWithinKind(first) == kTextSelectCutStart;
    (cut ? any_cut_pair : any_keep_pair) = true;
    std::size_t pos = 0;
    while (pos < n) {
      const std::size_t s = FindTextSelectionEntry(text, pos, start_entry);
      if (s == kNpos) break;
      // A range runs from the start string to just before the end string, and the search resumes
      // after the end string. Start "<<" and end ">>" in "a<<bc>>d" give the range 1 to 5 ("<<bc")
      // and resume at 7. A start with no end after it ends the pair's search.
      const std::size_t e = FindTextSelectionEntry(text, s + start_entry.search.size(), end_entry);
      if (e == kNpos) break;
      (cut ? cuts : keeps).push_back({s, e});
      pos = e + end_entry.search.size();
    }
  }
  // Rule 0 cuts nothing. -1 cuts leading characters without an alphabetic class, -2 cuts up to the
  // first TAB or NUL, and n > 0 cuts n characters. Each cut stops at the line end and after
  // kLineCutMax characters.
  const std::int32_t line_rule = Settings().GetCutStartOfTextLine();
  if (line_rule != 0) {
    for (std::size_t line = 0; line < n;) {
      std::size_t line_end = line;
      while (line_end < n && text[line_end] != u'\n' && text[line_end] != u'\r') ++line_end;
      const std::size_t cap = std::min(line_end, line + kLineCutMax);
      std::size_t stop = line;
      if (line_rule == -1) {
        stop = line;
        while (stop < cap && (chunk.classes[stop] & kC1Alpha) == 0) ++stop;
      } else if (line_rule == -2) {
        std::size_t tab = line;
        while (tab < cap && text[tab] != u'\t' && text[tab] != 0) ++tab;
        if (tab < cap) stop = tab;  // no TAB in reach: nothing is cut
      } else if (line_rule > 0) {
        stop = std::min(cap, line + static_cast<std::size_t>(line_rule));
      }
      if (stop > line) line_cuts.push_back({line, stop});
      line = line_end;
      // At most one CR and then one LF are consumed, so CR LF is one break, while LF CR leaves an
      // empty line between them.
      if (line < n && text[line] == u'\r') ++line;
      if (line < n && text[line] == u'\n') ++line;
      if (line == line_end) ++line;  // cannot happen, but never loop in place
    }
  }
  // Keep selections that found nothing to keep leave nothing of the chunk.
  if (any_keep_pair && !any_cut_pair && keeps.empty() && cuts.empty()) {
    BlankRange(chunk, 0, n, kClassBlankedPart);
    // The whole blanked chunk counts as one cut.
    ++fparts_of_text_counts.cut_count;
    return;
  }
  for (const Range& r : cuts) BlankRange(chunk, r.start, r.limit, kClassBlankedPart);
  for (const Range& r : line_cuts) BlankRange(chunk, r.start, r.limit, kClassBlankedPart);
  if (!keeps.empty()) {
    // A character survives when any keep range covers it. With the range 1 to 5 in eight
    // characters, positions 0, 5, 6 and 7 are blanked.
    std::vector<char> kept(n, 0);
    for (const Range& r : keeps)
      std::fill(kept.begin() + static_cast<std::ptrdiff_t>(r.start),
                kept.begin() + static_cast<std::ptrdiff_t>(r.limit), 1);
    for (std::size_t k = 0; k < n; ++k)
      if (!kept[k]) BlankRange(chunk, k, k + 1, kClassBlankedPart);
  }
  // The counters add up over calls; line cuts are not counted.
  fparts_of_text_counts.keep_count += static_cast<std::int32_t>(keeps.size());
  fparts_of_text_counts.cut_count += static_cast<std::int32_t>(cuts.size());
}

// ---- Text markers ------------------------------------------------------------

void TTextTagHandler::MarkTextMarker(const TTextChunk& chunk, int number, std::size_t start,
                                     std::size_t limit, TextMarkerCounts& counts) const {
  // Only the first character carries the marker's number, so the number shows where each marker
  // starts. Callers always pass limit above start.
  chunk.classes[start] = static_cast<std::uint16_t>(kClassMarker + number);
  FillClasses(chunk, start + 1, limit - start - 1, kClassMarker);
  ++counts[static_cast<std::size_t>(number - kFirstTextMarker)];
}

TextMarkerCounts TTextTagHandler::CheckBufferForTextMarkerTags(const TTextChunk& chunk,
                                                               std::int32_t tag_clearing_max) {
  CheckChunk(chunk);
  const std::u16string_view text = TextOf(chunk);
  TextMarkerCounts counts{};
  for (int m = kFirstTextMarker; m <= kLastTextMarker; ++m) {
    const TextMarkerTagrec& rec = fTextMarkers[static_cast<std::size_t>(m - kFirstTextMarker)];
    // Automatic markers are never searched as text. Only the end-of-sentence marker is filled in,
    // by the sentence-end walk; the others count 0.
    if (rec.auto_process) {
      if (m == kEndOfSentenceMarker)
        counts[static_cast<std::size_t>(m - kFirstTextMarker)] =
            AutoMarkSentenceEnds(chunk, tag_clearing_max);
      continue;
    }
    if (rec.tag_comparison_length <= 0) continue;
    if (rec.tag_wildcard_pos == 0) {
      for (std::size_t p = text.find(rec.tag); p != kNpos;
           p = text.find(rec.tag, p + rec.tag.size()))
        MarkTextMarker(chunk, m, p, p + rec.tag.size(), counts);
      continue;
    }
    const std::u16string_view prefix =
        std::u16string_view(rec.tag).substr(0, static_cast<std::size_t>(rec.tag_comparison_length));
    std::size_t end_at = kNpos;  // the last tag_end found (they are met left to right)
    bool end_known = false;
    for (std::size_t p = text.find(prefix); p != kNpos;) {
      const std::size_t after = p + prefix.size();
      if (rec.tag_end.empty()) {
        // Nothing follows the wildcards: the prefix alone is the marker.
        MarkTextMarker(chunk, m, p, after, counts);
        p = text.find(prefix, after);
        continue;
      }
      // Starts only move right, so an end found earlier stays the first at or after `after` as
      // long as it does not lie before it. Only then is the search repeated.
      if (!end_known || (end_at != kNpos && end_at < after)) {
        end_at = text.find(rec.tag_end, after);
        end_known = true;
      }
      if (end_at == kNpos) break;  // no later start can find an end either
      // The span and the marked range run from the prefix through tag_end's first character:
      // prefix at 10 and "]" at 15 give span 6 and mark 10 to 15. A tag_clearing_max of 0 or below
      // sets no limit.
      const std::size_t span = end_at - p + 1;
      const bool within_limit =
          tag_clearing_max <= 0 || span <= static_cast<std::size_t>(tag_clearing_max);
      if (within_limit &&
          WildcardSectionMatches(rec.tag_wildcards, text.substr(after, end_at - after))) {
        MarkTextMarker(chunk, m, p, end_at + 1, counts);
        p = text.find(prefix, end_at + 1);
      } else {
        p = text.find(prefix, p + 1);  // a failed check does not end the search
      }
    }
  }
  fTextMarkersFound = counts;
  return counts;
}

bool TTextTagHandler::MarksSentenceEndsAutomatically() const {
  return fTextMarkers[static_cast<std::size_t>(kEndOfSentenceMarker - kFirstTextMarker)]
      .auto_process;
}

bool TTextTagHandler::MarksOnlySentenceEndsAutomatically() const {
  // As CheckBufferForTextMarkerTags: a marker found automatically is the
  // sentence end or none; a marker with nothing to search for marks nothing.
  return std::all_of(fTextMarkers.begin(), fTextMarkers.end(), [](const TextMarkerTagrec& rec) {
    return rec.auto_process || rec.tag_comparison_length <= 0;
  });
}

std::int32_t TTextTagHandler::AutoMarkSentenceEnds(const TTextChunk& chunk,
                                                   std::int32_t tag_clearing_max) {
  CheckChunk(chunk);
  TSentenceEndWalk walk(chunk, tag_clearing_max);
  walk.WalkTo(chunk.chars.size());
  return walk.Count();
}

// ---- Tag-file tags -----------------------------------------------------------

std::size_t TTextTagHandler::TagExtent(TTagHandlerOperation list, const TextTagRec& tag,
                                       const TTextChunk& chunk, std::size_t start,
                                       std::int32_t limit, std::size_t& rest_cache) const {
  // Returns the length of the tag whose search text starts at start, or 0 when it does not
  // complete.
  const std::u16string_view text = TextOf(chunk);
  const std::size_t n = text.size();
  const std::size_t after = start + tag.compare_stringW.size();
  // A limit of 0 or below makes max_length 0, so closing finds nothing: no kept tag and no
  // wildcard exclude tag can complete.
  const std::size_t max_length = limit > 0 ? static_cast<std::size_t>(limit) : 0;
  // The first `close` character from `from` on within the limit, or npos.
  auto closing = [&](char16_t close, std::size_t from) {
    for (std::size_t j = from; j < n && j - start + 1 <= max_length; ++j)
      if (text[j] == close) return j;
    return kNpos;
  };
  if (list == TTagHandlerOperation::ttho_keep) {
    // Without wildcards the search begins on the search text's own last character: "<br>" at 0
    // closes at 3, length 4, while "<p" from "<p*>" closes at the next '>'. With wildcards it
    // begins after the search text, and the text between must fit the section.
    const std::size_t close =
        closing(tag.switch_off_wchar, tag.has_tag_wildcards ? after : after - 1);
    if (close == kNpos) return 0;
    if (tag.has_tag_wildcards &&
        !WildcardSectionMatches(tag.wildcard_widestring_section, text.substr(after, close - after)))
      return 0;
    return close - start + 1;
  }
  // Exclude: the opening tag (checked when it has wildcards), then the
  // closing part anywhere after it.
  if (tag.compare_string_restW.empty()) return 0;
  std::size_t rest_from = after;
  if (tag.has_tag_wildcards) {
    const std::size_t open_end = closing(tag.opening_end_wchar, after);
    if (open_end == kNpos) return 0;
    if (!WildcardSectionMatches(tag.wildcard_widestring_section,
                                text.substr(after, open_end - after)))
      return 0;
    rest_from = open_end + 1;
  }
  // npos - 1 means not yet searched. The cached place is checked again because a successful
  // exclude blanks its own closing part, which forces a new search. A cached npos returns 0 at
  // once.
  const std::u16string_view rest = tag.compare_string_restW;
  // rest_cache: the closing part found last (or npos: none after an earlier
  // place). Starts only move right, so it stays good while it lies at or
  // after rest_from and still holds the closing part.
  if (rest_cache == kNpos - 1 ||
      (rest_cache != kNpos &&
       (rest_cache < rest_from || text.compare(rest_cache, rest.size(), rest) != 0)))
    rest_cache = text.find(rest, rest_from);
  if (rest_cache == kNpos) return 0;
  // Only the searches for closing characters are bounded by the limit, not the closing part.
  return rest_cache + rest.size() - start;
}

std::int32_t TTextTagHandler::ApplyTag(TTagHandlerOperation list, std::size_t index, bool storing,
                                       const TTextChunk& chunk, std::size_t start,
                                       std::size_t length,
                                       std::vector<TSectionStart>* section_starts) const {
  const std::size_t n = chunk.chars.size();
  if (list == TTagHandlerOperation::ttho_exclude) {
    BlankRange(chunk, start, start + length, kClassMarkup);
    return static_cast<std::int32_t>(length);
  }
  // A kept tag only changes class. fTagFoundHandler, when set, chooses the length: 0 or below
  // applies nothing, and a longer answer is cut at the chunk's end.
  const TextTagRec& tag = fTagfileTags[index];
  std::int64_t marked = static_cast<std::int64_t>(length);
  if (fTagFoundHandler) {
    marked = fTagFoundHandler(TextOf(chunk), static_cast<std::int32_t>(start),
                              static_cast<std::int32_t>(length), tag);
    if (marked <= 0) return 0;
    marked = std::min<std::int64_t>(marked,
                                    static_cast<std::int64_t>(n - start));  // never past the chunk
  }
  const auto len = static_cast<std::size_t>(marked);
  FillClasses(chunk, start, len, static_cast<std::uint16_t>(kClassKeptTagBase + index));
  if (storing && (tag.FromSwapFile.isMediaTag || tag.is_section_tag) && section_starts != nullptr) {
    // Two bytes per character when fUse_Unicode is set, one otherwise: byte_position 1000 and
    // start 50 give 1100 or 1050.
    TSectionStart found{
        Above32PointerToWide(TextOf(chunk).substr(start, len)),
        chunk.byte_position + static_cast<std::int64_t>(start) * (fUse_Unicode ? 2 : 1)};
    if (LoggingOn()) Log(ToUtf8(found.text) + " at " + std::to_string(found.byte_position));
    section_starts->push_back(std::move(found));
  }
  return static_cast<std::int32_t>(len);
}

std::int32_t TTextTagHandler::CheckBufferForTagFileMarkup(
    TTagHandlerOperation operation, bool storing_section_positions, const TTextChunk& chunk,
    std::int32_t tag_clearing_limit, std::vector<TSectionStart>* section_starts) {
  CheckChunk(chunk);
  const std::size_t l = ListIndex(operation);
  const bool keep = operation == TTagHandlerOperation::ttho_keep;
  // Only the keep list stores section positions; while storing, only media and section tags are
  // scanned.
  const bool storing = keep && storing_section_positions;
  if (LoggingOn()) Log("tag starter : \"" + ToUtf8(fTagStarterChars[l]) + "\"");
  if (fTagStarterChars[l].empty()) return 0;
  const std::vector<TextTagRec>& tags = keep ? fTagfileTags : fTagFileExcludeTags;
  const std::u16string_view text = TextOf(chunk);
  const std::size_t n = text.size();
  auto considered = [&](const TextTagRec& tag) {
    return !storing || tag.FromSwapFile.isMediaTag || tag.is_section_tag;
  };
  std::int32_t count = 0;

  // After a tag is applied, the search resumes behind what it covered; otherwise it resumes one
  // character on.
  for (const std::size_t index : fNoWildcards[l]) {
    const TextTagRec& tag = tags[index];
    if (!considered(tag)) continue;
    std::size_t rest_cache = kNpos - 1;  // not looked for yet
    for (std::size_t p = text.find(tag.compare_stringW); p != kNpos;) {
      const std::size_t extent =
          TagExtent(operation, tag, chunk, p, tag_clearing_limit, rest_cache);
      const std::int32_t done =
          extent > 0 ? ApplyTag(operation, index, storing, chunk, p, extent, section_starts) : 0;
      if (done > 0) {
        ++count;
        p = text.find(tag.compare_stringW, p + static_cast<std::size_t>(done));
        continue;
      }
      if (!keep && rest_cache == kNpos) break;  // no closing part anywhere further on
      p = text.find(tag.compare_stringW, p + 1);
    }
  }

  // At each starter character the wildcard tags are tried in list order, and the first that
  // applies wins. Each tag keeps its own closing-part cache, and ranges blanked by the first pass
  // are spaces by now.
  if (!fHasWildcards[l].empty()) {
    const std::u16string& starters = fTagStarterChars[l];
    std::vector<std::size_t> rest_caches(fHasWildcards[l].size(), kNpos - 1);
    for (std::size_t i = 0; i < n;) {
      std::int32_t done = 0;
      if (starters.find(text[i]) != std::u16string::npos) {
        for (std::size_t k = 0; k < fHasWildcards[l].size() && done == 0; ++k) {
          const std::size_t index = fHasWildcards[l][k];
          const TextTagRec& tag = tags[index];
          if (!considered(tag) ||
              text.compare(i, tag.compare_stringW.size(), tag.compare_stringW) != 0)
            continue;
          const std::size_t extent =
              TagExtent(operation, tag, chunk, i, tag_clearing_limit, rest_caches[k]);
          if (extent > 0)
            done = ApplyTag(operation, index, storing, chunk, i, extent, section_starts);
        }
      }
      if (done > 0) {
        ++count;
        i += static_cast<std::size_t>(done);
      } else {
        ++i;
      }
    }
  }

  if (LoggingOn()) Log(std::to_string(count) + " blanked");
  // The two passes add starts out of text order; the stable sort keeps equal positions in the
  // order they were found.
  if (storing && section_starts != nullptr)
    std::stable_sort(section_starts->begin(), section_starts->end(),
                     [](const TSectionStart& a, const TSectionStart& b) {
                       return a.byte_position < b.byte_position;
                     });
  return count;
}

// ---- Translation tags, default tags, punctuation ----------------------------------

std::int32_t TTextTagHandler::CheckBufferForTranslationTags(const TTextChunk& chunk) const {
  CheckChunk(chunk);
  const std::u16string_view text = TextOf(chunk);
  std::int32_t count = 0;
  for (const TTranslateTagRec& tag : fTranslationTags) {
    if (tag.long_form.empty()) continue;  // would match everywhere
    const std::size_t length = tag.long_form.size();
    // Each non-overlapping long form shrinks to its short form plus blanks: a four-character form
    // at 10 leaves the short form at 10 and spaces at 11 to 13. Later tags see earlier
    // replacements.
    for (std::size_t p = text.find(tag.long_form); p != kNpos;
         p = text.find(tag.long_form, p + length)) {
      chunk.chars[p] = tag.short_form;
      chunk.classes[p] = tag.short_C1;
      BlankRange(chunk, p + 1, p + length, kClassMarkup);
      ++count;
    }
  }
  return count;
}

std::int32_t TTextTagHandler::BlankUnwantedTags(char16_t switch_on, char16_t switch_off,
                                                const TTextChunk& chunk,
                                                std::int32_t tag_clearing_limit) {
  // Blanking and marking run the same walk and differ only in its last argument.
  TDefaultTagWalk walk(switch_on, switch_off, chunk, tag_clearing_limit, false);
  walk.WalkTo(chunk.chars.size());
  return walk.Count();
}

std::int32_t TTextTagHandler::MarkUnwantedTags(char16_t switch_on, char16_t switch_off,
                                               const TTextChunk& chunk,
                                               std::int32_t tag_clearing_limit) {
  TDefaultTagWalk walk(switch_on, switch_off, chunk, tag_clearing_limit, true);
  walk.WalkTo(chunk.chars.size());
  return walk.Count();
}

void TTextTagHandler::BlankOutMidWordPunctuation(const TTextChunk& chunk, std::uint16_t unwanted,
                                                 std::uint16_t surrounded) {
  CheckChunk(chunk);
  BlankMidWordPunctuation(chunk.chars, chunk.classes, unwanted, surrounded);
}

// ---- Html entities and tag texts ---------------------------------------------

std::size_t TTextTagHandler::ReplaceHtmlEntities(std::span<char16_t> chars, bool standard_names,
                                                 std::vector<TEntityShift>* shifts) {
  // The file is tried once until RefreshFromSettings resets the flags; without a user folder
  // nothing is loaded.
  if (!fEntityFileTried) {
    fEntityFileTried = true;
    const std::u16string folder = Settings().GetUserReadWriteFolder();
    if (!folder.empty())
      fEntityFileLoaded = fEntities.LoadFromFile(IncludeTrailingDelimiter(folder) +
                                                 std::u16string(kHtmlEntitiesFileName));
  }
  // A loaded file fixes the table and standard_names is ignored; otherwise the table is rebuilt
  // only when the naming changes.
  if (!fEntityFileLoaded && standard_names != fStandardEntityNames) {
    if (standard_names) {
      fEntities.UseStandardNamedEntities();
    } else {
      fEntities.ResetToDefaults();
    }
    fStandardEntityNames = standard_names;
  }
  return tx::ReplaceHtmlEntities(chars, fEntities, shifts);
}

// Turns marked tag switches back into '<' and '>' and drops every other character below 32, giving
// the text stored for a section start.
std::u16string TTextTagHandler::Above32PointerToWide(std::u16string_view text) {
  std::u16string out;
  for (const char16_t c : text) {
    if (c == kMarkedTagOff)
      out += u'>';
    else if (c == kMarkedTagOn)
      out += u'<';
    else if (c >= 32)
      out += c;
  }
  return out;
}

}  // namespace tx
