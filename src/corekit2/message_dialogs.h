#ifndef TX_COREKIT2_MESSAGE_DIALOGS_H_
#define TX_COREKIT2_MESSAGE_DIALOGS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "corekit2/corekit2_api.h"

namespace tx {

enum class DialogKind : std::int32_t {
  kInformation = 0,
  kWarning = 1,
  kError = 2,
  kConfirmation = 3
};
// Answers, numbered as the platform's message boxes number them.
enum class DialogAnswer : std::int32_t { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// A host's answerer of message boxes: gets the kind, the text, the caption
// and the default answer, returns the answer. Context comes first.
using DialogCallback = std::int32_t (*)(void* context, std::int32_t kind, const char16_t* text,
                                        const char16_t* caption, std::int32_t default_answer);

TX_COREKIT2_API void SetDialogCallback(DialogCallback callback, void* context);

// Every message box of the engine goes through here. The message is logged;
// a host callback answers it when one is installed, otherwise the default
// answer stands and nothing blocks. An answer that is not one of the four
// known ones counts as the default.
TX_COREKIT2_API DialogAnswer ShowMessageDialog(DialogKind kind, std::u16string_view text,
                                               std::u16string_view caption,
                                               DialogAnswer default_answer);

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_DIALOGS_H_
