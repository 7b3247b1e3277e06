#ifndef TX_INDEX_INDEX_FILE_OPS_H_
#define TX_INDEX_INDEX_FILE_OPS_H_

// Backing up and deleting the files of a word-list index.

#include <string_view>

namespace tx {

// Each existing file of index `name` gets a backup "<file>.bak" (the
// previous backup goes): a second link to the same bytes, or a copy where
// links cannot be made. The index's own files are left as they are (a new
// index replaces them by renaming, which leaves the backup's bytes alone).
// False when a file that exists could not be backed up.
bool TryToBackupIndexFiles(std::u16string_view name);
// Deletes the four files of index `name` (those that exist); false when
// one of them could not be deleted.
bool TryToDeleteIndexFiles(std::u16string_view name);

}  // namespace tx

#endif  // TX_INDEX_INDEX_FILE_OPS_H_
