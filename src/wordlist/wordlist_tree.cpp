#include "wordlist/wordlist_tree.h"

#include <algorithm>

#include "texts/character_classes.h"

namespace tx {

namespace {

constexpr std::uint16_t kWordBits = kC1Alpha | kC1Digit;

// A word starts at a letter, a digit or a character of a kept tag.
inline bool StartsWord(std::uint16_t c) {
  return c < kClassMarkup ? (c & kWordBits) != 0 : (c > kClassMarkup && c < kClassMarker);
}
// ...and goes on over those and over blanked markup (not counted).
inline bool ContinuesWord(std::uint16_t c) {
  return c < kClassMarkup ? (c & kWordBits) != 0 : c < kClassMarker;
}

// The seed words, inserted before any text in this order.
constexpr std::u16string_view kSeedWords[] = {u"M_8z",      u"F_8z", u"S_8z", u"C_8z",      u"U_8z",
                                              u"\u00C0_8z", u"}_8z", u"P_8z", u"\u00E0_8z", u"J_8z",
                                              u"T_8z",      u"m_8z", u"f_8z", u"s_8z",      u"c_8z",
                                              u"u_8z",      u"p_8z", u"j_8z", u"t_8z"};

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 2147483647));
}

}  // namespace

TWordlistTree::TWordlistTree(TWordlistRules rules, std::vector<std::int64_t> byte_divisions,
                             TOne_text_stats_rec& overall, TTextStatsAccumulator& overall_spreads)
    : fRules(std::move(rules)),
      fByteDivisions(std::move(byte_divisions)),
      fDivisions(
          std::min(fByteDivisions.size(), static_cast<std::size_t>(kMaxDispersionDivisions))),
      fOverall(overall),
      fOverallSpreads(overall_spreads),
      fTypes(fDivisions) {
  // A maximum below 2 would cut words to nothing (or less).
  fRules.max_word_length = std::max(fRules.max_word_length, 2);
  fByteDivisions.resize(fDivisions);
}

void TWordlistTree::SeedWords() {
  for (std::u16string_view seed : kSeedWords) {
    bool inserted = false;
    fTypes.FindOrAdd(seed, seed, inserted);
  }
}

void TWordlistTree::StartFileCounts(std::int32_t text_number) {
  fTempStats = TOne_text_stats_rec{};
  fTextSpreads.Clear();
  fClear = TWLTree_rec{};
  fClear.file_number = text_number;
  fClear.old_run_ws_atFileStart = fRunningWords;
  fClear.run_ws_atTokenStart = fRunningWords;
}

bool TWordlistTree::Processed_Buffer(std::span<char16_t> text,
                                     std::span<const std::uint16_t> classes, std::int64_t byte_pos,
                                     std::int32_t bytes_per_char,
                                     const TextMarkerCounts& markers_found) {
  const std::size_t n = std::min(text.size(), classes.size());
  const std::uint16_t* cls = classes.data();
  const std::int64_t base = fFileBytesDone + byte_pos;
  std::size_t i = 0;
  while (i < n) {
    const std::uint16_t c = cls[i];
    if (StartsWord(c)) {
      const std::size_t start = i++;
      // The classes of the token OR-ed together: without markup bits the
      // token is plain letters and digits, and needs no second look.
      // The type's hash is built on the way (word_type_table.h).
      std::uint16_t seen = c;
      std::uint64_t hash = HashStep(kWordHashSeed, text[start]);
      while (i < n && ContinuesWord(cls[i])) {
        seen = static_cast<std::uint16_t>(seen | cls[i]);
        hash = HashStep(hash, text[i]);
        ++i;
      }
      const std::int64_t position = base + static_cast<std::int64_t>(start) * bytes_per_char;
      if (seen < kClassMarkup) {
        HandleToken(std::u16string_view(text.data() + start, i - start),
                    static_cast<std::int32_t>(i - start), (seen & kC1Digit) != 0, position, &hash);
      } else {
        HandleMarkedToken(text, classes, start, i, position);
      }
      continue;
    }
    if (c > kClassMarker) HandleMarker(c - kClassMarker, markers_found);
    ++i;
  }
  return true;
}

void TWordlistTree::HandleMarkedToken(std::span<char16_t> text,
                                      std::span<const std::uint16_t> classes, std::size_t start,
                                      std::size_t end, std::int64_t position) {
  // A token made of kept-tag characters alone (a tag before punctuation,
  // say) holds no word: it is not a running word, unless the tags
  // themselves are the words.
  bool tag_only = fRules.tag_treatment != kTagTreatmentTagsAsWords;
  for (std::size_t k = start; k < end && tag_only; ++k)
    tag_only = classes[k] > kClassMarkup && classes[k] < kClassMarker;
  if (tag_only) return;
  // The word's text runs to the first blanked markup character; its length
  // counts every character of the token but blanked markup.
  std::size_t word_end = end;
  std::int32_t length = 0;
  bool has_digit = false;
  for (std::size_t k = start; k < end; ++k) {
    const std::uint16_t c = classes[k];
    if (c == kClassMarkup) {
      if (word_end == end) word_end = k;
      continue;
    }
    ++length;
    has_digit = has_digit || (c < kClassMarkup && (c & kC1Digit) != 0);
  }
  HandleToken(std::u16string_view(text.data() + start, word_end - start), length, has_digit,
              position, nullptr);
}

