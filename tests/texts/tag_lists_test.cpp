// The user tag lists: tag files, item parsing, partners and the binary
// temporary files.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"
#include "tag_test_support.h"
#include "texts/tag_file_reader.h"
#include "texts/tags_to_delete_list.h"
#include "texts/tags_to_keep_list.h"
#include "texts/tags_to_translate_list.h"

namespace tx {
namespace {

using Items = std::vector<std::u16string>;

// Copies every stored record in index order so two lists can be compared as one vector.
std::vector<TStoredTagRec> AllTags(const TTagStringList& list) {
  std::vector<TStoredTagRec> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetStoredTag(i));
  return out;
}

// Does the same for a translate list's records.
std::vector<TTranslateTagRec> AllTags(const TTagsToTranslateList& list) {
  std::vector<TTranslateTagRec> out;
  for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetTranslateTag(i));
  return out;
}

// ---- Tag file text ------------------------------------------------------------

TEST(TagFileReaderTest, CutsTextIntoItems) {
  struct Case {
    const char* name;
    std::u16string text;
    bool utf16;
    Items items;
  };
  // Commas, LF, CR, CRLF and FF cut items everywhere, while VT, U+2028 and U+2029 cut only when
  // the utf16 flag is set; ';' starts a comment to the line end, even after an item; quotes do not
  // protect a comma; a zero unit ends the text, which is why that case builds its string with an
  // explicit length of 7.
  const Case kCases[] = {
      {"commas and line ends", u"a,b\nc\rd\r\ne\ff", false, {u"a", u"b", u"c", u"d", u"e", u"f"}},
      {"trimmed, empty skipped", u"  a  ,, \t,\r\n b ", false, {u"a", u"b"}},
      {"comment holding a comma", u"; a comment, with a comma\n<x>", false, {u"<x>"}},
      {"comment after an item", u"<x>, ; comment, more\n<y>", false, {u"<x>", u"<y>"}},
      {"comma inside quotes still cuts",
       u"<s> /description \"x, y\"",
       false,
       {u"<s> /description \"x", u"y\""}},
      {"zero ends the text", std::u16string(u"a,b\0c,d", 7), false, {u"a", u"b"}},
      {"VT only cuts UTF-16", u"a\vb", false, {u"a\vb"}},
      {"VT in UTF-16", u"a\vb", true, {u"a", u"b"}},
      {"line separators in UTF-16", u"a\u2028b\u2029c", true, {u"a", u"b", u"c"}},
      {"line separators elsewhere", u"a\u2028b", false, {u"a\u2028b"}},
      {"comment ends at VT in UTF-16", u";c,d\v<e>", true, {u"<e>"}},
      {"only a comment", u";nothing here", false, {}},
      {"empty", u"", false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitTagFileItems(c.text, c.utf16), c.items);
  }
}

class TagFileBytesTest : public TagFilesTest {};

TEST_F(TagFileBytesTest, DecodesByteOrderAndCodePages) {
  // The text holds a character beyond one byte and a comment, so both byte orders must produce
  // full UTF-16 text, not just ASCII.
  const std::u16string text = u"<b>,\u00e9\u4e2d\n;x";
  const auto le = DecodeTagFileBytes(Utf16LeWithMark(text), u"f", 1252);
  const auto be = DecodeTagFileBytes(Utf16BeWithMark(text), u"f", 1252);
  ASSERT_TRUE(le && be);
  EXPECT_EQ(le->text, text);
  EXPECT_EQ(be->text, text);
  EXPECT_TRUE(le->utf16 && be->utf16);

  // Three bytes after the mark leave one unpaired byte.
  std::vector<std::uint8_t> odd = Utf16LeWithMark(u"ab");
  odd.push_back('c');  // half a code unit at the end is dropped
  EXPECT_EQ(DecodeTagFileBytes(odd, u"f", 1252)->text, u"ab");

  // The lone byte 0xE9 is not valid UTF-8, so it is read through the code page; the two-byte
  // sequence is valid UTF-8; both give the same é.
  EXPECT_EQ(DecodeTagFileBytes(Bytes("caf\xe9"), u"f", 1252)->text, u"caf\u00e9");      // code page
  EXPECT_EQ(DecodeTagFileBytes(Bytes("caf\xc3\xa9"), u"f", 1252)->text, u"caf\u00e9");  // UTF-8
  // A one-byte input still returns a value, but its text is empty.
  EXPECT_FALSE(DecodeTagFileBytes(Bytes("a"), u"f", 1252)->text.size());                // too short
  // None of these inputs opens a dialog.
  EXPECT_TRUE(fDialogs.texts.empty());
}

