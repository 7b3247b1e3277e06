// The notes saved with a result: what was made, by whom, when, from which
// kinds of text and under which settings. Every line but the first two and
// the message begins with a tab.

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/utf16.h"
#include "corekit2/list_types.h"
#include "holder/textorin_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/settings_conversions.h"
#include "texts/text_tag_handler.h"

namespace tx {

namespace {

// The version text in the made-by line is cut to this many code units.
constexpr std::size_t kVersionInfoMax = 51;
// Marker texts are cut to this length before they are made readable.
constexpr std::size_t kMarkerShownMax = 100;
// At most this many symbol characters appear in the note.
constexpr std::size_t kSymbolsShownMax = 10;
constexpr int kLastKeepingSelectionEntry = 12;

// Takes the name from the password database for the real user id, then from USER, and falls back
// to "?" so the made-by line never has an empty name.
std::u16string CurrentUserName() {
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr)
    return FromUtf8(pw->pw_name);
  if (const char* user = std::getenv("USER"); user != nullptr) return FromUtf8(user);
  return u"?";
}

std::u16string_view TrueFalse(bool value) { return value ? TXTrue : TXFalse; }

std::u16string Tabbed(std::u16string_view line) {
  std::u16string tabbed(1, u'\t');
  tabbed.append(line);
  return tabbed;
}

// Markers 14 to 20 each have their own text; any other number gets the section-end text.
std::u16string_view MarkerNoteText(int marker) {
  switch (marker) {
    case 14:
      return TXSentenceStartMarkedBy;
    case 15:
      return TXSentenceEndMarkedBy;
    case 16:
      return TXParagraphStartMarkedBy;
    case 17:
      return TXParagraphEndMarkedBy;
    case 18:
      return TXHeadingStartMarkedBy;
    case 19:
      return TXHeadingEndMarkedBy;
    case 20:
      return TXSectionStartMarkedBy;
    default:
      return TXSectionEndMarkedBy;
  }
}

// Kinds 0 to 2 are named here; every other kind gets the relation-list text.
std::u16string_view LinguisticListKindText(int kind) {
  switch (kind) {
    case 0:
      return TXLemmaListFile;
    case 1:
      return TXMatchListFile;
    case 2:
      return TXStopListFile;
    default:
      return TXRelationListFile;
  }
}

// A selection entry as text: its search text, then what must follow it.
std::u16string SelectionEntryText(const TSelectTextFile_RecW& entry) {
  // Example: search "cat" with follow "dog" gives "cat ... dog"; an empty follow gives "cat"
  // alone.
  if (entry.follow.empty()) return entry.search;
  return entry.search + u" ... " + entry.follow;
}

}  // namespace

// strftime returns the length without the terminator, and that length bounds the text; a result
// that does not fit gives an empty string.
std::u16string NowAsText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return FromUtf8(std::string_view(buffer, n));
}

