// The word-list result file (layout in whole_wordlist_holder.h), its text
// export and the word-list lines of its notes.

#include <algorithm>
#include <array>

#include "base/text_file.h"
#include "base/utf16.h"
#include "keywords/keywords_settings_block.h"
#include "settings/settings_store.h"
#include "settings/stored_settings_records.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/stream_forms.h"
#include "wordlist/detailed_consistency_list.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/wordlist_texts.h"

namespace tx {

namespace {

// A word list's format version is raised to this when saved.
constexpr std::int32_t kMinWordListVersion = 11;

// Whether the key-words part starts with the bare list stream of results
// written before the key-words list had its own form:
//   offset 0  Int32 formula count (0: that list never had formulas)
//          4  Int32 heading count
//          8  Byte  list type (1)
// In the list's own form the same bytes are the reserved byte (0), the
// Int32 formula count and the Int32 heading count: when its first four bytes
// are zero the formula count is 0 and byte 8 is the high byte of the heading
// count, 0 for any count a file can hold.
bool StartsWithBareListStream(ByteReader in) {
  const std::uint32_t formulas = in.ReadLE<std::uint32_t>();
  in.ReadLE<std::uint32_t>();
  const std::uint8_t list_type = in.ReadU8();
  return in.Ok() && formulas == 0 && list_type == kKeyWordListType;
}

}  // namespace

bool T_WholeWordlistHolder::SaveToStream(ByteWriter& out) {
  TextorinExtraStuff.main_list_count = MainFile.list_type == kDetailedConsistencyListType
                                           ? fDetailedConsistencyList->Count()
                                           : MainListCount();
  if (!TTextorinholder::SaveToStream(out)) return false;
  WriteWordlistSettings(out, WordlistSettings);
  WriteStringList(out, fNotes);
  SavedTextSettings(out);
  TStoredListInfo& info = fWLWords->StoredListInfo.fdata;
  info.version_number = std::max(info.version_number, kMinWordListVersion);
  switch (MainFile.list_type) {
    case 0: {
      // Reading marks the number-of-texts figures checked (ReadListsOfType);
      // the written copy carries the mark already, so that a result read
      // back saves to the same bytes. The list in memory keeps its own mark.
      bool& checked = info.OverSpillData.n_texts_checked;
      const bool checked_in_memory = checked;
      checked = true;
      const bool words_saved = fWLWords->SaveToStream(out);
      checked = checked_in_memory;
      if (!words_saved || !fStats->SaveToStream(out) || !fKeywordsList->SaveToStream(out))
        return false;
      {
        std::array<std::uint8_t, kStoredKeyWordsSettingsSize> block{};
        EncodeKeyWordsSettingsBlock(fKeywordsList->Settings, block);
        out.WriteBytes(std::span<const std::uint8_t>(block));
      }
      SavedColours(out);
      return true;
    }
    case kDetailedConsistencyListType:
      return fDetailedConsistencyList->SaveToStream(out) && fStats->SaveToStream(out);
    default:
      // Relationship results are saved by their own tool.
      return false;
  }
}

bool T_WholeWordlistHolder::ReadWholeFromStream(ByteReader& in) {
  bool ok = TTextorinholder::ReadWholeFromStream(in) && ReadWordlistSettings(in, WordlistSettings);
  if (ok) {
    fNotes = ReadStringList(in);
    ok = in.Ok() && ReadTextSettings(in) && ReadListsOfType(in);
  }
  if (ok) {
    const std::uint32_t lcid = ftextsettings.lcid;
    for (TTXBaseDataClass* list : Lists()) list->SetLcid(lcid);
  }
  AfterReadWhole(ok);
  return ok;
}

bool T_WholeWordlistHolder::ReadListsOfType(ByteReader& in) {
  if (MainFile.list_type == kDetailedConsistencyListType) {
    if (!fDetailedConsistencyList->ReadFromStream(in) || !fStats->ReadFromStream(in)) return false;
    fStats->SetSortToFNameSort();
    return in.Ok();
  }
  if (MainFile.list_type != 0) return false;
  if (!fWLWords->ReadFromStream(in) || !fStats->ReadFromStream(in)) return false;
  // Number-of-texts figures not yet checked are checked once, here.
  TOverspillExtraSavedData& overspill = fWLWords->StoredListInfo.fdata.OverSpillData;
  if (!overspill.n_texts_checked) {
    fWLWords->BasedOnOneTextFile();
    overspill.n_texts_checked = true;
  }
  fStats->SetSortToFNameSort();
  if (fWLWords->StoredListInfo.fdata.version_number > 0) {
    if (!ReadKeywordsPart(in) || !ReadColours(in)) return false;
  }
  return in.Ok();
}

bool T_WholeWordlistHolder::ReadKeywordsPart(ByteReader& in) {
  std::unique_ptr<TKeyWordList> list = NewKeywordsList();
  const bool read =
      StartsWithBareListStream(in) ? list->ReadBareListStream(in) : list->ReadFromStream(in);
  if (!read || in.Remaining() < kStoredKeyWordsSettingsSize) return false;
  std::array<std::uint8_t, kStoredKeyWordsSettingsSize> block{};
  for (std::uint8_t& b : block) b = in.ReadU8();
  if (!in.Ok()) return false;
  // Held as stored, so that the block goes back byte for byte (the rules
  // of a key-words result's written copy do not apply here).
  list->Settings = DecodeKeyWordsSettingsBlock(block);
  SetKeywordsList(std::move(list));
  return true;
}

bool T_WholeWordlistHolder::SaveWholeListAsText(std::u16string_view file_name) {
  std::u16string text;
  for (std::int32_t row = 0; row < fWLWords->Count(); ++row) {
    const TWordlistEntry& e = fWLWords->WordEntry(row);
    text += e.data.prefix_or_tag + e.data.w + e.data.suffix;
    text += u'\t';
    text += ToU16(TTXWordList::EffectiveFrequency(e));  // a lemma's total
    text += u"\r\n";
  }
  return WriteUtf16TextFile(file_name, text);
}

void T_WholeWordlistHolder::AddTextSettingsNotes() {
  TTextorinholder::AddTextSettingsNotes();
  auto add = [this](std::u16string line) { fNotes.push_back(u"\t" + std::move(line)); };
  if (Using_Stoplist) {
    add(FormatResource(TXNStoplistTypesRemov,
                       {ToU16(fStats->Overall_stats.stoplist_types_removed)}));
    add(FormatResource(TXNStoplistTokensRemo,
                       {ToU16(fStats->Overall_stats.stoplist_tokens_removed)}));
  }
  add(std::u16string(fWLWords->OperatingInUnicode() ? TXUnicode : TXSingleByteFormat));
  add(FormatResource(TXMinimumXIs, {TXFrequency, ToU16(WordlistSettings.min_word_frequency)}));
  add(FormatResource(TXMaximumXIs, {TXFrequency, ToU16(WordlistSettings.max_word_frequency)}));
  add(FormatResource(TXMinimumXIs, {TXTexts, ToU16(WordlistSettings.min_texts)}));
  add(FormatResource(TXMaximumXIs, {TXTexts, ToU16(ftextsettings.max_texts)}));
  add(FormatResource(TXMinimumXIs, {TXWordLength, ToU16(WordlistSettings.min_word_length)}));
  add(FormatResource(TXMaximumXIs, {TXWordLength, ToU16(WordlistSettings.max_word_length)}));
  if (ftextsettings.tag_treatment == kTagTreatmentTagsOnly)
    add(std::u16string(TXTagsOnlyTreatment));
}

}  // namespace tx
