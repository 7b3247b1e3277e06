/*
 * Finds search-word matches in prepared text chunks and in context windows, and judges word-list
 * entries against a search word. TSearchAndDoEngine carries running word and unit counts across a
 * text's chunks. Each SearchAndDo pass restarts from the counts at the chunk's start, runs a
 * TChunkSearch with the compiled pattern, and keeps the counts it reached as the chunk's end.
 * ChunkEnd counts a chunk in which no word was sought, whenever that end is needed. Compiled
 * patterns are cached by typed text and dropped when the rules change.
 * TAdditionalSearchAndDoEngine makes one pass over a window from zero counts, and TWLSearchAndDo
 * matches space-separated entries word by word against one pattern's alternatives.
 */
#include "search/search_and_do_engine.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "search/chunk_search.h"
#include "search/search_pattern.h"
#include "settings/settings_store.h"
#include "texts/text_tag_handler.h"

namespace tx {

// The build stops here unless TextMarkerCounts has eight elements, the size of
// TSearchChunk::markers_found that every pass hands to TChunkSearch.
static_assert(std::tuple_size_v<TextMarkerCounts> == 8,
              "TSearchChunk::markers_found holds the buffer's marker counts");

// Reads the store on each call; exact_word_length keeps its default false. Texts count as tagged
// when tags are wanted or a tagged-text separator is set to anything non-zero.
TSearchTokenRules SearchTokenRulesFromSettings() {
  const TSettingsStore& settings = Settings();
  const wordlist_settings_rec wordlist = settings.GetWordlistSettings();
  const TTextsett_rec32 text = settings.GetTextSettings();
  TSearchTokenRules rules;
  rules.min_word_length = wordlist.min_word_length;
  rules.max_word_length = wordlist.max_word_length;
  rules.numbers_included = text.numbers_included;
  rules.texts_have_tags = settings.GetTagsWanted() || settings.GetTaggedTextSeparator() != 0;
  rules.tag_treatment = text.tag_treatment;
  return rules;
}

namespace {

// The compiled search words of a run, by their typed text: each chunk
// seeks the same words again.
class TPatternCache {
 public:
  // Keyed by typed text only: rules and lcid are not in the key, so SetTokenRules must clear the
  // cache. The returned reference stays valid until the next clear, because unordered_map inserts
  // do not move elements.
  const TSearchPattern& Get(std::u16string_view word, const TSearchTokenRules& rules,
                            std::uint32_t lcid, bool sensitive) {
    // Patterns were folded for the other case setting, so all of them are dropped rather than
    // mixed.
    if (sensitive != fCaseSensitive) {
      fPatterns.clear();
      fCaseSensitive = sensitive;
    }
    const auto found = fPatterns.find(std::u16string(word));
    if (found != fPatterns.end()) return found->second;
    // A run seeks a bounded list; a caller that keeps changing words gets
    // a fresh cache now and then.
    if (fPatterns.size() >= kMaxPatterns) fPatterns.clear();
    return fPatterns
        .emplace(std::u16string(word), TSearchPattern::Compile(word, rules, lcid, sensitive))
        .first->second;
  }
  void Clear() { fPatterns.clear(); }

 private:
  static constexpr std::size_t kMaxPatterns = 2048;  // (each holds an 8 KiB first-unit set)
  std::unordered_map<std::u16string, TSearchPattern> fPatterns;
  bool fCaseSensitive = false;
};

// For example, byte 250 of a 1000-byte file gives 25. Estimated positions past the end are clamped
// to 100, and a zero or negative size gives 0.
float PercentOf(std::int64_t byte, std::int64_t size) {
  if (size <= 0) return 0;
  const double percent = 100.0 * static_cast<double>(byte) / static_cast<double>(size);
  return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

}  // namespace

// ---- TSearchAndDoEngine ----------------------------------------------------

struct TSearchAndDoEngine::Impl {
  std::uint32_t lcid = 0;
  bool case_sensitive = false;
  TSearchTokenRules rules;
  TPatternCache cache;

