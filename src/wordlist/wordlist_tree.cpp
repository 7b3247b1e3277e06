#include "wordlist/wordlist_tree.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "texts/character_classes.h"
#include "texts/token_form.h"
#include "texts/token_masks.h"

namespace tx {

namespace {

// Upper-cases the ASCII letters of `length` units at `p` in place, as
// CapitaliseUtf16 does for a text that is all ASCII (and not Turkic).
inline void UpperCaseAscii(char16_t* p, std::size_t length) {
  for (std::size_t k = 0; k < length; ++k)
    p[k] = static_cast<char16_t>(p[k] - (static_cast<char16_t>(p[k] - u'a') < 26 ? 32 : 0));
}

#if defined(__SSE2__)
// The eight units at `p` upper-cased (ASCII letters) and stored back.
inline __m128i UpperCaseAscii8(char16_t* p) {
  __m128i* at = reinterpret_cast<__m128i*>(p);
  const __m128i v = _mm_loadu_si128(at);
  const __m128i lower = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(u'a' - 1)),
                                      _mm_cmplt_epi16(v, _mm_set1_epi16(u'z' + 1)));
  const __m128i upper = _mm_sub_epi16(v, _mm_and_si128(lower, _mm_set1_epi16(32)));
  _mm_storeu_si128(at, upper);
  return upper;
}
#endif

// UpperCaseAscii for a token of which `readable` units (at least `length`)
// can be read and written: eight units at a time where eight can be, which
// may upper-case units past the token too. That changes nothing a token
// reads: what follows is another token, upper-cased anyway (upper-casing
// ASCII twice is upper-casing it once), or text no token holds.
inline void UpperCaseAsciiToken(char16_t* p, std::size_t length, std::size_t readable) {
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k < length && readable - k >= 8; k += 8) UpperCaseAscii8(p + k);
#endif
  if (k < length) UpperCaseAscii(p + k, length - k);
}

// WordKeyOf after upper-casing the word's ASCII letters in place (the
// units are ASCII; see UpperCaseAsciiToken), from the same loads.
inline TWordKey UpperCasedWordKeyOf(char16_t* word, std::size_t length, std::size_t readable) {
#if defined(__SSE2__)
  if (readable >= 8) {
    // The eight units at p, upper-cased and stored back, as a key block of
    // `units` units.
    auto block_at = [](char16_t* p, std::size_t units) {
      const __m128i upper = UpperCaseAscii8(p);
      TKeyBlock block;
      block.a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(upper));
      block.b = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(upper, upper)));
      return MaskedKeyBlock(block, units < 8 ? units : 8);
    };
    TWordKey key;
    key.lead = block_at(word, length);
    std::uint64_t h = key_hash::Step(key_hash::Seed(length, 0), key.lead);
    for (std::size_t k = 8; k < length; k += 8) {
      TKeyBlock block;
      if (readable - k >= 8) {
        block = block_at(word + k, length - k);
      } else {
        UpperCaseAscii(word + k, length - k);
        block = LoadKeyBlock(word + k, length - k, readable - k);
      }
      if (k == 8) key.lead2 = block.a;
      h = key_hash::Step(h, block);
    }
    key.hash = h;
    return key;
  }
