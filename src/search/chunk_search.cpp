/*
 * Counts the running words and units of one chunk and seeks a search pattern among them, reading
 * the character classes 64 entries at a time as bitmasks. Run picks a pass with or without digit
 * masks. RunPass turns the masks into token starts, token ends and markers, and hands each token
 * to a lambda that updates TSearchCounts and tries the pattern through FormOf and, for phrases,
 * PhraseFollows. Markers go to HandleMarker and RecordUnit, which close units and report them. The
 * same TSearchCounts must go to every chunk of a text, in order, followed by EndText.
 */
#include "search/chunk_search.h"

#include <algorithm>

#include "texts/character_classes.h"
#include "texts/token_form.h"
#include "texts/token_masks.h"

namespace tx {
namespace {

// Values of tag_treatment: 0 drops tags, and 3 lists a token's tag in place of its word; any other
// value keeps both.
constexpr std::uint8_t kTagTreatmentWordsOnly = 0;
constexpr std::uint8_t kTagTreatmentTagsAsWords = 3;

// A character of a token (a word character, a kept tag's or blanked markup).
inline bool InTokenSet(std::uint16_t c) {
  // Blanked markup (exactly kClassMarkup) counts as part of a token here, but PhraseFollows never
  // starts a token on it.
  return c < kClassMarker && (c >= kClassMarkup || (c & kTokenWordBits) != 0);
}

// The boundary level a character between two words gives (0 none,
// 1 punctuation, 2 sentence, 3 paragraph, 4 heading, 5 section).
inline int GapLevel(std::uint16_t c) {
  if (c < kClassMarkup) return (c & kC1Punct) != 0 ? 1 : 0;
  if (c <= kClassMarker) return 0;
  // Marker classes lie above kClassMarker; the low 11 bits of the difference give the marker
  // number that HandleMarker switches on.
  switch ((c - kClassMarker) & 0x7FF) {
    case 14:
    case 15:
      return 2;
    case 16:
    case 17:
      return 3;
    case 18:
    case 19:
      return 4;
    case 20:
    case 21:
      return 5;
    default:
      return 0;
  }
}

}  // namespace

TChunkSearch::TChunkSearch(std::span<const char16_t> text, std::span<const std::uint16_t> classes,
                           const std::array<std::int32_t, 8>& markers_found,
                           const TSearchTokenRules& rules, bool skip_punctuation)
    : fText(text.first(std::min(text.size(), classes.size()))),
      fClasses(classes.first(fText.size())),
      fMarkersFound(markers_found),
      fRules(rules),
      fSkipPunctuation(skip_punctuation) {
  // At least 2, so that a cut form in FormOf keeps at least one character before its '+'.
  fRules.max_word_length = std::max(fRules.max_word_length, 2);
}

void TChunkSearch::Run(TSearchCounts& counts, const TSearchPattern* pattern,
                       const TOnChunkHit& on_hit, const TOnUnitEnd& on_unit_end) {
  if (pattern != nullptr && pattern->Empty()) pattern = nullptr;
  // Digit masks are needed to turn left-out numbers into "#" and leave them uncounted, or when the
  // pattern tests for digits; otherwise the cheaper pass runs.
  const bool digits = !fRules.numbers_included || (pattern != nullptr && pattern->NeedsDigits());
  if (digits)
    RunPass<true>(counts, pattern, on_hit, on_unit_end);
  else
    RunPass<false>(counts, pattern, on_hit, on_unit_end);
}

template <bool kDigits>
void TChunkSearch::RunPass(TSearchCounts& counts, const TSearchPattern* pattern,
                           const TOnChunkHit& on_hit, const TOnUnitEnd& on_unit_end) {
  const std::size_t n = fText.size();
  const std::uint16_t* const cls = fClasses.data();
  const char16_t* const text = fText.data();
  const std::size_t min_length = static_cast<std::size_t>(std::max(fRules.min_word_length, 0));
  // Cleared when on_hit asks to stop; counting still runs to the chunk's end.
  bool seeking = pattern != nullptr;
  TForm form;

  auto try_match = [&](std::size_t start, std::size_t limit, const TForm& f,
                       std::int64_t running_before, std::int32_t words_before) {
    // Only the first matching alternative is reported, once per token.
    for (std::size_t a = 0; a < pattern->AlternativeCount(); ++a) {
      if (!pattern->MatchesWord(a, 0, f.word, f.tag, f.has_digit)) continue;
      std::size_t phrase_limit = limit;
      if (pattern->Alternative(a).size() > 1 && !PhraseFollows(*pattern, a, limit, phrase_limit))
        continue;
      // The match ends with its last word's last character, not with markup
      // after it.
      while (phrase_limit > start + 1 && cls[phrase_limit - 1] == kClassMarkup) --phrase_limit;
      TChunkHit hit;
      hit.offset = start;
      hit.length = phrase_limit - start;
      hit.running_before = running_before;
      // Numbers are 1-based. The word number is running_before + 1, clamped to the int32 maximum.
      // For other units it is the ordinal of the unit in progress, and the position is the word's
      // place in it: a boundary of 10 and words_before of 12 give position 3.
      hit.stats.number[kUnitWord] =
          static_cast<std::int32_t>(std::min<std::int64_t>(running_before + 1, 2147483647));
      hit.stats.position[kUnitWord] = hit.stats.number[kUnitWord];
      for (int u = kUnitSentence; u < kSearchUnits; ++u) {
        hit.stats.number[u] = counts.ended[u] + 1;
        hit.stats.position[u] = words_before - counts.boundary[u] + 1;
      }
      seeking = on_hit(hit);
      return;
    }
  };

  auto token = [&](std::size_t start, std::size_t limit, bool marked, bool digit) {
    if (!marked) {
      const std::size_t length = limit - start;
      // A plain token shorter than the minimum is neither a running word nor counted.
      if (length < min_length) return;
      const std::int64_t running_before = counts.running++;
      const std::int32_t words_before = counts.words;
      // In the pass without digits `digit` is always false, which is right because that pass runs
      // only when numbers are included.
      if (!(kDigits && digit && !fRules.numbers_included)) ++counts.words;
      // A cheap first-character filter, so that most tokens skip FormOf.
      if (seeking && pattern->MayStartPlainWord(text[start])) {
        FormOf(start, limit, false, digit, form, fScratch, fTagScratch);
        try_match(start, limit, form, running_before, words_before);
      }
      return;
    }
    FormOf(start, limit, true, digit, form, fScratch, fTagScratch);
    // A marked token that yields no form (tag-only, or too short once joined) is not a running
    // word at all.
    if (!form.running) return;
    const std::int64_t running_before = counts.running++;
    const std::int32_t words_before = counts.words;
    if (form.counted) ++counts.words;
    if (seeking && !form.word.empty()) try_match(start, limit, form, running_before, words_before);
  };

  bool in_token = false;
  std::size_t token_start = 0;
  bool token_marked = false;
  bool token_digit = false;
  for (std::size_t base = 0; base < n; base += 64) {
    const BasicMasks m = n - base >= 64 ? BasicMasksOf64<kDigits>(cls + base)
                                        : BasicMasksOf<kDigits>(cls + base, n - base);
    const MarkupMasks mm = m.markup != 0 ? MarkupMasksOf(cls + base, m.markup) : MarkupMasks{};
    const std::uint64_t tokens = m.word | mm.kept;
    // Each set bit is then either a marker or a token start; blanked markup never starts a token.
    std::uint64_t events = (tokens & ~mm.blanked) | mm.markers;
    if (in_token) {
      const std::uint64_t ends = ~tokens;
      // The whole block continues the token, so only its markup and digit flags are gathered.
      if (ends == 0) {
        token_marked = token_marked || mm.kept != 0;
        token_digit = token_digit || m.digit != 0;
        continue;
      }
      const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
      const std::uint64_t range = BitRange(0, e);
      in_token = false;
      token(token_start, base + e, token_marked || (mm.kept & range) != 0,
            token_digit || (m.digit & range) != 0);
      // Bits inside the finished token are dropped so they cannot start new tokens.
      events &= ~range;
    }
    while (events != 0) {
      const auto q = static_cast<unsigned>(__builtin_ctzll(events));
      // Markers are handled in text order among the tokens, so unit boundaries fall between the
      // right words.
      if (((mm.markers >> q) & 1) != 0) {
        HandleMarker((cls[base + q] - kClassMarker) & 0x7FF, counts, on_unit_end);
        events &= events - 1;
        continue;
      }
      const std::uint64_t from = ~std::uint64_t{0} << q;
      const std::uint64_t ends = ~tokens & from;
      // No end in this block: the token carries over with its flags so far.
      if (ends == 0) {
        in_token = true;
        token_start = base + q;
        token_marked = (mm.kept & from) != 0;
        token_digit = (m.digit & from) != 0;
        break;
      }
      const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
      const std::uint64_t range = BitRange(q, e);
      token(base + q, base + e, (mm.kept & range) != 0, (m.digit & range) != 0);
      events &= ~std::uint64_t{0} << e;
    }
  }
  if (in_token) token(token_start, n, token_marked, token_digit);
}

void TChunkSearch::FormOf(std::size_t start, std::size_t limit, bool marked, bool digit,
                          TForm& form, std::u16string& scratch, std::u16string& tag_scratch) const {
  // The form is reset first, so every early return leaves it not running and the token unlisted.
  form = TForm{};
  std::u16string_view word;
  std::u16string_view separated_tag;
  bool has_digit = digit;
  if (!marked) {
    word = std::u16string_view(fText.data() + start, limit - start);
  } else {
    if (fRules.tag_treatment != kTagTreatmentTagsAsWords &&
        IsTagOnlyToken(fClasses.subspan(start, limit - start)))
      return;
    separated_tag =
        JoinMarkedToken(fText.data(), fClasses.data(), start, limit, scratch, has_digit);
    word = scratch;
  }
  // The length checks use this length, so a left-out number is judged by its own length, not by
  // that of "#".
  auto length = static_cast<std::int64_t>(word.size());
  const bool is_number = has_digit && !fRules.numbers_included;
  if (is_number) {
    word = u"#";
  } else if (length > fRules.max_word_length && !fRules.exact_word_length) {
    // Example: with a maximum of 30, a 35-character word keeps 29 characters plus '+', and its
    // length counts as 30.
    const auto keep = static_cast<std::size_t>(fRules.max_word_length - 1);
    // A word that already lives in `scratch` is cut in place rather than assigned from a view of
    // itself.
    if (!word.empty() && word.data() == scratch.data())
      scratch.resize(keep);
    else
      scratch.assign(word.substr(0, keep));
    scratch.push_back(u'+');
    word = scratch;
    length = fRules.max_word_length;
  }
  if (length < fRules.min_word_length) return;
  form.running = true;
  form.counted = !is_number;
  form.has_digit = has_digit;

  std::u16string_view tag;
  if (fRules.texts_have_tags && !is_number) SplitTokenTag(word, tag, separated_tag, tag_scratch);
  if (fRules.tag_treatment == kTagTreatmentWordsOnly) tag = {};
  // With tags as words, a token that has a tag is listed under that tag.
  if (fRules.tag_treatment == kTagTreatmentTagsAsWords && !tag.empty()) {
    word = tag;
    tag = {};
  }
  form.word = word;
  form.tag = tag;
}

bool TChunkSearch::PhraseFollows(const TSearchPattern& pattern, std::size_t a, std::size_t limit,
                                 std::size_t& phrase_limit) {
  const std::size_t n = fText.size();
  const std::size_t words = pattern.Alternative(a).size();
  // With skip_punctuation a phrase may cross punctuation and sentence boundaries (levels 1 and 2);
  // otherwise it may cross no boundary at all.
  const int allowed_level = fSkipPunctuation ? 2 : 0;
  std::size_t pos = limit;
  TForm form;
  for (std::size_t w = 1; w < words; ++w) {
    int level = 0;
    for (;;) {
      std::size_t i = pos;
      for (; i < n; ++i) {
        const std::uint16_t c = fClasses[i];
        if (InTokenSet(c) && c != kClassMarkup) break;
        // The level is the highest seen since the previous phrase word, even across tokens that
        // list as nothing.
        level = std::max(level, GapLevel(c));
      }
      if (i >= n || level > allowed_level) return false;
      std::size_t j = i;
      bool marked = false;
      bool digit = false;
      for (; j < n && InTokenSet(fClasses[j]); ++j) {
        marked = marked || fClasses[j] >= kClassMarkup;
        digit = digit || (fClasses[j] < kClassMarkup && (fClasses[j] & kC1Digit) != 0);
      }
      // Separate scratch strings keep the first word's form, held in fScratch, valid for the
      // alternatives tried after this one fails.
      FormOf(i, j, marked, digit, form, fAheadScratch, fAheadTagScratch);
      pos = j;
      // Tokens that list as nothing are skipped, and the search goes on to the next token.
      if (form.running && !form.word.empty()) break;
    }
    if (!pattern.MatchesWord(a, w, form.word, form.tag, form.has_digit)) return false;
  }
  phrase_limit = pos;
  return true;
}

void TChunkSearch::HandleMarker(std::int32_t marker, TSearchCounts& counts,
                                const TOnUnitEnd& on_unit_end) {
  // A chunk has end markers of a kind when its count of them is not 0;
  // then the start markers of that kind end nothing.
  auto has = [&](std::int32_t mk) { return fMarkersFound[static_cast<std::size_t>(mk - 14)] != 0; };
  switch (marker) {
    case 14:
      // Sentences inside a heading are not counted, but the boundary still moves, so the heading's
      // words do not join the next sentence.
      if (!has(15) && !counts.heading_open) RecordUnit(kUnitSentence, counts, on_unit_end);
      // Needed when RecordUnit was skipped; otherwise it already holds this value.
      counts.boundary[kUnitSentence] = counts.words;
      break;
    case 15:
      if (!counts.heading_open) RecordUnit(kUnitSentence, counts, on_unit_end);
      counts.boundary[kUnitSentence] = counts.words;
      break;
    case 16:
      // A start marker closes the previous unit only when the chunk has no end markers of that
      // kind to do it.
      if (!has(17)) RecordUnit(kUnitParagraph, counts, on_unit_end);
      counts.boundary[kUnitParagraph] = counts.words;
      break;
    case 17:
      RecordUnit(kUnitParagraph, counts, on_unit_end);
      break;
    case 18:
      if (!has(19)) RecordUnit(kUnitHeading, counts, on_unit_end);
      counts.heading_open = true;
      counts.boundary[kUnitHeading] = counts.words;
      break;
    case 19:
      RecordUnit(kUnitHeading, counts, on_unit_end);
      counts.heading_open = false;
      break;
    case 20:
      if (!has(21)) RecordUnit(kUnitSection, counts, on_unit_end);
      counts.boundary[kUnitSection] = counts.words;
      break;
    case 21:
      RecordUnit(kUnitSection, counts, on_unit_end);
      break;
    default:
      break;
  }
}

void TChunkSearch::RecordUnit(TSearchUnit unit, TSearchCounts& counts,
                              const TOnUnitEnd& on_unit_end) {
  // Example: words at 57 with the boundary at 50 make a unit of 7 words.
  const std::int32_t length = counts.words - counts.boundary[unit];
  counts.boundary[unit] = counts.words;
  // Two boundaries with no word between them make no unit.
  if (length <= 0) return;
  ++counts.ended[unit];
  // The callback gets the unit's 1-based ordinal and its length in words.
  if (on_unit_end) on_unit_end(unit, counts.ended[unit], length);
}

void TChunkSearch::EndText(TSearchCounts& counts, const TOnUnitEnd& on_unit_end) {
  // A heading left open is not closed at a text's end.
  RecordUnit(kUnitSentence, counts, on_unit_end);
  RecordUnit(kUnitParagraph, counts, on_unit_end);
  RecordUnit(kUnitSection, counts, on_unit_end);
}

}  // namespace tx