  TSearchChunk chunk;
  TOnSearchFound on_found;
  TOnUnitEnd on_unit_end;
  bool have_chunk = false;
  TSearchCounts at_chunk_start;  // the text's counts before the chunk
  TSearchCounts counts;          // of the current pass
  // Empty while the chunk's end counts are unknown; it is filled by a SearchAndDo pass or by
  // ChunkEnd.
  std::optional<TSearchCounts> at_chunk_end;
  // Set by FoundEnough, usually from inside on_found, to stop the current pass; it is cleared
  // before each pass.
  bool found_enough = false;

  // The counts of the whole chunk, counting it when no pass has.
  const TSearchCounts& ChunkEnd() {
    // The counting pass has no pattern and no hit callback, but it still reports the chunk's unit
    // ends. With no chunk (after StartText or EndText) the start counts are the end counts.
    if (!at_chunk_end) {
      TSearchCounts c = at_chunk_start;
      if (have_chunk) {
        TChunkSearch pass(chunk.text, chunk.classes, chunk.markers_found, rules,
                          chunk.skip_punctuation);
        pass.Run(c, nullptr, {}, on_unit_end);
      }
      at_chunk_end = c;
    }
    return *at_chunk_end;
  }
};

// The unicode flag is ignored. Rules are read from settings only here, so later settings changes
// need SetTokenRules.
TSearchAndDoEngine::TSearchAndDoEngine(bool /*unicode*/, std::uint32_t lcid)
    : fImpl(std::make_unique<Impl>()) {
  fImpl->lcid = lcid;
  fImpl->rules = SearchTokenRulesFromSettings();
}

TSearchAndDoEngine::~TSearchAndDoEngine() = default;

void TSearchAndDoEngine::SetCaseSensitive(bool case_sensitive) {
  fImpl->case_sensitive = case_sensitive;
}

void TSearchAndDoEngine::SetTokenRules(const TSearchTokenRules& rules) {
  fImpl->rules = rules;
  fImpl->cache.Clear();
}

void TSearchAndDoEngine::StartText() {
  Impl& d = *fImpl;
  d.have_chunk = false;
  d.at_chunk_start = TSearchCounts{};
  d.counts = TSearchCounts{};
  // Engaged at zero, so the first PrepareForConcordancing carries zero counts over without
  // counting anything.
  d.at_chunk_end = TSearchCounts{};
}

void TSearchAndDoEngine::EndText() {
  Impl& d = *fImpl;
  // ChunkEnd runs first, so a last chunk in which no word was sought still reports its unit ends
  // before the text's open units are closed.
  TSearchCounts end = d.ChunkEnd();
  TChunkSearch::EndText(end, d.on_unit_end);
  // Prevents a later ChunkEnd from counting the ended chunk a second time.
  d.have_chunk = false;
  d.at_chunk_start = end;
  d.at_chunk_end = end;
}

void TSearchAndDoEngine::PrepareForConcordancing(const TSearchChunk& chunk, TOnSearchFound on_found,
                                                 TOnUnitEnd on_unit_end) {
  Impl& d = *fImpl;
  // The previous chunk's counts carry over (counted now if no word was
  // sought in it).
  d.at_chunk_start = d.ChunkEnd();
  d.counts = d.at_chunk_start;
  d.chunk = chunk;
  d.on_found = std::move(on_found);
  d.on_unit_end = std::move(on_unit_end);
  d.have_chunk = true;
  // The new chunk's end is unknown until a pass or ChunkEnd fills it.
  d.at_chunk_end.reset();
  d.found_enough = false;
}

void TSearchAndDoEngine::ClearChunkTextStats() {
  fImpl->counts = fImpl->at_chunk_start;
  fImpl->found_enough = false;
}

void TSearchAndDoEngine::SearchAndDo(const TBaseSearchItems& items, int index) {
  Impl& d = *fImpl;
  // Does nothing before a chunk is prepared, or for an index outside the items.
  if (!d.have_chunk || index < 0 || index >= items.Count()) return;
  const TSearchPattern& pattern =
      d.cache.Get(items.GetSWR(index).typed, d.rules, d.lcid, d.case_sensitive);
  // Every pass starts from the chunk's start counts, so the passes for several words see the same
  // running word numbers.
  d.counts = d.at_chunk_start;
  d.found_enough = false;
  const TSearchChunk& chunk = d.chunk;
  const std::int64_t chunk_running = d.at_chunk_start.running;
  TChunkSearch pass(chunk.text, chunk.classes, chunk.markers_found, d.rules,
                    chunk.skip_punctuation);
  pass.Run(
      d.counts, &pattern,
      [&](const TChunkHit& hit) {
        TSearchFound_Rec found;
        found.offset = static_cast<std::int32_t>(hit.offset);
        found.length = static_cast<std::int32_t>(hit.length);
        found.sw_index = index;
        // For example, 1200 words before the chunk and a hit with 1234 running words before it
        // give word 34 of the chunk.
        found.word_in_chunk = hit.running_before - chunk_running;
        // Uses the tool's mapping when one is given; otherwise the estimate is the chunk's file
        // position plus the character offset, one byte per character.
        const std::int64_t byte = chunk.byte_of_character
                                      ? chunk.byte_of_character(hit.offset)
                                      : chunk.file_byte_pos + static_cast<std::int64_t>(hit.offset);
        found.percent_of_file = PercentOf(byte, chunk.file_size);
        found.stats = hit.stats;
        if (d.on_found) d.on_found(found);
        // Returning false ends the pass, so FoundEnough called inside on_found stops it after the
        // current hit. The result of on_found itself is not used here.
        return !d.found_enough;
      },
      d.on_unit_end);
  // The pass's counts become the chunk's end, so the next PrepareForConcordancing carries them
  // over without another counting pass.
  d.at_chunk_end = d.counts;
}

void TSearchAndDoEngine::FoundEnough() { fImpl->found_enough = true; }

// If no word was sought in the current chunk, this first counts it, which reports its unit ends
// through on_unit_end.
std::int64_t TSearchAndDoEngine::WordsCountedSoFar() const { return fImpl->ChunkEnd().running; }

// ---- TAdditionalSearchAndDoEngine ------------------------------------------

struct TAdditionalSearchAndDoEngine::Impl {
  std::uint32_t lcid = 0;
  bool case_sensitive = false;
  bool skip_punctuation = false;
  std::int32_t exact_gap = 0;
  // -1 means no expected position, so the exact-gap filter is off.
  std::int32_t expected_start = -1;
  TSearchTokenRules rules;
  TPatternCache cache;
};

TAdditionalSearchAndDoEngine::TAdditionalSearchAndDoEngine(bool /*unicode*/, std::uint32_t lcid)
    : fImpl(std::make_unique<Impl>()) {
  fImpl->lcid = lcid;
  fImpl->rules = SearchTokenRulesFromSettings();
}

TAdditionalSearchAndDoEngine::~TAdditionalSearchAndDoEngine() = default;

void TAdditionalSearchAndDoEngine::SetCaseSensitive(bool case_sensitive) {
  fImpl->case_sensitive = case_sensitive;
}

void TAdditionalSearchAndDoEngine::SetTokenRules(const TSearchTokenRules& rules) {
  fImpl->rules = rules;
  fImpl->cache.Clear();
}

void TAdditionalSearchAndDoEngine::SetSkipPunctuation(bool skip_punctuation) {
  fImpl->skip_punctuation = skip_punctuation;
}

void TAdditionalSearchAndDoEngine::SetContext_exact_gap_required(std::int32_t gap) {
  fImpl->exact_gap = gap;
}

std::int32_t TAdditionalSearchAndDoEngine::Context_exact_gap_required() const {
  return fImpl->exact_gap;
}

void TAdditionalSearchAndDoEngine::SetExpectedStart(std::int32_t offset) {
  fImpl->expected_start = offset;
}

bool TAdditionalSearchAndDoEngine::SearchWindow(std::span<const char16_t> text,
                                                std::span<const std::uint16_t> classes,
                                                const TBaseSearchItems& items, int index,
                                                const TOnSearchFound& on_found) {
  Impl& d = *fImpl;
  // Each window is searched from zero counts, so word_in_chunk is the word's number within the
  // window. No unit ends are reported.
  if (index < 0 || index >= items.Count()) return false;
  const TSearchPattern& pattern =
      d.cache.Get(items.GetSWR(index).typed, d.rules, d.lcid, d.case_sensitive);
  // A window has no unit ends of its own to report: its markers only
  // break phrases.
  TChunkSearch pass(text, classes, {}, d.rules, d.skip_punctuation);
  TSearchCounts counts;
  bool found_any = false;
  // Filters only when both a gap and an expected start are set. For an expected start of 40, hits
  // at offsets 39 to 41 are kept.
  const bool exact = d.exact_gap != 0 && d.expected_start >= 0;
  pass.Run(counts, &pattern,
           [&](const TChunkHit& hit) {
             const auto offset = static_cast<std::int64_t>(hit.offset);
             if (exact && (offset < d.expected_start - 1 || offset > d.expected_start + 1))
               return true;
             found_any = true;
             TSearchFound_Rec found;
             found.offset = static_cast<std::int32_t>(hit.offset);
             found.length = static_cast<std::int32_t>(hit.length);
             found.sw_index = index;
             found.word_in_chunk = hit.running_before;
             found.stats = hit.stats;
             // A true result from on_found stops the pass. Without on_found every match is passed
             // over, and only found_any matters.
             return !(on_found && on_found(found));
           },
           {});
  return found_any;
}

// ---- TWLSearchAndDo ----------------------------------------------------------

struct TWLSearchAndDo::Impl {
  std::uint32_t lcid = 0;
  TSearchPattern pattern;
};

TWLSearchAndDo::TWLSearchAndDo(std::uint32_t lcid) : fImpl(std::make_unique<Impl>()) {
  fImpl->lcid = lcid;
}

TWLSearchAndDo::~TWLSearchAndDo() = default;

// Uses default TSearchTokenRules rather than settings, so tag treatment is 1 and a tag alone never
// matches a "<...>" word without a tag.
void TWLSearchAndDo::SetSearchWord(std::u16string_view typed, bool case_sensitive) {
  TSearchTokenRules rules;
  fImpl->pattern = TSearchPattern::Compile(typed, rules, fImpl->lcid, case_sensitive);
}

namespace {

// Only ASCII digits count, plus the entry "#" itself, which is the word list's form for numbers.
bool HasDigit(std::u16string_view word) {
  return word == u"#" ||
         std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Whether an entry (words separated by spaces: a phrase) matches one of the
// pattern's alternatives word by word; match(a, w, part) judges one word.
template <typename MatchWord>
bool EntryMatches(const TSearchPattern& p, std::u16string_view entry, MatchWord match) {
  for (std::size_t a = 0; a < p.AlternativeCount(); ++a) {
    const std::size_t words = p.Alternative(a).size();
    std::size_t w = 0;
    std::size_t start = 0;
    bool ok = true;
    // Empty parts from repeated spaces are skipped. An entry with more words than the alternative
    // fails the w < words test, and one with fewer fails w == words. An empty entry never matches,
    // since Compile drops empty alternatives.
    while (ok && start <= entry.size()) {
      std::size_t space = entry.find(u' ', start);
      if (space == std::u16string_view::npos) space = entry.size();
      const std::u16string_view part = entry.substr(start, space - start);
      start = space + 1;
      if (part.empty()) continue;
      ok = w < words && match(a, w, part);
      ++w;
    }
    if (ok && w == words) return true;
  }
  return false;
}

}  // namespace

bool TWLSearchAndDo::Matches(std::u16string_view word, std::u16string_view tag) const {
  const TSearchPattern& p = fImpl->pattern;
  // The tag goes with the entry's first word.
  return EntryMatches(p, word, [&](std::size_t a, std::size_t w, std::u16string_view part) {
    return p.MatchesWord(a, w, part, w == 0 ? tag : std::u16string_view{}, HasDigit(part));
  });
}

bool TWLSearchAndDo::QuickSearchFoundIgnoringTags(std::u16string_view word) const {
  // Strips only a leading complete "<...>"; a '<' with no '>' leaves the word whole.
  if (!word.empty() && word.front() == u'<') {
    const std::size_t close = word.find(u'>');
    if (close != std::u16string_view::npos) word.remove_prefix(close + 1);
  }
  const TSearchPattern& p = fImpl->pattern;
  return EntryMatches(p, word, [&](std::size_t a, std::size_t w, std::u16string_view part) {
    return p.MatchesWordIgnoringTag(a, w, part, HasDigit(part));
  });
}

}  // namespace tx