#endif
  UpperCaseAscii(word, length);
  return WordKeyOf(word, length, readable);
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
  fEvents.resize(kPieceChars + 1);
  fKeys.resize(kPieceChars + 1);
  // Without a stop list and without tags, the rules that remain depend on
  // a token's length and digits alone, which the scan knows: lengths from
  // fPlainMinLength to fPlainMinLength + fPlainLengthSpan take the short
  // path (none, when the rules need every token).
  if (!fRules.is_stop_word && !fRules.texts_have_tags && !fRules.no_untagged_words) {
    fPlainMinLength = static_cast<std::size_t>(std::max(fRules.min_word_length, 1));
    const std::size_t max_length =
        fRules.exact_word_length ? SIZE_MAX / 2 : static_cast<std::size_t>(fRules.max_word_length);
    fPlainLengthSpan = max_length >= fPlainMinLength ? max_length - fPlainMinLength : 0;
    if (max_length < fPlainMinLength) fPlainMinLength = SIZE_MAX / 2;
  }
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
                                     const TextMarkerCounts& markers_found, bool upper_case_ascii) {
  // Positions are kept in 32 bits; a chunk is far shorter.
  const std::size_t n = std::min({text.size(), classes.size(), std::size_t{0xFFFFFFF0}});
  fText = text.first(n);
  fClasses = classes.first(n);
  fMarkersFound = &markers_found;
  fChunkBase = fFileBytesDone + byte_pos;
  fBytesPerChar = bytes_per_char;
  fNextDivisionStart = 0;
  TOpenToken open;
  for (std::size_t start = 0; start < n; start += kPieceChars) {
    const std::size_t limit = std::min(n, start + kPieceChars);
    // Digits matter only when numbers are left out of the list.
    std::size_t count = 0;
    if (upper_case_ascii) {
      count = fRules.numbers_included ? ScanPiece<false, true>(start, limit, open)
                                      : ScanPiece<true, true>(start, limit, open);
    } else {
      count = fRules.numbers_included ? ScanPiece<false, false>(start, limit, open)
                                      : ScanPiece<true, false>(start, limit, open);
    }
    HandleEvents(count);
  }
  fText = {};
  fClasses = {};
  fMarkersFound = nullptr;
  return true;
}

