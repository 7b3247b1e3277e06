// A user's own sort order of letters and the custom-order keys of a list's
// entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/custom_alphabet.h"

namespace tx {
namespace {

TEST(CustomAlphabetTest, KeysCompareInTheListedOrder) {
  const TCustomAlphabet alphabet({u"c", u"B, x", u"ch a"});
  struct Case {
    std::u16string before;
    std::u16string after;
  } const cases[] = {
      {u"c", u"b"},       // listed order, not code order
      {u"bc", u"xa"},     // "b" and "x" sort alike: the next letter decides
      {u"X", u"ch"},      // case ignored; "ch" is one spelling
      {u"ab", u"z"},      // every listed letter before every unlisted one
      {u"c", u"cc"},      // a word before its continuations
      {u"z", u"\u00FF"},  // unlisted ones by code
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before.begin(), c.before.end()));
    EXPECT_LT(alphabet.KeyOf(c.before), alphabet.KeyOf(c.after));
  }
  // Spellings on one line sort alike.
  EXPECT_EQ(alphabet.KeyOf(u"b"), alphabet.KeyOf(u"X"));
  EXPECT_EQ(alphabet.KeyOf(u"cha"), alphabet.KeyOf(u"aa"));
}

TEST(CustomOrderKeysTest, PreparedKeysUntilDroppedAndRebuiltWithTheLines) {
  TCustomOrderKeys keys;
  const std::vector<std::u16string> first = {u"b", u"a"};
  const std::vector<std::u16string> second = {u"a", u"b"};
  const int entry_a = 0;
  const int entry_b = 0;
  keys.Use(first);
  keys.Prepare(&entry_a, u"a");
  // A prepared key is used whatever word or lines are given.
  EXPECT_EQ(keys.KeyOf(&entry_a, u"zzz", second), TCustomAlphabet(first).KeyOf(u"a"));
  // An unprepared entry gets the key of its word under the lines given.
  EXPECT_EQ(keys.KeyOf(&entry_b, u"b", first), TCustomAlphabet(first).KeyOf(u"b"));
  EXPECT_EQ(keys.KeyOf(&entry_b, u"b", second), TCustomAlphabet(second).KeyOf(u"b"));
  // New lines drop what was prepared under the old ones.
  EXPECT_EQ(keys.KeyOf(&entry_a, u"a", second), TCustomAlphabet(second).KeyOf(u"a"));
  keys.Prepare(&entry_a, u"a");
  keys.DropPrepared();
  EXPECT_EQ(keys.KeyOf(&entry_a, u"b", second), TCustomAlphabet(second).KeyOf(u"b"));
}

}  // namespace
}  // namespace tx
