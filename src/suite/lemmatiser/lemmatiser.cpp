/*
 * Parses stop, match and lemma list texts and holds the results per tool for case-insensitive
 * lookup and for walks that call back once per item. ParseWordList and ParseLemmaList drop
 * comments and blank lines and keep the first of any items that are equal under FoldCase. For each
 * tool, TLemmatiser keeps one List per kind: the items in file order and an index from the folded
 * word or form to the item's position. Lookups fold the query the same way before searching the
 * index. The free functions at the end forward to the single process-wide instance.
 */
#include "suite/lemmatiser/lemmatiser.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <unordered_set>

#include "base/text_file.h"
#include "base/utf16.h"
#include "suite/corekit1/tools.h"

namespace tx {

namespace {

bool IsComment(std::u16string_view line) {
  // Lines are trimmed before this test, so "//" after leading spaces still marks a comment.
  return line.size() >= 2 && line[0] == u'/' && line[1] == u'/';
}

// The no-break space U+00A0 also separates, so words pasted with it still split.
bool IsSeparator(char16_t c) { return c == u'\t' || c == u',' || c == u' ' || c == u'\u00A0'; }

// Splits at any of the separators; empty pieces are dropped.
std::vector<std::u16string_view> SplitAt(std::u16string_view text, bool (*separator)(char16_t)) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  // i runs one past the end so that the last piece is flushed; "a,,b" gives "a" and "b".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separator(text[i])) {
      const std::u16string_view part = Trimmed(text.substr(start, i - start));
      if (!part.empty()) parts.push_back(part);
      start = i + 1;
    }
  }
  return parts;
}

bool IsComma(char16_t c) { return c == u','; }

// Tools 0 to 21 (kToolSlots is 22).
bool ValidTool(int tool) { return tool >= 0 && tool < kToolSlots; }

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
  // Full folding can lengthen a text ('ß' folds to "ss"), so the buffer starts 8 units longer than
  // the text. On overflow ICU reports the length needed, and the buffer is resized once for a
  // second try. Any other failure returns the text unfolded.
  std::u16string out(text.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                      static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<std::size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::u16string(text);
    out.resize(static_cast<std::size_t>(n));
    return out;
  }
  return std::u16string(text);
}

std::vector<std::u16string> ParseWordList(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::unordered_set<std::u16string> seen;
  for (const std::u16string& raw : SplitLines(text)) {
    const std::u16string_view line = Trimmed(raw);
    if (line.empty() || IsComment(line)) continue;
    // The first spelling wins: after "The", a later "the" is dropped.
    if (seen.insert(FoldCase(line)).second) words.emplace_back(line);
  }
  return words;
}

std::vector<TLemmaPair> ParseLemmaList(std::u16string_view text) {
  std::vector<TLemmaPair> pairs;
  std::unordered_set<std::u16string> seen;  // folded "form\0head"
  for (const std::u16string& raw : SplitLines(text)) {
    const std::u16string_view line = Trimmed(raw);
    if (line.empty() || IsComment(line)) continue;
    std::u16string_view head;
    std::vector<std::u16string_view> forms;
    // "be -> am, is, are" has a comma after the arrow, so forms split only at commas and may hold
    // spaces. "be -> am is" has none, so it splits at the separators. The head may be a phrase
    // such as "look up".
    const std::size_t arrow = line.find(u"->");
    if (arrow != std::u16string_view::npos) {
      head = Trimmed(line.substr(0, arrow));
      const std::u16string_view rest = line.substr(arrow + 2);
      forms = rest.find(u',') != std::u16string_view::npos ? SplitAt(rest, IsComma)
                                                           : SplitAt(rest, IsSeparator);
    } else {
      // Without an arrow, the first piece is the head: "be am is" gives head "be" with forms "am"
      // and "is". Here the head cannot be a phrase.
      std::vector<std::u16string_view> parts = SplitAt(line, IsSeparator);
      if (parts.empty()) continue;
      head = parts.front();
      forms.assign(parts.begin() + 1, parts.end());
    }
    // A line such as "-> am" has an empty head and is dropped.
    if (head.empty()) continue;
    const std::u16string folded_head = FoldCase(head);
    for (const std::u16string_view form : forms) {
      const std::u16string folded_form = FoldCase(form);
      // "be Be" adds no pair, because the form folds to the head.
      if (folded_form == folded_head) continue;
      // The key includes the head, so "saw" is kept under both "see" and "saw". The same pair
      // repeated is kept once, and '\0' keeps "ab"+"c" apart from "a"+"bc".
      if (!seen.insert(folded_form + u'\0' + folded_head).second) continue;
      pairs.push_back(TLemmaPair{std::u16string(form), std::u16string(head)});
    }
  }
  return pairs;
}

// ---- TLemmatiser ------------------------------------------------------------------------------

bool TLemmatiser::LoadList(int tool, TLinguisticListKind kind, std::u16string_view filename) {
  if (!ValidTool(tool)) return false;
  const std::optional<std::u16string> text = ReadTextFile(filename);
  if (!text) return false;
  // A file that cannot be read returns before anything is changed, so the held list stays.
  return SetListText(tool, kind, *text, filename);
}

