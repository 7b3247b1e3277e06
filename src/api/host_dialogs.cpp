/*
 * Hands the host's message-box answerer to the dialog layer, and keeps "don't show again" choices
 * in the user's folder.
 */
#include "api/host_dialogs.h"

#include "corekit2/message_box.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"

namespace tx {

void SetHostDialogAnswerer(THostDialogAnswerer answerer, void* context) {
  SetDialogCallback(answerer, context);
}

void KeepDialogChoicesInUserFolder() {
  SetDontTellMeAgainFolderSource([] { return Settings().GetUserReadWriteFolder(); });
}

}  // namespace tx
