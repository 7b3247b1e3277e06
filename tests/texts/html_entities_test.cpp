// Html character entities and the entity file.
#include "texts/html_entities.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "tag_test_support.h"

namespace tx {
namespace {

std::u16string Replaced(std::u16string text, const TEntityRecList& entities) {
  const std::size_t length = ReplaceHtmlEntities(std::span(text.data(), text.size()), entities);
  if (length < text.size()) {
    EXPECT_EQ(text[length], u'\0');  // zero-terminated after shrinking
  }
  text.resize(length);
  return text;
}

// A text and what replacing its entities makes of it.
struct Case {
  const char16_t* text;
  const char16_t* result;
};

// Each case's text, replaced by the entities.
void ExpectReplaced(std::span<const Case> cases, const TEntityRecList& entities) {
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(Replaced(c.text, entities), c.result);
  }
}

// Every character left after the replacements maps back to the place it
// had before them: the first unit of an entity's character to its "&".
TEST(HtmlEntitiesTest, ShiftsMapEachCharacterBack) {
  TEntityRecList entities;
  const std::u16string kTexts[] = {u"no entity here", u"a&amp;b &lt;c&gt; d", u"&#233;t&#xE9;",
                                   u"x &#128512; y &unknown; z&amp;", u"&amp;&amp;&amp;"};
  for (const std::u16string& original : kTexts) {
    SCOPED_TRACE(ToUtf8(original));
    std::u16string text = original;
    std::vector<TEntityShift> shifts;
    const std::size_t length =
        ReplaceHtmlEntities(std::span(text.data(), text.size()), entities, &shifts);
    for (std::size_t k = 0; k < length; ++k) {
      const std::size_t before = IndexBeforeEntities(shifts, k);
      ASSERT_LT(before, original.size());
      // A character copied as it was, or an entity's "&" (the second unit
      // of a pair an entity gave lies inside the entity).
      const bool low_surrogate = text[k] >= 0xDC00 && text[k] <= 0xDFFF;
      if (text[k] != original[before] && !low_surrogate) {
        EXPECT_EQ(original[before], u'&');
      }
    }
    // The character after an entity is the one that followed it.
    for (std::size_t k = 1; k < length; ++k)
      EXPECT_LT(IndexBeforeEntities(shifts, k - 1), IndexBeforeEntities(shifts, k));
  }
}

TEST(HtmlEntitiesTest, NumericAndNamedEntities) {
  const TEntityRecList builtin;
  const Case kCases[] = {
      {u"a &#233; b", u"a \u00e9 b"},
      {u"&#xE9;&#XE9;&#xe9", u"\u00e9\u00e9\u00e9"},
      {u"&#65", u"A"},  // at the end, no ";"
      {u"&#65x", u"Ax"},
      {u"&#128512;", u"\U0001F600"},   // beyond 16 bits: a surrogate pair
      {u"&#0;", u"&#0;"},              // code 0 left as written
      {u"&#x110000;", u"&#x110000;"},  // beyond Unicode
      {u"&#99999999999999999999;", u"&#99999999999999999999;"},
      {u"&#xD800;", u"&#xD800;"},  // a surrogate
      {u"&#;", u"&#;"},
      {u"&#x;", u"&#x;"},
      {u"&lt;b&gt;", u"<b>"},
      {u"&LT;&Ast;", u"<*"},  // ignoring case
      {u"&amp; &unknown;", u"&amp; &unknown;"},
      {u"& x; &", u"& x; &"},
      {u"&lt", u"&lt"},
      {u"", u""},
  };
  ExpectReplaced(kCases, builtin);
}

TEST(HtmlEntitiesTest, EntityFileReplacesTheBuiltInEntries) {
  TEntityRecList list;
  const std::string file =
      "; my entities, for html\r\n"
      "&eacute;\t233\r\n"
      "&Eacute; 201\r\n"
      "&hellip; \xe2\x80\xa6\r\n"       // the character itself (UTF-8 file)
      "&smile;\t128512, &zero;\t0\r\n"  // two items on a line; code 0 skipped
      "nothing\r\n&empty;\t\r\n&\t5\r\n";
  ASSERT_TRUE(list.LoadFromBytes(Bytes(file)));
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(Replaced(u"&eacute;&Eacute;&EACUTE;&hellip;&smile;&lt;", list),
            u"\u00e9\u00c9\u00e9\u2026\U0001F600&lt;");  // exact case first; built-ins gone

  TEntityRecList utf16;
  ASSERT_TRUE(utf16.LoadFromBytes(Utf16BeWithMark(u"&x;\t120")));
  EXPECT_EQ(Replaced(u"&x;", utf16), u"x");

  TEntityRecList none;
  EXPECT_FALSE(none.LoadFromBytes(Bytes("no entities here\r\n")));
  EXPECT_EQ(Replaced(u"&gt;", none), u">");  // still the built-in ones
  EXPECT_FALSE(none.LoadFromBytes({}));
}

TEST(HtmlEntitiesTest, StandardNamedEntities) {
  TEntityRecList standard;
  standard.UseStandardNamedEntities();
  EXPECT_EQ(standard.Count(), 254);  // HTML 4's 252, "&apos;" and "&ast;"
  const Case kCases[] = {
      {u"AT&amp;T caf&eacute; &Eacute;t&eacute;", u"AT&T caf\u00e9 \u00c9t\u00e9"},
      {u"don&apos;t &quot;x&quot; &nbsp;&hellip;&euro;", u"don't \"x\" \u00a0\u2026\u20ac"},
      {u"&EACUTE;", u"\u00c9"},  // no exact entry: the first equal ignoring case
      {u"&lt;&gt;&ast;&thetasym;", u"<>*\u03d1"},
      {u"R&D; &amp &unknown; AT&T", u"R&D; &amp &unknown; AT&T"},  // left as written
  };
  ExpectReplaced(kCases, standard);
  // A long chunk without "&" is passed over unchanged; an entity at its
  // very end is still found.
  std::u16string text(5000, u'x');
  EXPECT_EQ(Replaced(text, standard), text);
  EXPECT_EQ(Replaced(text + u"&amp;", standard), text + u"&");
}

class EntityFileTest : public TagFilesTest {};

TEST_F(EntityFileTest, HandlerLoadsTheUsersFileOnFirstUse) {
  Write("html_entities.txt", "&eacute; 233\r\n");
  Settings().SetUserReadWriteFolder(Root());
  TTextTagHandler handler(1033, 1252);
  std::u16string text = u"caf&eacute; &gt;";
  text.resize(handler.ReplaceHtmlEntities(std::span(text.data(), text.size())));
  EXPECT_EQ(text, u"caf\u00e9 &gt;");

  // The user's file stands also where the standard names are asked for.
  text = u"&eacute;&amp;";
  text.resize(handler.ReplaceHtmlEntities(std::span(text.data(), text.size()), true));
  EXPECT_EQ(text, u"\u00e9&amp;");

  TEntityRecList list;
  EXPECT_FALSE(list.LoadFromFile(Path("missing.txt")));
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(EntityFileTest, WithoutTheUsersFileTheHandlerTakesTheListAsked) {
  Settings().SetUserReadWriteFolder(Root());  // no entity file there
  TTextTagHandler handler(1033, 1252);
  for (const bool standard : {true, false, true}) {
    SCOPED_TRACE(standard);
    std::u16string text = u"&amp;&gt;";
    text.resize(handler.ReplaceHtmlEntities(std::span(text.data(), text.size()), standard));
    EXPECT_EQ(text, standard ? u"&>" : u"&amp;>");
  }
}

}  // namespace
}  // namespace tx