TEST_F(TagFileBytesTest, ZeroByteAsksWhetherToGoOn) {
  // The zero byte sits at offset 4, between the first item's comma and "<b>".
  const std::vector<std::uint8_t> bytes = {'<', 'a', '>', ',', 0, '<', 'b', '>'};
  fDialogs.answer = static_cast<std::int32_t>(DialogAnswer::kYes);
  // With Yes, decoding goes on with the text before the zero.
  const auto yes = DecodeTagFileBytes(bytes, u"tags.txt", 1252);
  ASSERT_TRUE(yes);
  EXPECT_EQ(yes->text, u"<a>,");
  ASSERT_EQ(fDialogs.texts.size(), 1u);
  // The message names the file and the zero's offset, under the caption "Warning".
  EXPECT_NE(fDialogs.texts[0].find(u"tags.txt"), std::u16string::npos);
  EXPECT_NE(fDialogs.texts[0].find(u"4"), std::u16string::npos);  // offset of the zero byte
  EXPECT_EQ(fDialogs.captions[0], u"Warning");

  fDialogs.answer = static_cast<std::int32_t>(DialogAnswer::kNo);
  // With No, there is no result at all.
  EXPECT_FALSE(DecodeTagFileBytes(bytes, u"tags.txt", 1252));

  DialogRecorder::Uninstall();  // no host: the default answer goes on
  EXPECT_EQ(DecodeTagFileBytes(bytes, u"tags.txt", 1252)->text, u"<a>,");
}

// ---- Items -----------------------------------------------------------------

class KeepListTest : public TagFilesTest {};

// Every case uses a fresh list, so the item is at index 0; AddItemFromText alone makes each item a
// unique tag with partner -1.
TEST_F(KeepListTest, ParsesItemsWithColoursAndKeywords) {
  struct Case {
    const char16_t* item;
    const char16_t* tag;
    ColourRef fore;
    ColourRef back;
    const char16_t* description = u"";
    bool media = false;
    bool tagstring_only = false;
  };
  // Colour names ignore case, spaces and hyphens; a colour on itself falls back to black on white;
  // an unknown name leaves the foreground black; with no closing quote, the keyword is removed and
  // the rest stays in the tag; with no quotes at all, the whole item is the tag; keywords may come
  // in any order.
  const Case kCases[] = {
      {u"<b> /colour=\"red on yellow\"", u"<b>", kColourRed, kColourYellow},
      {u"<b> /colour=\"red on red\"", u"<b>", kColourBlack, kColourWhite},  // unreadable
      {u"<i> /color=\"Dark Grey\"", u"<i>", 0xA9A9A9, kColourWhite},        // DarkGray
      {u"<i> /colour=\"Dollar Green ON navy\"", u"<i>", 0xC0DCC0, kColourNavy},
      {u"<u> /colour=\"cream on light blue\"", u"<u>", 0xF0FFFF, 0xE6D8AD},  // Ivory, LightBlue
      {u"<q> /colour=\"Grey-Green on Light Purple\"", u"<q>", 0x8FBC8F, 0xD670DA},
      {u"<q> /colour=\"sky blue on grey\"", u"<q>", 0xEBCE87, 0x808080},
      {u"<q> /colour=\"medium grey\"", u"<q>", 0xA4A0A0, kColourWhite},
      {u"<s> /colour=\"no such colour\"", u"<s>", kColourBlack, kColourWhite},  // fore left
      {u"<s> /colour=\"white\"", u"<s>", kColourBlack, kColourWhite},           // white on white
      {u"<a> /colour=\"red", u"<a>red", kColourBlack, kColourWhite},            // no closing mark
      {u"<a> /colour=red", u"<a> /colour=red", kColourBlack, kColourWhite},
      {u"<h> /description \"section\" /play media /tagstring_only", u"<h>", kColourBlack,
       kColourWhite, u"section", true, true},
      {u"<h> /tagstring_only /description \"Chapter Heading\"", u"<h>", kColourBlack, kColourWhite,
       u"Chapter Heading", false, true},
      {u"<v*> /play media", u"<v*>", kColourBlack, kColourWhite, u"", true},
      {u"<hr>", u"<hr>", kColourBlack, kColourWhite},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.item));
    TTagsToKeepList list(1033, 1252);
    list.AddItemFromText(c.item);
    ASSERT_EQ(list.Count(), 1);
    const TStoredTagRec rec = list.GetStoredTag(0);
    EXPECT_EQ(rec.tag, c.tag);
    EXPECT_EQ(rec.foreground_colour, c.fore);
    EXPECT_EQ(rec.background_colour, c.back);
    EXPECT_EQ(rec.description, c.description);
    EXPECT_EQ(rec.isMediaTag, c.media);
    EXPECT_EQ(rec.added.isTagForTagStringOnlyDisplay, c.tagstring_only);
    EXPECT_EQ(rec.tag_type, TTag_OnOffUnique::unique_tag);
    EXPECT_EQ(rec.partner, -1);
  }
}

