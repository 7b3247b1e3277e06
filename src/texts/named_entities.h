#ifndef TX_TEXTS_NAMED_ENTITIES_H_
#define TX_TEXTS_NAMED_ENTITIES_H_

// The standard named character entities of HTML and XML ("&amp;",
// "&eacute;", "&apos;", ...), the list a text's entities are decoded by
// when every text's entities are decoded and the user has no entity file of
// their own (texts/html_entities.h).

#include <span>
#include <string_view>

namespace tx {

struct TNamedEntity {
  std::u16string_view human;  // as written in texts, e.g. "&amp;"
  char32_t char_num;          // the character's code point
};

std::span<const TNamedEntity> StandardNamedEntities();

}  // namespace tx

#endif  // TX_TEXTS_NAMED_ENTITIES_H_
