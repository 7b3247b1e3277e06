#ifndef TX_TEXTS_TEXT_TAG_HANDLER_H_
#define TX_TEXTS_TEXT_TAG_HANDLER_H_

// The markup handler: recognises markup in a prepared chunk and rewrites the
// chunk's characters and classes in place (classes: texts/character_classes.h).
// It never moves text, except the html entity replacement, which shortens the
// chunk. It is the tags-to-keep list and owns the tags-to-exclude list.
//
//   TTextTagHandler handler(lcid, codepage);
//   handler.RefreshFromSettings(translate_list);     // before each run
//   handler.SetUseUnicode(true);                     // per text
//   TTextChunk chunk{chars, classes, byte_position}; // per chunk
//   handler.CheckBufferForTextMarkerTags(chunk, span);
//   handler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_exclude, false, chunk, span);
//   ...
//
// Chunk operations take the chunk as a TTextChunk: its UTF-16 characters,
// their classes (at least one per character) and the byte position in the
// file where the chunk starts. They read nothing outside the chunk.
//
// Tags in the tag lists and text markers may hold wildcards (texts/tag_wildcards.h):
// "*" any run, "#" one or more digits. A tag with "*" just before its last
// character ("<p*>") is a prefix: every tag that begins so.
//
// Threading: used on the calling thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_records.h"
#include "texts/html_entities.h"
#include "texts/tags_to_delete_list.h"
#include "texts/tags_to_keep_list.h"
#include "texts/tags_to_translate_list.h"

namespace tx {

// A prepared chunk.
struct TTextChunk {
  std::span<char16_t> chars;         // rewritten in place
  std::span<std::uint16_t> classes;  // REQUIRES: classes.size() >= chars.size()
  std::int64_t byte_position = 0;    // where the chunk starts in the file, in bytes
};

// Which tag-file list a pass works with.
enum class TTagHandlerOperation : std::uint8_t { ttho_keep = 0, ttho_exclude = 1 };

// A tag of the keep or exclude list, prepared for searching.
struct TextTagRec {
  TStoredTagRec FromSwapFile;      // the stored tag
  std::u16string compare_stringW;  // the text searched for: up to the first wildcard
  std::u16string copy_of_tag;      // the tag after wildcard conversion (a prefix tag: the prefix)
  std::u16string parameters_stringW;    // between the first space and the end of the opening tag
  std::u16string compare_string_restW;  // exclude tags: the closing part, from "</" on
  bool delete_all_middle = false;       // exclude tags written with "></" or ">*</"
  std::u16string
      wildcard_widestring_section;  // from the first wildcard to before the last character
  char16_t switch_off_wchar = 0;    // the tag's last character, normally ">"
  char16_t opening_end_wchar = 0;   // the opening tag's last character
  std::int32_t tag_comparison_length = 0;
  bool has_tag_wildcards = false;
  bool is_section_tag = false;  // description "section" (any case)
  bool usable = false;          // false: an empty tag, or nothing to search for
};

// A text marker (numbers 14 to 21), prepared for searching.
struct TextMarkerTagrec {
  std::u16string tag;                      // the marker after wildcard conversion
  std::u16string tag_wildcards;            // from the first to the last wildcard code
  std::u16string tag_end;                  // after the last wildcard code
  std::int32_t tag_wildcard_pos = 0;       // 1-based position of the first wildcard code, 0 none
  std::int32_t tag_comparison_length = 0;  // characters before the first wildcard, or all
  bool auto_process = false;               // found automatically (end of sentence only)
};

struct TPartsOfTextFileCountsRec {
  std::int32_t keep_count = 0;
  std::int32_t cut_count = 0;
};

// A media or section tag met in a text, with its byte position in the file.
struct TSectionStart {
  std::u16string text;
  std::int64_t byte_position = 0;
  bool operator==(const TSectionStart&) const = default;
};

// Counts of text markers found, marker 14 first.
using TextMarkerCounts = std::array<std::int32_t, kTextMarkerCount>;

// Called when a kept tag is found (concordancing): the chunk, where the tag
// starts, its length and the tag; returns the length to mark (0 or less:
// the tag is not marked; a length past the chunk's end is cut to it).
using TOnTagFoundHandler =
    std::function<std::int32_t(std::u16string_view chunk, std::int32_t where,
                               std::int32_t length_of_tag, const TextTagRec& tag)>;

class TTextTagHandler : public TTagsToKeepList {
 public:
  // Copies the default tags of the text settings.
  TTextTagHandler(std::uint32_t lcid, std::uint16_t codepage);

