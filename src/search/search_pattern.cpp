/*
 * Compiles typed search words into alternatives of phrase words, each holding a folded word, an
 * optional tag and quick-reject data, and matches a text's word forms against them. Matching runs
 * MatchesWord, then WordMatches, then TextMatches, then GlobMatches, which upper-cases the text's
 * code units on the fly so that only the pattern is folded ahead of time. Compile also builds a
 * shared bitset of the code units that may begin a plain-word match, using the inverse case maps
 * that UnitsFoldingTo builds once.
 */
#include "search/search_pattern.h"

#include <algorithm>
#include <span>

#include "texts/text_case.h"

namespace tx {
namespace {

// Any code unit up to and including space, control characters among them, separates the words of a
// typed search word.
bool IsGap(char16_t c) { return c <= u' '; }

bool HasWildcards(std::u16string_view s) {
  return s.find_first_of(u"*?") != std::u16string_view::npos;
}

// The code unit(s) of the character at text[i], upper-cased as the word
// list upper-cases a chunk; returns how many units the character takes.
std::size_t FoldedAt(std::u16string_view text, std::size_t i, bool fold, bool turkic,
                     char16_t out[2]) {
  const char16_t c = text[i];
  // A high surrogate followed by a low one is folded as a pair by CapitaliseUtf16, with its
  // argument chosen by turkic, because the whole character is needed to upper-case it.
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    out[0] = c;
    out[1] = text[i + 1];
    if (fold) CapitaliseUtf16(std::span<char16_t>(out, 2), turkic ? 0x1F : 0x09);
    return 2;
  }
  // A lone surrogate or any other unit folds alone through SimpleUpper.
  out[0] = fold ? SimpleUpper(c, turkic) : c;
  return 1;
}

// A lone surrogate counts as one unit, just as in FoldedAt.
std::size_t CharLength(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  return (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF)
             ? 2
             : 1;
}

// The code units whose upper case is `upper` (built once per case map).
const std::vector<char16_t>& UnitsFoldingTo(char16_t upper, bool turkic) {
  // Builds one list per code unit, holding every unit whose SimpleUpper is that unit: 65536 lists
  // in all.
  static const auto build = [](bool t) {
    std::vector<std::vector<char16_t>> inverse(0x10000);
    for (std::uint32_t u = 0; u < 0x10000; ++u)
      inverse[SimpleUpper(static_cast<char16_t>(u), t)].push_back(static_cast<char16_t>(u));
    return inverse;
  };
  // Function-local statics build each map on first use only, and only for the case maps actually
  // asked for.
  if (turkic) {
    static const std::vector<std::vector<char16_t>> dotted = build(true);
    return dotted[upper];
  }
  static const std::vector<std::vector<char16_t>> plain = build(false);
  return plain[upper];
}

}  // namespace

bool GlobMatches(std::u16string_view pattern, std::u16string_view text, bool fold, bool turkic) {
  const std::size_t m = pattern.size();
  const std::size_t n = text.size();
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::u16string_view::npos;
  std::size_t mark = 0;
  // One backtracking point (the last '*'): linear in practice, at most
  // m * n steps.
  while (t < n) {
    if (p < m && pattern[p] == u'*') {
      star = p++;
      mark = t;
      continue;
    }
    if (p < m && pattern[p] == u'?') {
      ++p;
      t += CharLength(text, t);
      continue;
    }
    if (p < m) {
      char16_t units[2];
      const std::size_t k = FoldedAt(text, t, fold, turkic, units);
      // The text's folded units must equal the pattern's units, which are already folded; a
      // surrogate pair must match both units.
      if (p + k <= m && pattern[p] == units[0] && (k == 1 || pattern[p + 1] == units[1])) {
        p += k;
        t += k;
        continue;
      }
    }
    // Without an earlier '*' a mismatch is final. For example, "CO*R" against "colour": after "CO"
    // the star retries 'R' against "lour", "our", "ur" and finally "r", which matches.
    if (star == std::u16string_view::npos) return false;
    // Retries the last star, letting it swallow one more character of text.
    p = star + 1;
    mark += CharLength(text, mark);
    t = mark;
  }
  while (p < m && pattern[p] == u'*') ++p;
  // Trailing stars match nothing, so "AB*" matches "AB".
  return p == m;
}

