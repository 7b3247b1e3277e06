#ifndef TX_API_HOST_DIALOGS_H_
#define TX_API_HOST_DIALOGS_H_

// Connects the engine's message boxes to the host (the boxes themselves are
// in corekit2/message_box.h and corekit2/message_dialogs.h).

#include <cstdint>

namespace tx {

// The host's answerer of message boxes (null removes it): gets the context,
// the kind, the text, the caption and the default answer; returns the
// answer.
using THostDialogAnswerer = std::int32_t (*)(void* context, std::int32_t kind, const char16_t* text,
                                             const char16_t* caption, std::int32_t default_answer);
void SetHostDialogAnswerer(THostDialogAnswerer answerer, void* context);

// "Don't show this again" answers are kept in the user's read/write folder
// of the settings in force.
void KeepDialogChoicesInUserFolder();

}  // namespace tx

#endif  // TX_API_HOST_DIALOGS_H_