bool TLemmatiser::SetListText(int tool, TLinguisticListKind kind, std::u16string_view text,
                              std::u16string_view filename) {
  if (!ValidTool(tool)) return false;
  List list;
  list.loaded = true;
  list.filename.assign(filename);
  if (kind == TLinguisticListKind::kLemma) {
    list.pairs = ParseLemmaList(text);
    for (std::size_t i = 0; i < list.pairs.size(); ++i)
      list.index.emplace(FoldCase(list.pairs[i].form), i);
  } else {
    list.words = ParseWordList(text);
    for (std::size_t i = 0; i < list.words.size(); ++i)
      list.index.emplace(FoldCase(list.words[i]), i);
  }
  // Builds the whole list first and then replaces the slot; fLists[tool] creates the tool's three
  // empty slots on first use.
  fLists[tool][static_cast<std::size_t>(kind)] = std::move(list);
  return true;
}

void TLemmatiser::Unload(int tool, TLinguisticListKind kind) {
  const auto it = fLists.find(tool);
  // The slot is reset with loaded false; the tool's entry itself stays in the map.
  if (it != fLists.end()) it->second[static_cast<std::size_t>(kind)] = List{};
}

void TLemmatiser::Clear() { fLists.clear(); }

const TLemmatiser::List* TLemmatiser::Find(int tool, TLinguisticListKind kind) const {
  const auto it = fLists.find(tool);
  if (it == fLists.end()) return nullptr;
  const List& list = it->second[static_cast<std::size_t>(kind)];
  // A slot never loaded, or unloaded, counts as absent for every query and walk.
  return list.loaded ? &list : nullptr;
}

bool TLemmatiser::Loaded(int tool, TLinguisticListKind kind) const {
  return Find(tool, kind) != nullptr;
}

std::u16string TLemmatiser::Filename(int tool, TLinguisticListKind kind) const {
  const List* list = Find(tool, kind);
  return list ? list->filename : std::u16string();
}

std::int32_t TLemmatiser::ItemCount(int tool, TLinguisticListKind kind) const {
  const List* list = Find(tool, kind);
  if (list == nullptr) return 0;
  return static_cast<std::int32_t>(kind == TLinguisticListKind::kLemma ? list->pairs.size()
                                                                       : list->words.size());
}

void TLemmatiser::Traverse(const List* list, TLinguisticListKind kind,
                           const TLinguisticItemCallback& callback) {
  // With no list, or an empty callback, nothing is called.
  if (list == nullptr || !callback) return;
  if (kind == TLinguisticListKind::kLemma) {
    const auto count = static_cast<std::int32_t>(list->pairs.size());
    for (std::int32_t i = 0; i < count; ++i) {
      const TLemmaPair& pair = list->pairs[static_cast<std::size_t>(i)];
      // unicode is always true and structured always false; count is the same for every call, and
      // i runs from 0 to count - 1.
      callback(TLinguisticItem{pair.form, pair.head}, true, count, i, false);
    }
    return;
  }
  const auto count = static_cast<std::int32_t>(list->words.size());
  for (std::int32_t i = 0; i < count; ++i)
    callback(TLinguisticItem{list->words[static_cast<std::size_t>(i)], {}}, true, count, i, false);
}

void TLemmatiser::TraverseLemmasDoing(int tool, const TLinguisticItemCallback& callback) const {
  Traverse(Find(tool, TLinguisticListKind::kLemma), TLinguisticListKind::kLemma, callback);
}

void TLemmatiser::TraverseMatchesDoing(int tool, const TLinguisticItemCallback& callback) const {
  Traverse(Find(tool, TLinguisticListKind::kMatch), TLinguisticListKind::kMatch, callback);
}

void TLemmatiser::TraverseStopsDoing(int tool, const TLinguisticItemCallback& callback) const {
  Traverse(Find(tool, TLinguisticListKind::kStop), TLinguisticListKind::kStop, callback);
}

bool TLemmatiser::IsStopWord(int tool, std::u16string_view word) const {
  const List* list = Find(tool, TLinguisticListKind::kStop);
  // The word is folded like the index keys, so "THE" finds "the".
  return list != nullptr && list->index.count(FoldCase(word)) != 0;
}

std::optional<std::u16string> TLemmatiser::HeadOf(int tool, std::u16string_view form) const {
  const List* list = Find(tool, TLinguisticListKind::kLemma);
  if (list == nullptr) return std::nullopt;
  const auto it = list->index.find(FoldCase(form));
  if (it == list->index.end()) return std::nullopt;
  // The index value is the pair's position in pairs.
  return list->pairs[it->second].head;
}

TLemmatiser& Lemmatiser() {
  // A function-local static, created on first call and shared by every caller.
  static TLemmatiser instance;
  return instance;
}

void TraverseLemmasDoing(int tool, const TLinguisticItemCallback& callback) {
  Lemmatiser().TraverseLemmasDoing(tool, callback);
}

void TraverseMatchesDoing(int tool, const TLinguisticItemCallback& callback) {
  Lemmatiser().TraverseMatchesDoing(tool, callback);
}

void TraverseStopsDoing(int tool, const TLinguisticItemCallback& callback) {
  Lemmatiser().TraverseStopsDoing(tool, callback);
}

bool FoundInTheList(int tool, std::u16string_view word, bool /*unicode*/, int selector,
                    std::u16string* head) {
  // The unicode flag is not used. The match list (selector 1) is not consulted here and gives
  // false.
  if (selector == 2) return Lemmatiser().IsStopWord(tool, word);
  if (selector == 0) {
    std::optional<std::u16string> found = Lemmatiser().HeadOf(tool, word);
    if (!found) return false;
    // head is written only when the form is found; on false it is left as it was.
    if (head != nullptr) *head = std::move(*found);
    return true;
  }
  return false;
}

}  // namespace tx