void TWordlistTree::HandleToken(std::u16string_view word, std::int32_t length, bool has_digit,
                                std::int64_t position, const std::uint64_t* word_hash_steps) {
  const std::u16string_view scanned = word;
  ++fRunningWords;
  if (fRules.is_stop_word && fRules.is_stop_word(word)) return;
  if (++fClear.token_counter >= fRules.type_token_basis && fRules.type_token_basis > 0)
    CloseTypeTokenSegment();

  const bool is_number = has_digit && !fRules.numbers_included;
  if (is_number) {
    word = u"#";
    ++fClear.numbers_removed_count;
  } else if (length > fRules.max_word_length && !fRules.exact_word_length) {
    const auto keep = static_cast<std::size_t>(fRules.max_word_length - 1);
    fScratch.assign(word.substr(0, keep));
    fScratch.push_back(u'+');
    word = fScratch;
    length = fRules.max_word_length;
  }
  if (length < fRules.min_word_length) {
    --fRunningWords;
    return;
  }
  if (!is_number) ++fClear.wd_contagems[0];
  if (length >= 1 && length <= kStatsMaxWordLength)
    ++fTempStats.word_lengths[static_cast<std::size_t>(length)];

  std::u16string_view tag;
  if (fRules.texts_have_tags && !is_number) {
    const std::size_t open = word.find(u'<');
    if (open == 0) {
      const std::size_t close = word.find(u'>');
      if (close != std::u16string_view::npos) {
        tag = word.substr(0, close + 1);
        word = word.substr(close + 1);
        fHasAffixes = true;
      }
    } else if (open != std::u16string_view::npos) {
      tag = word.substr(open);
      word = word.substr(0, open);
      fHasAffixes = true;
    }
  }
  if (fRules.no_untagged_words && tag.empty()) return;
  if (fRules.tag_treatment == kTagTreatmentTagsAsWords && !tag.empty()) {
    word = tag;
    tag = {};
  }
  if (word.empty()) return;
  // The scanned hash serves while the word is still the scanned token.
  const bool as_scanned = word_hash_steps != nullptr && tag.empty() &&
                          word.data() == scanned.data() && word.size() == scanned.size();
  const std::uint64_t hash = as_scanned ? HashFinish(*word_hash_steps) : WordTypeHash(word, tag);
  AddTokenToTree(word, tag, position, hash);
}

void TWordlistTree::AddTokenToTree(std::u16string_view word, std::u16string_view tag,
                                   std::int64_t position, std::uint64_t hash) {
  const std::uint8_t division = CorrectDivision(position);
  fClear.division_num = division;
  bool inserted = false;
  const std::int32_t type = fTypes.FindOrAdd(hash, word, tag, inserted);
  ++fClear.valid_type_token_ratio_types;
  TWordTypeCounts& c = fTypes.Counts(type);
  if (division != kNoDivision) ++fTypes.DivisionCounts(type)[division];
  ++c.f;
  if (c.file_number < fClear.file_number) {
    // New in this text (a new type too: its counts started at zero).
    c.file_number = fClear.file_number;
    ++c.n_files;
    ++fClear.this_files_entries;
  } else if (!inserted && c.run_w > fClear.run_ws_atTokenStart) {
    // Already met in this type/token segment.
    --fClear.valid_type_token_ratio_types;
  }
  c.run_w = fRunningWords;
}

std::uint8_t TWordlistTree::CorrectDivision(std::int64_t position) {
  if (fDivisions == 0 || position < 0) return kNoDivision;
  // Positions mostly grow; restart the search only when one goes back.
  if (fDivisionCursor > 0 && position < fByteDivisions[fDivisionCursor - 1]) fDivisionCursor = 0;
  while (fDivisionCursor < fDivisions && position >= fByteDivisions[fDivisionCursor])
    ++fDivisionCursor;
  return fDivisionCursor < fDivisions ? static_cast<std::uint8_t>(fDivisionCursor) : kNoDivision;
}