TSearchPattern TSearchPattern::Compile(std::u16string_view typed, const TSearchTokenRules& rules,
                                       std::uint32_t lcid, bool case_sensitive) {
  TSearchPattern out;
  out.fCaseSensitive = case_sensitive;
  out.fTurkic = IsTurkicLanguage(lcid);
  out.fTagTreatment = rules.tag_treatment;
  // The pattern is folded with the language's CapitaliseUtf16, while the text is folded later in
  // GlobMatches.
  auto fold = [&](std::u16string s) {
    if (!case_sensitive) CapitaliseUtf16(std::span<char16_t>(s.data(), s.size()), lcid);
    return s;
  };

  std::size_t start = 0;
  // The `<=` turns a trailing '/' or an empty typed word into an empty alternative, which is
  // dropped below; an empty typed word therefore leaves no alternatives.
  while (start <= typed.size()) {
    std::size_t slash = typed.find(u'/', start);
    if (slash == std::u16string_view::npos) slash = typed.size();
    const std::u16string_view alternative = typed.substr(start, slash - start);
    std::vector<TSearchPatternWord> words;
    std::size_t i = 0;
    while (i < alternative.size()) {
      while (i < alternative.size() && IsGap(alternative[i])) ++i;
      std::size_t j = i;
      while (j < alternative.size() && !IsGap(alternative[j])) ++j;
      if (j == i) break;
      std::u16string_view w = alternative.substr(i, j - i);
      i = j;
      TSearchPatternWord pw;
      std::u16string_view tag;
      // "<NN>DOG" gives tag "<NN>" and word "DOG". "<NN>" gives an empty word, which is a tag
      // alone. A '<' with no '>' leaves the whole token as the word.
      if (w.front() == u'<') {
        const std::size_t close = w.find(u'>');
        if (close != std::u16string_view::npos) {
          tag = w.substr(0, close + 1);
          w = w.substr(close + 1);
        }
      } else if (const std::size_t open = w.find(u'<');
                 open != std::u16string_view::npos && w.back() == u'>') {
        // "DOG<NN>" gives spelled "DOG<NN>", tag "<NN>" and word "DOG". This applies only when the
        // token ends in '>'.
        pw.spelled = fold(std::u16string(w));
        tag = w.substr(open);
        w = w.substr(0, open);
      }
      pw.any_number = w == u"#";
      out.fNeedsDigits = out.fNeedsDigits || pw.any_number;
      pw.word = fold(std::u16string(w));
      pw.tag = fold(std::u16string(tag));
      pw.word_has_wildcards = HasWildcards(pw.word);
      // Counts every unit that is not '*', with each '?' as one; "CO*R" gives 3.
      pw.min_units = static_cast<std::size_t>(
          std::count_if(pw.word.begin(), pw.word.end(), [](char16_t c) { return c != u'*'; }));
      // "*ING" gives the literal end "ING". "A*?B" gives none because of its '?'.
      if (const std::size_t star = pw.word.rfind(u'*'); star != std::u16string::npos) {
        const std::u16string_view end = std::u16string_view(pw.word).substr(star + 1);
        if (std::none_of(end.begin(), end.end(),
                         [](char16_t c) { return c == u'?' || (c >= 0xD800 && c <= 0xDFFF); }))
          pw.literal_end.assign(end);
      }
      pw.tag_has_wildcards = HasWildcards(pw.tag);
      words.push_back(std::move(pw));
    }
    if (!words.empty()) {
      out.fMaxPhraseWords = std::max(out.fMaxPhraseWords, words.size());
      out.fAlternatives.push_back(std::move(words));
    }
    start = slash + 1;
  }

  // The first code units of plain words (no markup, so no tag) that may
  // begin a match.
  auto first = std::make_shared<std::bitset<0x10000>>();
  for (const auto& words : out.fAlternatives) {
    const TSearchPatternWord& pw = words.front();
    if (!pw.tag.empty() || pw.word.empty()) continue;  // needs a tag: never a plain word
    const char16_t lead = pw.word.front();
    // A wildcard, number or surrogate lead can match a word starting with any unit, so every bit
    // is set and the loop stops.
    if (pw.any_number || lead == u'*' || lead == u'?' || lead == u'#' ||
        (lead >= 0xD800 && lead <= 0xDFFF)) {
      first->set();
      break;
    }
    if (case_sensitive) {
      first->set(lead);
      continue;
    }
    // Sets every unit that upper-cases to the lead, such as both cases of a letter.
    for (char16_t u : UnitsFoldingTo(lead, out.fTurkic)) first->set(u);
  }
  // A pattern with no alternatives sets no bits, so MayStartPlainWord is false for every unit.
  out.fFirstUnits = std::move(first);
  return out;
}