// Only an item without /colour takes both of the style's colours; an item naming just a foreground
// gets white behind it here, not the style's silver.
TEST_F(KeepListTest, DefaultColoursComeFromTheDisplayStyle) {
  Settings().SetWordHandlingColour(0, 0, kColourMaroon);
  Settings().SetWordHandlingColour(0, 1, kColourSilver);
  TTagsToKeepList list(1033, 1252);
  list.AddItemFromText(u"<b>");
  list.AddItemFromText(u"<i> /colour=\"red\"");  // background: the style's base one
  EXPECT_EQ(list.GetStoredTag(0).foreground_colour, kColourMaroon);
  EXPECT_EQ(list.GetStoredTag(0).background_colour, kColourSilver);
  EXPECT_EQ(list.GetStoredTag(1).foreground_colour, kColourRed);
  EXPECT_EQ(list.GetStoredTag(1).background_colour, kColourWhite);
}

TEST_F(KeepListTest, PairsOpeningAndClosingTags) {
  struct Case {
    const char* name;
    Items tags;
    std::vector<TTag_OnOffUnique> kinds;
    std::vector<std::int16_t> partners;
  };
  using K = TTag_OnOffUnique;
  // Partners are found in either order; two tags of one kind stay unpaired; spaces, stars and
  // slashes are ignored when names are matched; a second closer also points at the opener, while
  // the opener keeps the first closer.
  const Case kCases[] = {
      {"pair and a loner",
       {u"<b>", u"<hr>", u"</b>"},
       {K::on_tag, K::unique_tag, K::off_tag},
       {2, -1, 0}},
      {"closing first", {u"</i>", u"<i>"}, {K::off_tag, K::on_tag}, {1, 0}},
      {"namesakes of one kind", {u"<p>", u"<p>"}, {K::on_tag, K::on_tag}, {-1, -1}},
      {"spaces, stars and slashes ignored", {u"<s *>", u"</s*>"}, {K::on_tag, K::off_tag}, {1, 0}},
      {"second closer", {u"<i>", u"</i>", u"</i>"}, {K::on_tag, K::off_tag, K::off_tag}, {1, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTagsToKeepList list(1033, 1252);
    for (const auto& tag : c.tags) list.AddItemFromText(tag);
    // Partners and on/off kinds are set only here, after every item has been added.
    list.CheckTagPartners();
    for (std::int32_t i = 0; i < list.Count(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.GetStoredTag(i).tag_type, c.kinds[static_cast<std::size_t>(i)]);
      EXPECT_EQ(list.GetPartner(i), c.partners[static_cast<std::size_t>(i)]);
    }
  }
}

TEST_F(KeepListTest, UserFileAddsItemsAndPartners) {
  // The ';' line is a comment, while the comma and CRLF separate "<b> /colour…", "</b>" and
  // "<hr>".
  const std::u16string text = u"; my tags, for novels\r\n<b> /colour=\"blue\",</b>\r\n<hr>\r\n";
  const std::vector<std::uint8_t> le_bytes = Utf16LeWithMark(text);
  const std::vector<std::uint8_t> be_bytes = Utf16BeWithMark(text);
  const std::u16string le = Write("le.txt", std::string(le_bytes.begin(), le_bytes.end()));
  const std::u16string be = Write("be.txt", std::string(be_bytes.begin(), be_bytes.end()));
  TTagsToKeepList from_le(1033, 1252);
  TTagsToKeepList from_be(1033, 1252);
  EXPECT_TRUE(from_le.ReadFromUserSpecifiedFile(le));
  EXPECT_TRUE(from_be.ReadFromUserSpecifiedFile(be));
  ASSERT_EQ(from_le.Count(), 3);
  // The little- and big-endian files give identical records.
  EXPECT_EQ(AllTags(from_be), AllTags(from_le));
  EXPECT_EQ(from_le.GetStoredTag(0).tag, u"<b>");
  EXPECT_EQ(from_le.GetStoredTag(0).foreground_colour, kColourBlue);
  EXPECT_EQ(from_le.GetPartner(0), 1);
  EXPECT_EQ(from_le.GetPartner(1), 0);
  EXPECT_EQ(from_le.GetStoredTag(2).tag_type, TTag_OnOffUnique::unique_tag);

  // Reading again appends: the user file is not a reload.
  EXPECT_TRUE(from_le.ReadFromUserSpecifiedFile(le));
  EXPECT_EQ(from_le.Count(), 6);

  TTagsToKeepList missing(1033, 1252);
  // A missing file returns false and adds nothing.
  EXPECT_FALSE(missing.ReadFromUserSpecifiedFile(Path("nope.txt")));
  EXPECT_EQ(missing.Count(), 0);

  // A single-byte file with a hole whose user says No: read, nothing added.
  fDialogs.answer = static_cast<std::int32_t>(DialogAnswer::kNo);
  TTagsToKeepList holed(1033, 1252);
  // The zero byte at offset 3 triggers the dialog; with No, the read still reports true but adds
  // no item.
  EXPECT_TRUE(holed.ReadFromUserSpecifiedFile(Write("holed.txt", std::string("<a>\0<b>", 7))));
  EXPECT_EQ(holed.Count(), 0);
}

TEST_F(KeepListTest, ExcludeItems) {
  struct Case {
    const char16_t* item;
    bool kept;
    const char16_t* tag = u"";
    const char16_t* description = u"";
  };
  // In each case here, an item is kept only when the tag left after the description is taken out
  // still holds a '/': "<x>" and "<x>unclosed" have none, "<y></y>open" has one.
  const Case kCases[] = {
      {u"<note>", false},
      {u"<note>*</note>", true, u"<note>*</note>"},
      {u"<br/>", true, u"<br/>"},
      {u"<n>*</n> /description \"notes\"", true, u"<n>*</n>", u"notes"},
      {u"<x> /description \"a/b\"", false},  // the slash of the description does not count
      {u"<x> /description \"unclosed", false},
      {u"<y></y> /description \"open", true, u"<y></y>open"},  // keyword removed, no value
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.item));
    TTagsToDeleteList list(1033, 1252);
    list.AddItemFromText(c.item);
    ASSERT_EQ(list.Count(), c.kept ? 1 : 0);
    if (!c.kept) continue;
    const TStoredTagRec rec = list.GetStoredTag(0);
    EXPECT_EQ(rec.tag, c.tag);
    EXPECT_EQ(rec.description, c.description);
    // Kept items are all of the on_middle_and_off_again kind, with no partner and a zero colour;
    // no colour parsing happens for this list.
    EXPECT_EQ(rec.tag_type, TTag_OnOffUnique::on_middle_and_off_again_tag);
    EXPECT_EQ(rec.partner, -1);
    EXPECT_EQ(rec.foreground_colour, 0u);
  }
}

