// The key-words result file, its text export and the key-word lines of its
// notes.
//
// After the 57-byte header and the holder's extra-stuff block (list type 1):
//
//   size    part
//   2664    key-words settings block (keywords/keywords_settings_block.h); the
//           written copy has byte 2 = 1, max_keywords = -|max_keywords| (at
//           most -1) and version = max(version, 7)
//   192     colour settings
//   -       notes: string list (suite/corekit1/stream_forms.h)
//   3028    text settings
//   -       the key-word list stream (keywords/keyword_list.h)
//   -       the cluster list stream (keywords/kw_cluster_list.h)
//   -       the plot list stream (keywords/kw_plot_list.h)
//   -       the link list stream (keywords/kw_link_list.h); read after the plot
//           list, whose reliable_Kwlink_numbers says which form it has
//   4       int32: the plot list's words_in_file
//
// List type 2 (the key-words database) is neither written nor read here.
// Files of holder versions below 5 carry an older, shorter settings block
// and are refused.
#include <utility>

#include "base/log.h"
#include "keywords/keyword_list.h"
#include "keywords/keyword_notes.h"
#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Holder versions from which the settings block has its present size.
constexpr std::int32_t kFirstHolderVersionWithFullKWSettings = 5;

}  // namespace

bool T_WholeKeywordsHolder::SaveToStream(ByteWriter& out) {
  if (MainFile.list_type != kKeyWordListType) return false;
  TextorinExtraStuff.main_list_count = MainListCount();
  if (!TTextorinholder::SaveToStream(out)) return false;
  WriteKeyWordsSettingsBlock(out, fKWList->Settings);
  SavedColours(out);
  WriteStringList(out, fNotes);
  SavedTextSettings(out);
  if (!fKWList->SaveToStream(out) || !fClusterList->SaveToStream(out) ||
      !fPlots->SaveToStream(out) || !fKWLinks->SaveToStream(out))
    return false;
  out.WriteI32(fPlots->words_in_file);
  return true;
}

bool T_WholeKeywordsHolder::ReadWholeFromStream(ByteReader& in) {
  bool ok = TTextorinholder::ReadWholeFromStream(in) && MainFile.list_type == kKeyWordListType &&
            TextorinExtraStuff.TextorinHolderVersion >= kFirstHolderVersionWithFullKWSettings;
  TKeyWordsSettingsBlock settings = fKWList->Settings;
  if (ok) ok = ReadKeyWordsSettingsBlock(in, settings) && ReadColours(in);
  if (ok) {
    fNotes = ReadStringList(in);
    ok = in.Ok() && ReadTextSettings(in);
  }
  // The plot list comes before the link list, whose form depends on it.
  ok = ok && fKWList->ReadFromStream(in) && fClusterList->ReadFromStream(in) &&
       fPlots->ReadFromStream(in) && fKWLinks->ReadFromStream(in);
  if (ok) {
    const std::int32_t words_in_file = static_cast<std::int32_t>(in.ReadLE<std::uint32_t>());
    ok = in.Ok();
    if (ok) fPlots->words_in_file = words_in_file;
  }
  if (ok) {
    settings.plots_computed = fPlots->Count() > 0;
    settings.links_computed = fKWLinks->Count() > 0 || fClusterList->Count() > 0;
    fKWList->Settings = std::move(settings);
    // The file does not carry how many key words were found before the list
    // was cut to max_keywords; the list holds at least that many.
    fKWList->n_actually_obtained = fKWList->Count();
    fKWList->fKWStats->SetSortToFNameSort();
    const std::uint32_t lcid = ftextsettings.lcid;
    fKWList->SetLcid(lcid);
    for (TTXBaseDataClass* list : Lists()) list->SetLcid(lcid);
  } else if (LoggingOn()) {
    Log("ReadWholeFromStream: the key-words result could not be read");
  }
  AfterReadWhole(ok);
  return ok;
}

bool T_WholeKeywordsHolder::SaveWholeListAsText(std::u16string_view file_name) {
  return fKWList->SaveWholeListAsText(file_name);
}

void T_WholeKeywordsHolder::AddTextSettingsNotes() {
  ftextsettings.lcid = fKWList->Settings.text_settings.lcid;
  TTextorinholder::AddTextSettingsNotes();
  if (MainFile.list_type != kKeyWordListType) return;
  TKeyWordNotesFacts facts;
  facts.words_examined = temp_words_examined;
  facts.words_ignored_by_consistency = temp_words_ignored_by_consistency;
  facts.fast_minimal_processing = Settings().GetFastMinimalProcessing(CurrentTool());
  facts.using_stoplist = Using_Stoplist;
  facts.link_count = fKWLinks->Count();
  facts.cluster_count = fClusterList->Count();
  facts.plot_count = fPlots->Count();
  for (std::u16string& line : KeyWordListNotesLines(*fKWList, facts))
    fNotes.push_back(std::move(line));
}

}  // namespace tx