void TTextorinholder::StartStandardNotes(std::int32_t batch_number,
                                         std::u16string_view /*procedure*/,
                                         std::u16string_view message) {
  const TSettingsStore& settings = Settings();
  // Notes are rebuilt from nothing on each call. The list type name, the "# n" line (only in batch
  // mode), the message and the made-by line come first, without a tab.
  fNotes.clear();
  fNotes.push_back(ListTypeName(MainFile.list_type));
  if (batch.mode != 0) fNotes.push_back(u"# " + ToU16(batch_number));
  if (!message.empty()) fNotes.emplace_back(message);
  fNotes.push_back(FormatResource(
      TXMadeByOnWith, {CurrentUserName(), NowAsText(), TXVersionInfo.substr(0, kVersionInfoMax)}));

  // Text formats met.
  if (mixed_text_formats) {
    // Mixed formats give one line in place of the per-format lines.
    fNotes.push_back(Tabbed(TXMixedTextFormats));
  } else {
    // Each format flag adds its own line, so several can appear together.
    if (AllFileHandledInfo.html) fNotes.push_back(Tabbed(TXHTML));
    if (AllFileHandledInfo.zipped_text) fNotes.push_back(Tabbed(TXZippedText));
    if (AllFileHandledInfo.unicode) fNotes.push_back(Tabbed(TXUnicode));
    if (AllFileHandledInfo.utf8) fNotes.push_back(Tabbed(TXUTF8));
    if (AllFileHandledInfo.converted_to_unicode)
      fNotes.push_back(Tabbed(FormatResource(TXConvertedTo, {TXUnicode})));
  }

  // The header line appears only when an end-of-text header is set, followed by how many texts it
  // cut.
  if (const std::u16string header = settings.GetEndOfTextHeader(); !header.empty()) {
    fNotes.push_back(Tabbed(
        FormatResource(TXDocumentHeader, {header}) + u" (" +
        FormatResource(TXCutInNTexts, {ToU16(settings.GetTimesEndOfTextHeaderCut())}) + u")"));
  }

  // Tag handling.
  if (settings.GetIgnoreTags()[0] != 0) {
    // A first character of zero means no tags are ignored. The defaults are copied unit by unit up
    // to the shorter of the two arrays; the rest stays zero.
    IgnoreTagChars tags{};
    const DefaultTagChars defaults = settings.GetIgnoreTags();
    for (std::size_t i = 0; i < tags.size() && i < defaults.size(); ++i) tags[i] = defaults[i];
    fNotes.push_back(
        Tabbed(FormatResource(TXXEqualsAndSpan, {TXTagsToIgnore, IgnoreTag_TypeToString(tags),
                                                 ToU16(settings.GetIgnoreTagsSpan())})));
  }
  // Tag counts can be given only when there is a tag handler, each only when its setting is
  // wanted.
  if (TextTagHandler) {
    if (settings.GetTagsTranslateWanted())
      fNotes.push_back(Tabbed(FormatResource(
          TXTagsToTranslateHandled,
          {ToU16(static_cast<std::int64_t>(TextTagHandler->TranslationTags().size()))})));
    if (settings.GetTagsWanted())
      fNotes.push_back(Tabbed(FormatResource(
          TXTagsToKeepHandled,
          {ToU16(static_cast<std::int64_t>(
              TextTagHandler->TagfileTags(TTagHandlerOperation::ttho_keep).size()))})));
    if (settings.GetTagsExcludeWanted())
      fNotes.push_back(Tabbed(FormatResource(
          TXTagsToExcludeHandled,
          {ToU16(static_cast<std::int64_t>(
              TextTagHandler->TagfileTags(TTagHandlerOperation::ttho_exclude).size()))})));
  }

  // Text selection.
  if (settings.GetTextSelectingWithin()) {
    fNotes.push_back(Tabbed(TXSelectingWithin));
    for (int entry = 1; entry <= kTextSelectionEntries; ++entry) {
      // Entries are numbered from 1, and those with an empty search are left out.
      const TSelectTextFile_RecW context = settings.GetTextSelectWithinContext(entry);
      if (context.search.empty()) continue;
      // Entries 1 to 12 keep the texts they find, 13 to 28 cut them.
      const std::u16string_view kind =
          entry <= kLastKeepingSelectionEntry ? TXKeepingX : TXCuttingX;
      fNotes.push_back(u"\t\t" + FormatResource(kind, {SelectionEntryText(context)}));
    }
    if (TextTagHandler) {
      // The cut and kept counts each appear only when above zero.
      const TPartsOfTextFileCountsRec& counts = TextTagHandler->PartsOfTextCounts();
      if (counts.cut_count > 0)
        fNotes.push_back(u"\t\t" + FormatResource(TXNCut, {ToU16(counts.cut_count)}));
      if (counts.keep_count > 0)
        fNotes.push_back(u"\t\t" + FormatResource(TXNKept, {ToU16(counts.keep_count)}));
    }
  }
  // This line is independent of selecting within, so both can appear.
  if (settings.GetTextSelectingAtAll()) fNotes.push_back(Tabbed(TXSelectingBetween));

  // Only loaded lists are noted, each with its file name for the current tool.
  for (int kind = 0; kind < kLinguisticListKinds; ++kind) {
    if (!LinguisticListLoaded(kind)) continue;
    fNotes.push_back(Tabbed(std::u16string(LinguisticListKindText(kind)) + u" " +
                            settings.GetLemmaMatchStopFilename(CurrentTool(), kind)));
  }
  // The text-settings lines always come after the lines above.
  AddTextSettingsNotes();
}