TEST_F(KeepListTest, TranslateItems) {
  struct Case {
    const char16_t* item;
    bool ok;
    const char16_t* long_form = u"";
    char16_t short_form = 0;
  };
  // The long form runs up to the first space; the short form may be the character itself,
  // #decimal, #x hex with ';', #$ hex, {x hex} or {decimal}; 70000 exceeds 0xFFFF, and a value of
  // 0, a stray letter after the digits or no digits at all are refused.
  const Case kCases[] = {
      {u"&eacute; \u00e9", true, u"&eacute;", u'\u00e9'},
      {u"&eacute; #233", true, u"&eacute;", u'\u00e9'},
      {u"&eacute; #xE9;", true, u"&eacute;", u'\u00e9'},
      {u"&eacute; #$e9", true, u"&eacute;", u'\u00e9'},
      {u"&eacute; {xE9}", true, u"&eacute;", u'\u00e9'},
      {u"&eacute; {233}", true, u"&eacute;", u'\u00e9'},
      {u"&hash; #", true, u"&hash;", u'#'},         // nothing after "#": the character itself
      {u"&amp; & and more", true, u"&amp;", u'&'},  // the rest is ignored
      {u"&bad; #12x", false},
      {u"&zero; #0", false},
      {u"&big; #70000", false},  // not one UTF-16 unit
      {u"&empty; #x", false},
      {u"nospace", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.item));
    TTagsToTranslateList list(1033, 1252);
    list.AddItemFromText(c.item);
    ASSERT_EQ(list.Count(), c.ok ? 1 : 0);
    // Each refused item raises WrongFormatCount by exactly one and adds nothing.
    EXPECT_EQ(list.WrongFormatCount(), c.ok ? 0 : 1);
    if (!c.ok) continue;
    const TTranslateTagRec rec = list.GetTranslateTag(0);
    EXPECT_EQ(rec.long_form, c.long_form);
    EXPECT_EQ(rec.short_form, c.short_form);
    // short_C1 is the character class of the short form, computed when the item is added.
    EXPECT_EQ(rec.short_C1, CharacterClassOf(c.short_form));
  }
}