bool TSearchPattern::TextMatches(std::u16string_view pattern, bool wildcards,
                                 std::u16string_view text) const {
  // Without wildcards each pattern unit consumes exactly one text unit in GlobMatches, so the
  // lengths must be equal.
  if (!wildcards && pattern.size() != text.size()) return false;
  return GlobMatches(pattern, text, !fCaseSensitive, fTurkic);
}

bool TSearchPattern::MatchesWord(std::size_t a, std::size_t w, std::u16string_view word,
                                 std::u16string_view tag, bool has_digit) const {
  const TSearchPatternWord& pw = fAlternatives[a][w];
  // The text's tag is compared when it has one. Without one, a match needs tag treatment 3 and a
  // "<...>" word, which is then compared as the tag.
  if (pw.word.empty()) {  // a tag alone
    if (!tag.empty()) return TextMatches(pw.tag, pw.tag_has_wildcards, tag);
    return fTagTreatment == 3 && !word.empty() && word.front() == u'<' &&
           TextMatches(pw.tag, pw.tag_has_wildcards, word);
  }
  // When the text's tag is missing, the whole "DOG<NN>" form is globbed against the word; when the
  // tag is present but different, the match fails.
  if (!pw.tag.empty() && (tag.empty() || !TextMatches(pw.tag, pw.tag_has_wildcards, tag)))
    return tag.empty() && !pw.spelled.empty() && TextMatches(pw.spelled, true, word);
  // '#' matches any word the caller flags as having a digit.
  if (pw.any_number) return has_digit;
  return WordMatches(pw, word);
}

bool TSearchPattern::WordMatches(const TSearchPatternWord& pw, std::u16string_view word) const {
  // min_units is at least literal_end's length, so the substr below stays inside the word.
  if (word.size() < pw.min_units) return false;
  if (!pw.literal_end.empty()) {
    // Most words fail on their last letters: those first.
    const std::u16string_view end = word.substr(word.size() - pw.literal_end.size());
    for (std::size_t k = 0; k < end.size(); ++k) {
      const char16_t c = end[k];
      if (c >= 0xD800 && c <= 0xDFFF) break;  // left to the full match
      // Folds with the same SimpleUpper that GlobMatches uses, so this quick test never rejects a
      // word that the full match would accept.
      if ((fCaseSensitive ? c : SimpleUpper(c, fTurkic)) != pw.literal_end[k]) return false;
    }
  }
  return TextMatches(pw.word, pw.word_has_wildcards, word);
}

bool TSearchPattern::MatchesWordIgnoringTag(std::size_t a, std::size_t w, std::u16string_view word,
                                            bool has_digit) const {
  const TSearchPatternWord& pw = fAlternatives[a][w];
  // A tag alone has no word to match once tags are ignored.
  if (pw.word.empty()) return false;
  if (pw.any_number) return has_digit;
  return WordMatches(pw, word);
}

}  // namespace tx