  // Before each computation: reloads the text markers and the text-selecting-
  // within entries, and every tag list that the settings report modified
  // (emptied first, then loaded from its temporary file when wanted; left
  // empty when not wanted). The translate list is shared and passed in.
  void RefreshFromSettings(TTagsToTranslateList& tags_to_translate);
  void LoadCurrentTextMarkers();
  // Empty the keep (exclude) list, load it from its temporary file and
  // prepare its tags; false when the file is missing or bad (the list is then
  // empty).
  bool LoadFromSwapFile();
  bool LoadExcludeTagListFromSwapFile();
  // Empties the list, loads it from its temporary file and takes its tags.
  bool LoadTranslationTagsFromSwapFile(TTagsToTranslateList& tags_to_translate);

  // Prepares the tags of a list as it is in memory (after loading or filling).
  void PrepareKeepTags();
  void PrepareExcludeTags();
  void TakeTranslationTags(const TTagsToTranslateList& tags_to_translate);
  void Clear() override;

  TTagsToDeleteList& ExcludeTagList() { return fExcludeTagList; }
  const std::vector<TextTagRec>& TagfileTags(TTagHandlerOperation list) const;
  const TextMarkerTagrec& TextMarker(int number) const;  // 14 to 21
  const std::vector<TTranslateTagRec>& TranslationTags() const { return fTranslationTags; }
  const std::u16string& TagStarterChars(TTagHandlerOperation list) const;
  const std::u16string& TagEnderChars(TTagHandlerOperation list) const;
  const DefaultTagChars& UnwantedTags() const { return fUnwantedTags; }

  bool UseUnicode() const { return fUse_Unicode; }
  // Whether the text is UTF-16 in its file: a character then takes 2 bytes
  // there, else 1 (byte positions of section starts).
  void SetUseUnicode(bool value) { fUse_Unicode = value; }
  bool HandlingOnlyPartsOfText() const { return fHandlingOnlyPartsOfText; }
  bool HasMediaTags() const { return fHasMediaTags; }
  bool HasSectionTags() const { return fHasSectionTags; }
  void SetTagFoundHandler(TOnTagFoundHandler handler) { fTagFoundHandler = std::move(handler); }

  const TPartsOfTextFileCountsRec& PartsOfTextCounts() const { return fparts_of_text_counts; }
  void ClearBeforeMulti_fileProcessing() { fparts_of_text_counts = {}; }
  const TextMarkerCounts& TextMarkersFound() const { return fTextMarkersFound; }
  void ClearArrayOfTagsPresent() { fTextMarkersFound = {}; }
  // Counts of text markers found by a caller that marked them itself
  // (sentence ends marked with TSentenceEndWalk).
  void SetTextMarkersFound(const TextMarkerCounts& counts) { fTextMarkersFound = counts; }
  // Whether sentence ends are found automatically.
  bool MarksSentenceEndsAutomatically() const;
  // Whether no text marker but that is in use: CheckBufferForTextMarkerTags
  // then changes nothing but the classes of sentence ends.
  bool MarksOnlySentenceEndsAutomatically() const;

  // ---- Chunk operations, in the order pre-processing runs them ----------

  // Keeps only the selected parts of the chunk: the rest becomes spaces of
  // class 0x0020.
  void HandleOnlyPartsOfText(const TTextChunk& chunk);
  // Marks the text markers (sentence ends automatically when asked) and
  // returns their counts, also kept as TextMarkersFound().
  TextMarkerCounts CheckBufferForTextMarkerTags(const TTextChunk& chunk,
                                                std::int32_t tag_clearing_max);
  // Exclude: blanks excluded tags and stretches (spaces of class 0x0800).
  // Keep: marks kept tags with class 0x0801 + their index; with
  // storing_section_positions only media and section tags, each also added
  // to section_starts (when given). tag_clearing_limit is the longest tag,
  // in characters. Returns the number of tags blanked or marked.
  std::int32_t CheckBufferForTagFileMarkup(TTagHandlerOperation operation,
                                           bool storing_section_positions, const TTextChunk& chunk,
                                           std::int32_t tag_clearing_limit,
                                           std::vector<TSectionStart>* section_starts = nullptr);
  // Replaces every translation tag by its character followed by spaces;
  // returns the number replaced.
  std::int32_t CheckBufferForTranslationTags(const TTextChunk& chunk) const;
  // Default tags from switch_on to switch_off, at most tag_clearing_limit
  // characters long: Blank makes them spaces of class 0x0800; Mark keeps the
  // text, makes the delimiters 25 and 24 and every class 0x0800. A second
  // switch_on, or markup met first, cancels a tag (for Mark, a sentence end
  // does not). Each returns the number of tags.
  static std::int32_t BlankUnwantedTags(char16_t switch_on, char16_t switch_off,
                                        const TTextChunk& chunk, std::int32_t tag_clearing_limit);
  static std::int32_t MarkUnwantedTags(char16_t switch_on, char16_t switch_off,
                                       const TTextChunk& chunk, std::int32_t tag_clearing_limit);
  // Every character but the first whose class has an unwanted bit and is
  // not markup, between two non-markup characters that both have a
  // surrounded bit, becomes a space (its class stays).
  static void BlankOutMidWordPunctuation(const TTextChunk& chunk, std::uint16_t unwanted,
                                         std::uint16_t surrounded);
  // Marks sentence ends found by their punctuation with class 0x880F;
  // returns their number.
  static std::int32_t AutoMarkSentenceEnds(const TTextChunk& chunk, std::int32_t tag_clearing_max);