TEST_F(KeepListTest, OnlyTheFirstFiveFormatErrorsOfAFileAreShown) {
  std::string file;
  // Seven bad lines come before one good one.
  for (int i = 0; i < 7; ++i) file += "bad" + std::to_string(i) + "\r\n";
  file += "&ok; x\r\n";
  TTagsToTranslateList list(1033, 1252);
  EXPECT_TRUE(list.ReadFromUserSpecifiedFile(Write("entities.txt", file)));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.WrongFormatCount(), 7);
  // Seven errors are counted but only five dialogs are shown; the first dialog names the item and
  // the list kind.
  ASSERT_EQ(fDialogs.texts.size(), 5u);
  EXPECT_NE(fDialogs.texts[0].find(u"bad0"), std::u16string::npos);
  EXPECT_NE(fDialogs.texts[0].find(u"character entities"), std::u16string::npos);

  // The count starts again for the next file.
  EXPECT_TRUE(list.ReadFromUserSpecifiedFile(Write("more.txt", "bad\r\n")));
  EXPECT_EQ(list.WrongFormatCount(), 1);
  EXPECT_EQ(fDialogs.texts.size(), 6u);
}

TEST_F(KeepListTest, GettersAndIndexOf) {
  TTagsToKeepList list(1033, 1252);
  list.AddItemFromText(u"<b>");
  list.AddItemFromText(u"<i>");
  // An index outside 0..Count()-1, on either side, returns an all-zero record rather than failing.
  EXPECT_EQ(list.GetStoredTag(2), TStoredTagRec{});  // all zero beyond the list
  EXPECT_EQ(list.GetStoredTag(-1), TStoredTagRec{});
  TStoredTagRec rec = list.GetStoredTag(1);
  // IndexOf compares every field except the added data, so changing the background colour makes
  // the record unfindable.
  EXPECT_EQ(list.IndexOf(rec), 1);
  rec.added.extras[0] = 9;  // added data is not compared
  EXPECT_EQ(list.IndexOf(rec), 1);
  rec.background_colour ^= 1;
  EXPECT_EQ(list.IndexOf(rec), -1);
  list.PutStoredTag(0, rec);
  EXPECT_EQ(list.IndexOf(rec), 0);
  // Putting past the end neither grows nor changes the list, whereas SetPartner out of range
  // throws.
  list.PutStoredTag(5, rec);  // ignored
  EXPECT_EQ(list.Count(), 2);
  EXPECT_THROW(list.SetPartner(2, 0), std::out_of_range);

  TTagsToTranslateList translate(1033, 1252);
  translate.AddItemFromText(u"&a; a");
  EXPECT_EQ(translate.GetTranslateTag(1), TTranslateTagRec{});
  EXPECT_EQ(translate.IndexOf(translate.GetTranslateTag(0)), 0);
  TTranslateTagRec other = translate.GetTranslateTag(0);
  // The translate list's IndexOf does compare short_C1.
  other.short_C1 = 0;
  EXPECT_EQ(translate.IndexOf(other), -1);
}

// ---- Temporary files -------------------------------------------------------