void TWordlistTree::HandleMarker(std::int32_t marker, const TextMarkerCounts& markers_found) {
  // The chunk has end markers of a kind when its count of them is not 0.
  auto has = [&](std::int32_t m) { return markers_found[static_cast<std::size_t>(m - 14)] != 0; };
  switch (marker) {
    case 14:
      if (!has(15) && !fClear.heading_open) RecordUnitLength(TTextUnit::kSentence);
      fClear.wd_contagems[1] = fClear.wd_contagems[0];
      break;
    case 15:
      if (!fClear.heading_open) RecordUnitLength(TTextUnit::kSentence);
      fClear.wd_contagems[1] = fClear.wd_contagems[0];
      break;
    case 16:
      if (!has(17)) RecordUnitLength(TTextUnit::kParagraph);
      fClear.wd_contagems[2] = fClear.wd_contagems[0];
      break;
    case 17:
      RecordUnitLength(TTextUnit::kParagraph);
      fClear.wd_contagems[2] = fClear.wd_contagems[0];
      break;
    case 18:
      if (!has(19)) RecordUnitLength(TTextUnit::kHeading);
      fClear.heading_open = true;
      fClear.wd_contagems[3] = fClear.wd_contagems[0];
      break;
    case 19:
      RecordUnitLength(TTextUnit::kHeading);
      fClear.heading_open = false;
      fClear.wd_contagems[3] = fClear.wd_contagems[0];
      break;
    case 20:
      if (!has(21)) RecordUnitLength(TTextUnit::kSection);
      fClear.wd_contagems[4] = fClear.wd_contagems[0];
      break;
    case 21:
      RecordUnitLength(TTextUnit::kSection);
      fClear.wd_contagems[4] = fClear.wd_contagems[0];
      break;
    default:
      break;
  }
}

void TWordlistTree::RecordUnitLength(TTextUnit unit) {
  const auto boundary = static_cast<std::size_t>(unit) + 1;
  const std::int32_t words = fClear.wd_contagems[0] - fClear.wd_contagems[boundary];
  fTextSpreads.RecordUnitLength(unit, words);
  fOverallSpreads.RecordUnitLength(unit, words);
  fClear.wd_contagems[boundary] = fClear.wd_contagems[0];
}

void TWordlistTree::CloseTypeTokenSegment() {
  fTextSpreads.CloseTypeTokenSegment(fClear.valid_type_token_ratio_types);
  fOverallSpreads.CloseTypeTokenSegment(fClear.valid_type_token_ratio_types);
  fClear.token_counter = 0;
  fClear.valid_type_token_ratio_types = 0;
  fClear.run_ws_atTokenStart = fRunningWords;
}

void TWordlistTree::EndFileCounts(std::int64_t text_bytes, TOne_text_stats_rec& text_stats) {
  // The words since the last boundary make one more sentence, paragraph and
  // section; an open heading is not closed.
  RecordUnitLength(TTextUnit::kSentence);
  RecordUnitLength(TTextUnit::kParagraph);
  RecordUnitLength(TTextUnit::kSection);

  TOne_text_stats_rec& t = fTempStats;
  t.textsize = Saturated(text_bytes);
  t.tokens_used = fClear.wd_contagems[0];
  t.tokens = Saturated(fRunningWords - fClear.old_run_ws_atFileStart);
  t.types = fClear.this_files_entries;
  t.numbers_removed = fClear.numbers_removed_count;
  t.standardised_ttr_basis = fRules.type_token_basis;
  fTextSpreads.StoreInto(t);

  fFileBytesDone += std::max<std::int64_t>(text_bytes, 0);
  fOverall.textsize = Saturated(static_cast<std::int64_t>(fOverall.textsize) + t.textsize);
  fOverall.tokens = Saturated(static_cast<std::int64_t>(fOverall.tokens) + t.tokens);
  fOverall.numbers_removed += t.numbers_removed;
  fOverall.standardised_ttr_basis = fRules.type_token_basis;
  for (std::size_t l = 1; l < kStatsWordLengths; ++l) fOverall.word_lengths[l] += t.word_lengths[l];
  fOverallSpreads.StoreInto(fOverall);
  text_stats = t;
}

void TWordlistTree::Traverse(const std::function<void(const TWordlistTreeType&)>& visit) const {
  for (const std::int32_t type : fTypes.OrderedTypes()) {
    const TWordTypeCounts& c = fTypes.Counts(type);
    TWordlistTreeType t;
    t.w = fTypes.Word(type);
    t.prefixo_or_tag = fTypes.Tag(type);
    t.f = c.f;
    t.n_files = c.n_files;
    t.division_freqs = std::span<const std::int32_t>(fTypes.DivisionCounts(type), fDivisions);
    visit(t);
  }
}

void TWordlistTree::Clear() {
  fTypes.Clear();
  fClear = TWLTree_rec{};
  fHasAffixes = false;
}

std::size_t TWordlistTree::MemoryBytes() const { return fTypes.MemoryBytes(); }

}  // namespace tx