void TTextorinholder::AddTextSettingsNotes() {
  const TTextsett_rec32& s = ftextsettings;
  fNotes.push_back(
      Tabbed(FormatResource(TXLanguageUsed, {ToU16(static_cast<std::int64_t>(s.lcid))})));
  fNotes.push_back(Tabbed(FormatResource(TXFontIsAndSizeIs, {s.font_name, ToU16(s.font_size)})));
  // This line appears only when some symbols are set. Both position flags give Anywhere, one alone
  // gives Start or End, and neither gives Middle.
  if (!s.symbols_as_characters.empty()) {
    std::u16string_view where = TXMiddle;
    if (s.symbols_may_start_word && s.symbols_may_end_word) {
      where = TXAnywhere;
    } else if (s.symbols_may_start_word) {
      where = TXStart;
    } else if (s.symbols_may_end_word) {
      where = TXEnd;
    }
    fNotes.push_back(Tabbed(
        FormatResource(TXSymbolsTreatedAsCharacters,
                       {std::u16string_view(s.symbols_as_characters).substr(0, kSymbolsShownMax)}) +
        u" " + FormatResource(TXAllowedAtPosXOfWord, {where})));
  }
  // The numbers line is left out when the current tool is 3.
  if (CurrentTool() != 3)
    fNotes.push_back(
        Tabbed(FormatResource(TXXIncludedTF, {TXNumbers, TrueFalse(s.numbers_included)})));
  fNotes.push_back(
      Tabbed(FormatResource(TXHyphensSeparateWords, {TrueFalse(s.hyphens_separate_words)})));
  for (int marker = kFirstTextMarker; marker <= kLastTextMarker; ++marker) {
    // Markers are stored from index 0 for kFirstTextMarker. Automatic takes precedence over any
    // text; with neither, the marker shows as not marked.
    const TTextMarker& m = s.markers[static_cast<std::size_t>(marker - kFirstTextMarker)];
    std::u16string shown;
    if (m.automatic) {
      shown = u"auto";
    } else if (!m.text.empty()) {
      // Cut to 100 units before encoded CR, LF and TAB are turned into readable form.
      shown = EncodedCRLFTABToReadableStr(std::u16string_view(m.text).substr(0, kMarkerShownMax));
    } else {
      shown = TXNotMarked;
    }
    fNotes.push_back(Tabbed(FormatResource(MarkerNoteText(marker), {shown})));
  }
  // The total appears only when above zero.
  if (fTotalTextsToProcess > 0)
    fNotes.push_back(Tabbed(FormatResource(TXNTotalTextsToProcess, {ToU16(fTotalTextsToProcess)})));
}

void TTextorinholder::AddOneDuringMainComputationNote(std::u16string_view text) {
  // Empty text adds nothing; every other text becomes one tabbed line.
  if (!text.empty()) fNotes.push_back(Tabbed(text));
}

void TTextorinholder::AddOneLaterNote(std::u16string_view text) {
  if (text.empty()) return;
  // A later note is an untabbed line with the time and user, then the tabbed text; empty text adds
  // neither.
  fNotes.push_back(FormatResource(TXLaterNoteBy, {NowAsText(), CurrentUserName()}));
  AddOneDuringMainComputationNote(text);
}

void TTextorinholder::AddNoteDetails(const std::vector<std::u16string>& lines) {
  for (const std::u16string& line : lines) AddOneDuringMainComputationNote(line);
}

void TTextorinholder::AddATimingNote(std::uint8_t list_type, const TListTimings& timings) {
  // A list type outside the timing table adds no note.
  if (list_type >= timings.milliseconds.size()) return;
  const std::int64_t total_ms = timings.milliseconds[list_type];
  // The total is split into hours, minutes (0–59), seconds (0–59) and milliseconds.
  const std::int64_t h = total_ms / 3600000;
  const std::int64_t m = total_ms / 60000 % 60;
  const std::int64_t s = total_ms / 1000 % 60;
  const std::int64_t ms = total_ms % 1000;
  std::u16string time_text;
  // Examples: 450 ms gives "took 450 ms"; 200 ms or less with no whole second gives no note; 5300
  // ms gives 5 seconds, dropping the 300 ms; 3725000 ms (1 h 2 min 5 s) gives "62:05".
  if (m == 0 && s == 0 && ms > 200 && h == 0) {
    time_text = FormatResource(TXTookNMs, {ToU16(ms)});
  } else if (h == 0 && m == 0 && s == 0) {
    return;
  } else if (h != 0 || m != 0) {
    char buffer[32];
    // Precision .2 pads each integer with zeros to at least two digits; hours are folded into the
    // minutes.
    std::snprintf(buffer, sizeof buffer, "%.2lld:%.2lld", static_cast<long long>(h * 60 + m),
                  static_cast<long long>(s));
    time_text = FormatResource(TXTookX, {FromUtf8(buffer)});
  } else {
    time_text = FormatResource(TXTookNSeconds, {ToU16(s)});
  }
  // The timing line is tabbed by hand, with the list type name before the time.
  fNotes.push_back(u"\t" + ListTypeName(list_type) + u" (" + time_text + u")");
}

}  // namespace tx
