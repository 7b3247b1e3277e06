#ifndef TX_API_HOLDER_STEPS_H_
#define TX_API_HOLDER_STEPS_H_

// Steps that the computing exports share: making a new holder, bringing its
// tag handler up to date, and saving a holder's result for the host.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/api_state.h"

namespace tx {

class TTextorinholder;

// The list kinds a word list holder is made with.
inline constexpr std::uint8_t kWordListKindWordList = 0;
inline constexpr std::uint8_t kWordListKindIndex = 23;

// Prepares the tag objects, frees the word list holder and makes a new one
// of the list kind (0 or 23) with the text settings, using the stop list and
// the lemma list when they are loaded, the general tag handler and the
// tags-to-translate list. The stop level goes back to 0, as for every new
// holder. False (and no holder) when any of it fails.
bool RenewWordListHolder(std::uint8_t list_kind);

// Units of the message buffer handed to the host's progress callback.
inline constexpr std::size_t kProgressMessageUnits = 101;

// Passes the holder's "n of out_of" progress to the host's progress callback
// (SetProgressShowProc), read when the progress is shown, so a callback
// installed later still gets it.
void ConnectHostProgress(TTextorinholder& holder);

// Before a computation: the holder's tag handler becomes the state's general
// tag handler, refreshed from the settings (TApiState::RefreshedTagHandler).
void RefreshHolderTagHandler(TTextorinholder& holder);

// Whether saving to `name` would overwrite one of the current tool's chosen
// texts: the same file by device and inode (every other name of it too). A
// target that does not exist cannot be a text.
bool NamesAChosenText(std::u16string_view name);

// Saves a holder's result under `name`: as text under the name with its
// extension changed to ".txt" when `as_text`, else as a result file (a name
// without extension takes the list type's). Missing folders of the name are
// created. On success `saved_name` holds the file written (cut to 260
// characters); it is cleared first in every case. False when the folder
// cannot be made, when the file written would be one of the current tool's
// chosen texts (the same device and inode), or when the file cannot be
// written (WriteFileAtomically: an existing file is then left as it was).
// A result file names the tool that saved it by the current tool, and only
// that tool's readers accept it: a save selects the result's own tool for
// its length (a host may have loaded key words, or a word list, while
// another tool was current), then the host's tool again.
class TSavingAsTool {
 public:
  explicit TSavingAsTool(std::uint8_t tool);
  ~TSavingAsTool();
  TSavingAsTool(const TSavingAsTool&) = delete;
  TSavingAsTool& operator=(const TSavingAsTool&) = delete;

 private:
  std::uint8_t fPrevious;
};

bool SaveHolderResult(TTextorinholder& holder, std::u16string_view name, bool as_text,
                      TApiNameBuffer& saved_name);

}  // namespace tx

#endif  // TX_API_HOLDER_STEPS_H_