// Tokens run over letters and digits, kept tags' characters and blanked
// markup, and start at any of them but blanked markup; the first character
// of a text marker (class above kClassMarker) is an event of its own.
// Each block of 64 characters is read as bit masks. A block whose only
// markup is marker starts (or none) has its tokens found from the edges of
// its word mask, two bit scans each; a block with other markup goes
// through the masks event by event.
template <bool kDigits, bool kUpperCase>
std::size_t TWordlistTree::ScanPiece(std::size_t piece_start, std::size_t piece_limit,
                                     TOpenToken& open) {
  const std::size_t n = fText.size();
  const std::uint16_t* cls = fClasses.data();
  char16_t* const text = fText.data();
  const std::size_t plain_min = fPlainMinLength;
  const std::size_t plain_span = fPlainLengthSpan;
  TEvent* const events_out = fEvents.data();
  TWordKey* const keys = fKeys.data();
  std::size_t count = 0;
  auto add_marker = [&](std::size_t position) {
    TEvent& e = events_out[count++];
    e.start = static_cast<std::uint32_t>(position);
    e.kind = kEventMarker;
  };
  auto add_token = [&](std::size_t start, std::size_t limit, bool markup, bool digit) {
    TEvent& e = events_out[count++];
    e.start = static_cast<std::uint32_t>(start);
    e.limit = static_cast<std::uint32_t>(limit);
    // The short path: no rule can change or drop the token (its length is
    // within the limits, and it holds no digit when numbers are left out).
    const std::size_t length = limit - start;
    const bool plain = length - plain_min <= plain_span && !markup && !digit;
    e.kind = plain ? kEventPlain : markup ? kEventMarked : digit ? kEventDigits : kEventToken;
    if (plain) {
      // Its key now (its text was fetched two blocks ago), and its slot.
      keys[count - 1] = kUpperCase ? UpperCasedWordKeyOf(text + start, length, n - start)
                                   : WordKeyOf(text + start, length, n - start);
      fTypes.PrefetchSlot(keys[count - 1].hash);
    } else if (kUpperCase) {
      UpperCaseAsciiToken(text + start, length, n - start);
    }
  };

  bool in_token = open.open;
  std::size_t token_start = open.start;
  bool token_markup = open.markup;
  bool token_digit = open.digit;
  for (std::size_t base = piece_start; base < piece_limit; base += 64) {
    const BasicMasks m = n - base >= 64 ? BasicMasksOf64<kDigits>(cls + base)
                                        : BasicMasksOf<kDigits>(cls + base, n - base);
    // The text of the block after next, for the keys of its tokens.
    if (base + 192 <= n) {
      __builtin_prefetch(text + base + 128);
      __builtin_prefetch(text + base + 160);
    }
    const MarkupMasks mm = MarkupMasksOf(cls + base, m.markup);
    std::uint64_t markers = mm.markers;
    const std::uint64_t kept = mm.kept;        // kept tags' characters and blanked markup
    const std::uint64_t blanked = mm.blanked;  // blanked markup alone

    if (kept == 0) {
      // Word starts and ends from the word mask's edges: a start is a word
      // character after a non-word one, an end a non-word character after
      // a word one (bit -1 is the token running on, if any).
      const std::uint64_t w = m.word;
      const std::uint64_t before = (w << 1) | (in_token ? 1 : 0);
      std::uint64_t starts = w & ~before;
      std::uint64_t ends = ~w & before;
      if (in_token) {
        if (ends == 0) {
          if (kDigits) token_digit = token_digit || m.digit != 0;
          continue;
        }
        const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
        ends &= ends - 1;
        add_token(token_start, base + e, token_markup,
                  kDigits && (token_digit || (m.digit & BitRange(0, e)) != 0));
        in_token = false;
      }
      // The tokens before each marker, then the marker; then the rest.
      for (;;) {
        const std::uint64_t stop = markers & (~markers + 1);  // the first marker's bit, or 0
        std::uint64_t run = starts & (stop - 1);              // (all, without a marker)
        starts &= ~(stop - 1);
        while (run != 0) {
          const auto q = static_cast<unsigned>(__builtin_ctzll(run));
          run &= run - 1;
          if (ends == 0) {
            // The token runs on into the next block (so no marker follows).
            in_token = true;
            token_start = base + q;
            token_markup = false;
            token_digit = kDigits && (m.digit >> q) != 0;
            break;
          }
          const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
          ends &= ends - 1;
          add_token(base + q, base + e, false, kDigits && (m.digit & BitRange(q, e)) != 0);
        }
        if (stop == 0) break;
        add_marker(base + static_cast<unsigned>(__builtin_ctzll(stop)));
        markers &= markers - 1;
      }
      continue;
    }

    // Kept tags or blanked markup: event by event.
    const std::uint64_t word = m.word | kept;
    const std::uint64_t start = word & ~blanked;
    std::uint64_t events = start | markers;
    if (in_token) {
      const std::uint64_t ends = ~word;
      if (ends == 0) {
        token_markup = true;
        if (kDigits) token_digit = token_digit || m.digit != 0;
        continue;
      }
      const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
      const std::uint64_t range = BitRange(0, e);
      add_token(token_start, base + e, token_markup || (kept & range) != 0,
                kDigits && (token_digit || (m.digit & range) != 0));
      in_token = false;
      events &= ~range;
    }
    while (events != 0) {
      const auto q = static_cast<unsigned>(__builtin_ctzll(events));
      if (((markers >> q) & 1) != 0) {
        add_marker(base + q);
        events &= events - 1;
        continue;
      }
      const std::uint64_t from = ~std::uint64_t{0} << q;
      const std::uint64_t ends = ~word & from;
      if (ends == 0) {
        in_token = true;
        token_start = base + q;
        token_markup = (kept & from) != 0;
        token_digit = kDigits && (m.digit & from) != 0;
        break;
      }
      const auto e = static_cast<unsigned>(__builtin_ctzll(ends));
      const std::uint64_t range = BitRange(q, e);
      add_token(base + q, base + e, (kept & range) != 0, kDigits && (m.digit & range) != 0);
      events &= ~std::uint64_t{0} << e;
    }
  }
  if (in_token && piece_limit == n) {
    // The chunk ends inside a token.
    add_token(token_start, n, token_markup, token_digit);
    in_token = false;
  }
  open = TOpenToken{in_token, token_markup, token_digit, token_start};
  return count;
}