class TagTempFileTest : public TagFilesTest {
 protected:
  // Three items with partners set; item 2's added data gets non-zero bytes at both ends of the
  // checked range, so a round trip must carry the added data as well.
  static void FillKeep(TTagsToKeepList& list) {
    list.AddItemFromText(u"<b> /colour=\"red on yellow\" /tagstring_only");
    list.AddItemFromText(u"</b>");
    list.AddItemFromText(u"<sec> /description \"section\" /play media");
    list.CheckTagPartners();
    TStoredTagRec rec = list.GetStoredTag(2);
    rec.added.bools[6] = 7;
    rec.added.extras[63] = 0xAB;
    list.PutStoredTag(2, rec);
  }
};

TEST_F(TagTempFileTest, EachListRoundTripsThroughItsTemporaryFile) {
  TTagsToKeepList keep(1033, 1252);
  FillKeep(keep);
  ASSERT_TRUE(keep.SavedToTempfile());
  // Each list kind has its own file name in the private temporary folder; that folder lies under
  // the test root and is named with the process's user id.
  EXPECT_EQ(keep.TempFilename(), PrivateTempFolder() + u"tags_to_keep.dat");
  EXPECT_TRUE(FileExists(Path("textorin7-" + std::to_string(::getuid()) + "/tags_to_keep.dat")));
  TTagsToKeepList keep_again(1033, 1252);
  ASSERT_TRUE(keep_again.LoadFromTempFile());
  EXPECT_EQ(AllTags(keep_again), AllTags(keep));
  // Loading what SavedToTempfile wrote reports format version 1.
  EXPECT_EQ(keep_again.Version(), 1);

  TTagsToDeleteList exclude(1033, 1252);
  exclude.AddItemFromText(u"<note>*</note> /description \"notes\"");
  ASSERT_TRUE(exclude.SavedToTempfile());
  EXPECT_EQ(exclude.TempFilename(), PrivateTempFolder() + u"tags_to_exclude.dat");
  TTagsToDeleteList exclude_again(1033, 1252);
  ASSERT_TRUE(exclude_again.LoadFromTempFile());
  EXPECT_EQ(AllTags(exclude_again), AllTags(exclude));

  TTagsToTranslateList translate(1033, 1252);
  translate.AddItemFromText(u"&eacute; #233");
  translate.AddItemFromText(u"&hellip; #8230");
  ASSERT_TRUE(translate.SavedToTempfile());
  EXPECT_EQ(translate.TempFilename(), PrivateTempFolder() + u"entity_tags.dat");
  TTagsToTranslateList translate_again(1033, 1252);
  ASSERT_TRUE(translate_again.LoadFromTempFile());
  EXPECT_EQ(AllTags(translate_again), AllTags(translate));

  // A missing file leaves the list as it was.
  TTagsToKeepList other(1033, 1252);
  other.AddItemFromText(u"<x>");
  // other is a keep list, so it reads keep's file; once that file is removed the load fails and
  // other keeps its one item.
  ASSERT_TRUE(std::filesystem::remove(ToPath(keep.TempFilename())));
  EXPECT_FALSE(other.LoadFromTempFile());
  EXPECT_EQ(other.Count(), 1);
}

TEST_F(TagTempFileTest, UserFileToTemporaryFileAndBack) {
  TTagsToKeepList list(1033, 1252);
  // A user text file goes to the temporary file and back: the colour names, the "</b>" partner and
  // the star inside "<chapter *>" all survive.
  ASSERT_TRUE(list.ReadFromUserSpecifiedFile(
      Write("tags.txt",
            "<b> /colour=\"navy on silver\"\r\n</b>\r\n<chapter *> /description \"section\"\r\n")));
  ASSERT_TRUE(list.SavedToTempfile());
  TTagsToKeepList loaded(1033, 1252);
  ASSERT_TRUE(loaded.LoadFromTempFile());
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(AllTags(loaded), AllTags(list));
  EXPECT_EQ(loaded.GetStoredTag(0).foreground_colour, kColourNavy);
  EXPECT_EQ(loaded.GetPartner(1), 0);
  EXPECT_EQ(loaded.GetStoredTag(2).tag, u"<chapter *>");
}