  // Html entities of a UTF-16 chunk (before classification): the entity
  // file is loaded from the user's read/write folder on first use. Without
  // one, the named entities are the three built-in ones, or with
  // standard_names the standard named entities of HTML and XML. Returns the
  // new length; `shifts` as tx::ReplaceHtmlEntities gives them.
  std::size_t ReplaceHtmlEntities(std::span<char16_t> chars, bool standard_names = false,
                                  std::vector<TEntityShift>* shifts = nullptr);
  TEntityRecList& Entities() { return fEntities; }

  // The text of a tag: characters below 32 are left out, except 24 and 25,
  // which become ">" and "<".
  static std::u16string Above32PointerToWide(std::u16string_view text);

 protected:
  // Called after the keep tags were reloaded or emptied by RefreshFromSettings.
  virtual void KeepTagsRefreshed() {}

  std::vector<TextTagRec>& MutableTagfileTags() { return fTagfileTags; }
  std::u16string& MutableStarterChars(TTagHandlerOperation list);
  std::u16string& MutableEnderChars(TTagHandlerOperation list);

 private:
  TextTagRec PreparedTag(TTagHandlerOperation list, const TStoredTagRec& stored);
  void PrepareTags(TTagHandlerOperation list);
  void MarkTextMarker(const TTextChunk& chunk, int number, std::size_t start, std::size_t limit,
                      TextMarkerCounts& counts) const;
  // The extent of tag index i found at start (characters), or 0.
  std::size_t TagExtent(TTagHandlerOperation list, const TextTagRec& tag, const TTextChunk& chunk,
                        std::size_t start, std::int32_t limit, std::size_t& rest_cache) const;
  std::int32_t ApplyTag(TTagHandlerOperation list, std::size_t index, bool storing,
                        const TTextChunk& chunk, std::size_t start, std::size_t length,
                        std::vector<TSectionStart>* section_starts) const;

  TTagsToDeleteList fExcludeTagList;
  bool fUse_Unicode = false;
  DefaultTagChars fUnwantedTags{};
  std::array<TSelectTextFile_RecW, kTextSelectionEntries> fSelectWithin{};
  bool fHandlingOnlyPartsOfText = false;
  bool fHasMediaTags = false;
  bool fHasSectionTags = false;
  TPartsOfTextFileCountsRec fparts_of_text_counts;
  TOnTagFoundHandler fTagFoundHandler;

  // Per list (index 0 keep, 1 exclude).
  std::vector<TextTagRec> fTagfileTags;
  std::vector<TextTagRec> fTagFileExcludeTags;
  std::array<std::u16string, 2> fTagStarterChars;
  std::array<std::u16string, 2> fTagEnderChars;
  std::array<std::vector<std::size_t>, 2> fNoWildcards;
  std::array<std::vector<std::size_t>, 2> fHasWildcards;

  std::array<TextMarkerTagrec, kTextMarkerCount> fTextMarkers{};
  TextMarkerCounts fTextMarkersFound{};
  std::vector<TTranslateTagRec> fTranslationTags;
  TEntityRecList fEntities;
  bool fEntityFileTried = false;
  bool fEntityFileLoaded = false;     // fEntities are the user's
  bool fStandardEntityNames = false;  // fEntities are the standard names
};

}  // namespace tx

#endif  // TX_TEXTS_TEXT_TAG_HANDLER_H_
