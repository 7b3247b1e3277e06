#ifndef TX_TEXTS_HTML_ENTITIES_H_
#define TX_TEXTS_HTML_ENTITIES_H_

// Html character entities: the list of named entities (three built in, or
// those of the user's entity file "html_entities.txt") and their replacement
// in a UTF-16 chunk.
//
// Entity file: a simple user list (texts/tag_file_reader.h). Each item is the
// entity, starting with "&", then a TAB (or else a space), then the
// character's code in decimal or the character itself:
//   &eacute;<TAB>233      &eacute; é      &hellip; 8230
// Items that do not fit (no "&", nothing after the separator, a code of 0,
// a surrogate or above 0x10FFFF) are skipped.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tx {

inline constexpr std::u16string_view kHtmlEntitiesFileName = u"html_entities.txt";

// One named entity.
struct TEntityRecHolder {
  std::u16string human;   // as written in texts, e.g. "&amp;"
  char32_t char_num = 0;  // the character's code point
  std::int32_t len = 0;   // length of human
};

// The named entities, compared exactly first and then ignoring case.
class TEntityRecList {
 public:
  // The three built-in entities "&gt;", "&lt;" and "&ast;".
  TEntityRecList();

  std::int32_t Count() const { return static_cast<std::int32_t>(fEntries.size()); }
  const TEntityRecHolder& At(std::int32_t index) const {
    return fEntries.at(static_cast<std::size_t>(index));
  }

  // Replaces the entries by those of an entity file's bytes; when the bytes
  // hold no valid entity the list is left as it was and false returned.
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);
  // The same from a file: false when it is missing or holds no entity;
  // throws std::runtime_error("TSimpleUserTextFileReader.LoadedFromStream")
  // when it exists but cannot be read.
  bool LoadFromFile(std::u16string_view name);
  void ResetToDefaults();
  // The standard named entities of HTML and XML (texts/named_entities.h)
  // in place of the entries.
  void UseStandardNamedEntities();

  // The entity written as candidate ("&name;"): an entry equal to it, else
  // one equal ignoring case; nullptr when none.
  const TEntityRecHolder* Find(std::u16string_view candidate) const;
  // The longest entity, in UTF-16 units.
  std::size_t MaxLength() const { return fMaxLength; }

 private:
  void SetEntries(std::vector<TEntityRecHolder> entries);

  std::vector<TEntityRecHolder> fEntries;
  std::unordered_map<std::u16string, std::size_t> fExact;
  std::unordered_map<std::u16string, std::size_t> fFolded;
  std::size_t fMaxLength = 0;
};

// Replaces the entities of a UTF-16 chunk, left to right, writing the result
// over the chunk: "&#" and decimal digits, or "&#x" and hexadecimal digits,
// each with an optional ";", becomes that character (a code of 0, a
// surrogate or one above 0x10FFFF leaves the text as it is); "&name;" becomes
// the character of the entity list's entry for it; anything else is copied.
// Returns the new length; when the chunk shrank, a zero follows the text.
// A chunk without "&" is only looked through.
//
// With `shifts`, each replacement appends where the text moved: from
// output index `from` on, a unit stood `removed` units further on before
// the replacements (a running total), so that an output position can be
// taken back to the input.
struct TEntityShift {
  std::size_t from = 0;
  std::size_t removed = 0;
};
std::size_t ReplaceHtmlEntities(std::span<char16_t> chars, const TEntityRecList& entities,
                                std::vector<TEntityShift>* shifts = nullptr);
// The input index of output index `index` (shifts as above).
std::size_t IndexBeforeEntities(std::span<const TEntityShift> shifts, std::size_t index);

}  // namespace tx

#endif  // TX_TEXTS_HTML_ENTITIES_H_