TEST_F(TagTempFileTest, LoadingAppendsAndMovesPartnersAlong) {
  TTagsToKeepList saved(1033, 1252);
  // Two items are already in the list, so each saved partner index must move up by 2, and -1 must
  // stay -1.
  FillKeep(saved);  // partners 1 and 0
  const std::vector<std::uint8_t> bytes = saved.SaveToBytes();
  TTagsToKeepList list(1033, 1252);
  list.AddItemFromText(u"<old>");
  list.AddItemFromText(u"<older>");
  ASSERT_TRUE(list.LoadFromBytes(bytes));
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.GetStoredTag(0).tag, u"<old>");
  EXPECT_EQ(list.GetStoredTag(2).tag, u"<b>");
  EXPECT_EQ(list.GetPartner(2), 3);  // still </b>
  EXPECT_EQ(list.GetPartner(3), 2);
  EXPECT_EQ(list.GetPartner(4), -1);
}

// Version 0 layout: an i32 count of 0 or more, then for each item a u8 kind, an i16 partner, a u8
// media flag, the foreground and background colours as little-endian u32, then the tag and the
// description; there is no added data.
std::vector<std::uint8_t> VersionZeroFile() {
  ByteWriter out;
  out.WriteI32(2);  // a count of 0 or more: version 0, no version field
  out.WriteU8(1);   // on_tag
  out.WriteI16(1);
  out.WriteU8(1);
  out.WriteLE<std::uint32_t>(kColourRed);
  out.WriteLE<std::uint32_t>(kColourAqua);
  WriteAString(out, u"<b>");
  WriteAString(out, u"bold");
  out.WriteU8(2);  // off_tag
  out.WriteI16(0);
  out.WriteU8(0);
  out.WriteLE<std::uint32_t>(0);
  out.WriteLE<std::uint32_t>(kColourWhite);
  WriteAString(out, u"</b>");
  WriteAString(out, u"");
  return out.TakeBytes();
}

TEST_F(TagTempFileTest, VersionZeroIsReadAndWrittenBackAsVersionOne) {
  TTagsToKeepList list(1033, 1252);
  ASSERT_TRUE(list.LoadFromBytes(VersionZeroFile()));
  // Version reports the form last loaded until something is saved.
  EXPECT_EQ(list.Version(), 0);
  ASSERT_EQ(list.Count(), 2);
  const TStoredTagRec first = list.GetStoredTag(0);
  EXPECT_EQ(first.tag_type, TTag_OnOffUnique::on_tag);
  EXPECT_EQ(first.partner, 1);
  EXPECT_TRUE(first.isMediaTag);
  EXPECT_EQ(first.foreground_colour, kColourRed);
  EXPECT_EQ(first.background_colour, kColourAqua);
  // Version 0 has no added data, so every loaded record's added data is zero.
  EXPECT_EQ(first.added, TAddedTagData{});
  EXPECT_EQ(first.tag, u"<b>");
  EXPECT_EQ(first.description, u"bold");

  // Saving always writes version 1 and updates Version to match.
  const std::vector<std::uint8_t> bytes = list.SaveToBytes();
  EXPECT_EQ(list.Version(), 1);
  ByteReader in(bytes);
  // Version 1 stores the count negated (-2 for two items), then the version number.
  EXPECT_EQ(in.ReadI32(), -2);
  EXPECT_EQ(in.ReadI32(), 1);
  // Item 0: 84 fixed bytes, then the two strings.
  EXPECT_EQ(bytes[8], 1);                   // tag_type
  EXPECT_EQ(bytes[9] | bytes[10] << 8, 1);  // partner
  EXPECT_EQ(bytes[11], 1);                  // isMediaTag
  EXPECT_EQ(bytes[12], 0xFF);               // foreground red, low byte first
  EXPECT_EQ(bytes[8 + 84], 3);              // length of "<b>"
  // Traced: 8 bytes of count and version, plus 2 × 84 fixed bytes, plus strings stored as a 4-byte
  // length and two bytes per unit: "<b>" 4+6, "bold" 4+8, "</b>" 4+8, "" 4, giving 214.
  EXPECT_EQ(bytes.size(), 8u + 2 * 84 + (4 + 6) + (4 + 8) + (4 + 8) + 4);
  TTagsToKeepList again(1033, 1252);
  ASSERT_TRUE(again.LoadFromBytes(bytes));
  EXPECT_EQ(AllTags(again), AllTags(list));
}

