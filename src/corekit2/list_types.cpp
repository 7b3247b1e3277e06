/*
 * Answers two questions about a list type number with fixed switches: whether its entries are
 * shown as a word list's are, and its display name, with a numbered fallback for types without a
 * case.
 */
#include "corekit2/list_types.h"

#include <string_view>

#include "base/utf16.h"

namespace tx {

// Types 0, 6 to 9 and 23 give true; every other number, negative ones included, gives false.
bool IsLikeWordList(std::int32_t list_type) {
  switch (list_type) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 23:
      return true;
    default:
      return false;
  }
}

std::u16string ListTypeName(std::int32_t list_type) {
  // A view of a string literal, so no case allocates; the single copy into an owned string is made
  // after the switch.
  std::u16string_view name;
  switch (list_type) {
    case 0:
      name = u"Word list";
      break;
    case 1:
      name = u"Key words";
      break;
    case 2:
      name = u"Key-words database";
      break;
    case 3:
      name = u"Detailed consistency relations";
      break;
    case 4:
      name = u"Detailed consistency";
      break;
    case 5:
      name = u"Collocates";
      break;
    case 6:
      name = u"Key words as word list";
      break;
    case 7:
      name = u"Key-words database as word list";
      break;
    case 8:
      name = u"Associates as word list";
      break;
    case 9:
      name = u"Clumps as word list";
      break;
    case 10:
      name = u"Concordance";
      break;
    case 11:
      name = u"Key-words plot";
      break;
    case 12:
      name = u"Concordance plot";
      break;
    case 13:
      name = u"Concordance clusters";
      break;
    case 14:
      name = u"Concordance patterns";
      break;
    case 15:
      name = u"Associates";
      break;
    case 17:
      name = u"File names";
      break;
    case 18:
      name = u"Links";
      break;
    case 19:
      name = u"Statistics";
      break;
    case 20:
      name = u"Timeline";
      break;
    case 21:
      name = u"Alignex list";
      break;
    case 22:
      name = u"Texts";
      break;
    case 23:
      name = u"Word list index";
      break;
    case 24:
      name = u"Key-words clusters";
      break;
    case 28:
      name = u"Relationships";
      break;
    case 33:
      name = u"Character n-grams";
      break;
    // Numbers without a case, such as 16, 25 to 27, 29 to 32 or any negative number, get a name
    // built from the number itself.
    default:
      return u"List type " + ToU16(list_type);
  }
  return std::u16string(name);
}

}  // namespace tx