inline void TWordlistTree::CountToken(std::int32_t type, std::size_t start) {
  const std::uint8_t division = DivisionAt(start);
  fClear.division_num = division;
  ++fClear.valid_type_token_ratio_types;
  TWordTypeRecord& c = fTypes.Record(type);
  fTypes.CountInDivision(c, division);
  ++c.f;
  if (c.file_number < fClear.file_number) {
    // New in this text (a new type too: its counts started at zero).
    c.file_number = fClear.file_number;
    ++c.n_files;
    ++fClear.this_files_entries;
  } else if (c.run_w > fClear.run_ws_atTokenStart) {
    // Already met in this type/token segment (never so for a new type:
    // its run_w is 0, and a segment starts at running word 0 or later).
    --fClear.valid_type_token_ratio_types;
  }
  c.run_w = fRunningWords;
}

void TWordlistTree::HandleEvents(std::size_t count) {
  const TEvent* const events = fEvents.data();
  TWordKey* const keys = fKeys.data();
  const char16_t* const text = fText.data();
  // The records of the plain tokens, all fetched before the first is
  // counted (their keys were made and their slots fetched by the scan).
  for (std::size_t k = 0; k < count; ++k)
    if (events[k].kind == kEventPlain) fTypes.PrefetchRecord(keys[k].hash);
  // The counters a plain token changes are held in locals while plain
  // tokens follow one another, and written back before anything else that
  // reads or changes them runs.
  std::int64_t running = fRunningWords;
  std::int32_t token_counter = fClear.token_counter;
  std::int32_t valid = fClear.valid_type_token_ratio_types;
  std::int32_t words = fClear.wd_contagems[0];
  std::int32_t entries = fClear.this_files_entries;
  std::int64_t segment_start = fClear.run_ws_atTokenStart;
  const std::int32_t file_number = fClear.file_number;
  const std::int32_t basis = fRules.type_token_basis;
  auto save = [&] {
    fRunningWords = running;
    fClear.token_counter = token_counter;
    fClear.valid_type_token_ratio_types = valid;
    fClear.wd_contagems[0] = words;
    fClear.this_files_entries = entries;
  };
  auto load = [&] {
    running = fRunningWords;
    token_counter = fClear.token_counter;
    valid = fClear.valid_type_token_ratio_types;
    words = fClear.wd_contagems[0];
    entries = fClear.this_files_entries;
    segment_start = fClear.run_ws_atTokenStart;
  };
  for (std::size_t k = 0; k < count; ++k) {
    const TEvent& e = events[k];
    if (e.kind != kEventPlain) {
      save();
      HandleOtherEvent(e);
      load();
      continue;
    }
    // HandleToken's rules, those that apply to a plain token, and
    // CountToken.
    const std::uint32_t length = e.limit - e.start;
    ++running;
    if (++token_counter >= basis && basis > 0) {
      save();
      CloseTypeTokenSegment();
      load();
    }
    ++words;
    if (length <= static_cast<std::uint32_t>(kStatsMaxWordLength))
      ++fTempStats.word_lengths[length];
    TWordTypeRecord& c = fTypes.FindOrAddWord(keys[k], text + e.start, length);
    const std::uint8_t division = DivisionAt(e.start);
    fClear.division_num = division;
    ++valid;
    fTypes.CountInDivision(c, division);
    ++c.f;
    if (c.file_number < file_number) {
      c.file_number = file_number;
      ++c.n_files;
      ++entries;
    } else if (c.run_w > segment_start) {
      --valid;
    }
    c.run_w = running;
  }
  save();
}

void TWordlistTree::HandleOtherEvent(const TEvent& e) {
  const std::uint32_t length = e.limit - e.start;
  switch (e.kind) {
    case kEventToken:
    case kEventDigits:
      HandleToken(std::u16string_view(fText.data() + e.start, length),
                  static_cast<std::int32_t>(length), e.kind == kEventDigits, e.start);
      break;
    case kEventMarked:
      HandleMarkedToken(e.start, e.limit);
      break;
    default:
      HandleMarker(fClasses[e.start] - kClassMarker);
      break;
  }
}