TEST_F(TagTempFileTest, BadFieldsRejectTheWholeFile) {
  // Builds a version-1 file of two items: item 0 has kind 0 and partner -1, item 1 takes the given
  // kind and partner; each writes 3 bytes plus 81 zeros to fill its 84 fixed bytes, then two
  // strings.
  auto keep_file = [](std::int32_t count, std::int32_t version, std::uint8_t kind,
                      std::int16_t partner) {
    ByteWriter out;
    out.WriteI32(count);
    out.WriteI32(version);
    for (int i = 0; i < 2; ++i) {
      out.WriteU8(i == 1 ? kind : 0);
      out.WriteI16(i == 1 ? partner : -1);
      out.WriteZeros(84 - 3);
      WriteAString(out, u"<t>");
      WriteAString(out, u"");
    }
    return out.TakeBytes();
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
  };
  // Kinds 0–3 pass; a partner must lie in -1..count-1; only version 1 is accepted; -3 claims a
  // third item the bytes lack; the lowest and the huge counts are refused; and files too short to
  // hold a count and a version fail.
  const Case kCases[] = {
      {"good", keep_file(-2, 1, 3, 0), true},
      {"kind beyond the four", keep_file(-2, 1, 4, 0), false},
      {"partner below -1", keep_file(-2, 1, 1, -2), false},
      {"partner at the count", keep_file(-2, 1, 1, 2), false},
      {"partner below the count", keep_file(-2, 1, 1, 1), true},
      {"newer version", keep_file(-2, 2, 1, 0), false},
      {"version field of 0", keep_file(-2, 0, 1, 0), false},
      {"count larger than the items", keep_file(-3, 1, 1, 0), false},
      {"lowest count", keep_file(std::numeric_limits<std::int32_t>::min(), 1, 1, 0), false},
      {"huge count", keep_file(-0x7FFFFFFF, 1, 1, 0), false},
      {"no count", {1, 2, 3}, false},
      {"empty", {}, false},
      {"count but no version", {0xFF, 0xFF, 0xFF, 0xFF}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTagsToKeepList list(1033, 1252);
    list.AddItemFromText(u"<held>");
    EXPECT_EQ(list.LoadFromBytes(c.bytes), c.ok);
    // The list holds "<held>", so 3 means both items were appended and 1 means nothing was: a file
    // is taken whole or not at all.
    EXPECT_EQ(list.Count(), c.ok ? 3 : 1);  // nothing of a bad file is added
  }
}

// Every prefix of a good file fails without adding anything, and no flipped
// byte can crash a reader or add anything but the file's items.
template <typename List>
void TruncateAndFlip(const std::vector<std::uint8_t>& bytes, std::int32_t items) {
  // Every shorter prefix, including zero bytes, must fail and leave the fresh list empty.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    List list(1033, 1252);
    EXPECT_FALSE(list.LoadFromBytes(std::span(bytes.data(), size))) << "prefix of " << size;
    EXPECT_EQ(list.Count(), 0);
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Each byte is tried with its low bit, its high bit and all of its bits flipped.
    for (const int flip : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> bad = bytes;
      bad[at] = static_cast<std::uint8_t>(bad[at] ^ flip);
      List list(1033, 1252);
      const bool ok = list.LoadFromBytes(bad);
      // A flipped count can only shorten the file's list (trailing bytes are
      // not read); nothing is added by a file that fails.
      EXPECT_LE(list.Count(), ok ? items : 0) << "byte " << at;
      // A file that still loads is saved again, so SaveToBytes must cope with whatever values a
      // flip let through.
      if (ok) (void)list.SaveToBytes();
    }
  }
}

TEST_F(TagTempFileTest, TruncatedAndFlippedFiles) {
  TTagsToKeepList keep(1033, 1252);
  FillKeep(keep);
  // Covers a version-1 keep file, a version-0 keep file and a translate file, each with its item
  // count.
  TruncateAndFlip<TTagsToKeepList>(keep.SaveToBytes(), 3);
  TruncateAndFlip<TTagsToKeepList>(VersionZeroFile(), 2);
  TTagsToTranslateList translate(1033, 1252);
  translate.AddItemFromText(u"&eacute; #233");
  translate.AddItemFromText(u"&x; y");
  TruncateAndFlip<TTagsToTranslateList>(translate.SaveToBytes(), 2);
}

}  // namespace
}  // namespace tx