void TWordlistTree::HandleMarkedToken(std::size_t start, std::size_t end) {
  // A token made of kept-tag characters alone holds no word: it is not a
  // running word, unless the tags themselves are the words.
  if (fRules.tag_treatment != kTagTreatmentTagsAsWords &&
      IsTagOnlyToken(fClasses.subspan(start, end - start)))
    return;
  // The word is its characters without the blanked markup; the tag of a
  // word/TAG text ends the word and is no part of it.
  bool has_digit = false;
  const std::u16string_view separated_tag =
      JoinMarkedToken(fText.data(), fClasses.data(), start, end, fJoined, has_digit);
  HandleToken(fJoined, static_cast<std::int32_t>(fJoined.size()), has_digit, start, separated_tag);
}

void TWordlistTree::HandleToken(std::u16string_view word, std::int32_t length, bool has_digit,
                                std::size_t start, std::u16string_view separated_tag) {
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
  if (fRules.texts_have_tags && !is_number) SplitTokenTag(word, tag, separated_tag, fTagScratch);
  if (fRules.no_untagged_words && tag.empty()) return;
  if (fRules.tag_treatment == kTagTreatmentWordsOnly) tag = {};
  if (!tag.empty()) fHasAffixes = true;
  if (fRules.tag_treatment == kTagTreatmentTagsAsWords && !tag.empty()) {
    word = tag;
    tag = {};
  }
  if (word.empty()) return;
  AddTokenToTree(word, tag, start);
}

void TWordlistTree::AddTokenToTree(std::u16string_view word, std::u16string_view tag,
                                   std::size_t start) {
  bool inserted = false;
  CountToken(fTypes.FindOrAdd(word, tag, inserted), start);
}

void TWordlistTree::FindDivision(std::size_t start) {
  const std::int64_t position = fChunkBase + static_cast<std::int64_t>(start) * fBytesPerChar;
  fDivision = CorrectDivision(position);
  if (fDivisions == 0 || (position >= 0 && fDivision == kNoDivision)) {
    // Past the last division (or none): so are the chunk's later characters.
    fNextDivisionStart = SIZE_MAX;
  } else if (position >= 0 && fBytesPerChar > 0) {
    // The division holds up to the first character at or past its upper
    // limit (the next division's lower one).
    const std::int64_t bytes_to_limit = fByteDivisions[fDivision] - fChunkBase;
    fNextDivisionStart =
        static_cast<std::size_t>((bytes_to_limit + fBytesPerChar - 1) / fBytesPerChar);
  } else {
    fNextDivisionStart = start + 1;  // no shortcut: looked up for each token
  }
}

std::uint8_t TWordlistTree::CorrectDivision(std::int64_t position) {
  if (fDivisions == 0 || position < 0) return kNoDivision;
  // Positions mostly grow; restart the search only when one goes back.
  if (fDivisionCursor > 0 && position < fByteDivisions[fDivisionCursor - 1]) fDivisionCursor = 0;
  while (fDivisionCursor < fDivisions && position >= fByteDivisions[fDivisionCursor])
    ++fDivisionCursor;
  return fDivisionCursor < fDivisions ? static_cast<std::uint8_t>(fDivisionCursor) : kNoDivision;
}

void TWordlistTree::HandleMarker(std::int32_t marker) {
  // The chunk has end markers of a kind when its count of them is not 0.
  const TextMarkerCounts& markers_found = *fMarkersFound;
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

void TWordlistTree::Traverse(const std::function<void(const TWordlistTreeType&)>& visit) {
  std::vector<std::int32_t> division_counts(fDivisions);
  fTypes.TraverseTypes([&](std::int32_t /*type*/, const TWordTypeRecord& c) {
    fTypes.DivisionCountsInto(c, division_counts);
    TWordlistTreeType t;
    t.w = fTypes.Word(c);
    t.prefixo_or_tag = fTypes.Tag(c);
    t.f = c.f;
    t.n_files = c.n_files;
    t.division_freqs = division_counts;
    visit(t);
  });
}

void TWordlistTree::Clear() {
  fTypes.Clear();
  fClear = TWLTree_rec{};
  fHasAffixes = false;
}

std::size_t TWordlistTree::MemoryBytes() const { return fTypes.MemoryBytes(); }

}  // namespace tx
