#ifndef TX_TEXTS_TEXTS_NOT_READ_H_
#define TX_TEXTS_TEXTS_NOT_READ_H_

// The texts a run did not read, each with the reason: found while the texts
// were chosen (a folder entry that cannot be a text) or while they were read.
// A run that leaves texts out says so: the names go to the host and into the
// result's notes, never silently away.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "suite/filekit/folder_iterator.h"

namespace tx {

// Stored values (hosts see them through the not-read export).
enum class TNotReadReason : std::int32_t {
  kUnreadable = 1,        // it cannot be opened or read (permission, an I/O error)
  kMissing = 2,           // it does not exist (any more), or a link leads nowhere
  kNotAFile = 3,          // a folder, a device, a pipe or a socket
  kBadName = 4,           // its name is not valid in the file system's encoding (UTF-8)
  kChangedWhileRead = 5,  // it shrank or failed part-way while it was read
  kBinary = 6,            // not text: a NUL byte in its first block, or a binary signature
  kEmpty = 7,             // no bytes
  kTooLarge = 8,          // a zip entry above the size the engine reads into memory
};

// Whether texts left out for this reason make a run incomplete. Binary and
// empty files are passed over on purpose: no text was lost.
bool NotReadIsError(TNotReadReason reason);
// The reason in words: "cannot be read", "not text (binary)"...
std::u16string_view NotReadReasonText(TNotReadReason reason);

struct TTextNotRead {
  std::u16string name;  // full name (for a name that is not UTF-8, its bytes escaped \xNN)
  TNotReadReason reason = TNotReadReason::kUnreadable;
};

// Why a named file cannot be a text: missing, unreadable, not a regular
// file, or empty; nothing when it is a regular file with bytes.
std::optional<TNotReadReason> WhyNotAText(std::u16string_view name);
// The reason for an entry a folder walk passed over.
TNotReadReason ReasonForSkipped(SkippedEntry why);

// Whether the first bytes of a text look binary: a NUL byte among the first
// kBinaryCheckBytes, or a signature of a known binary format (PDF, zip,
// executables, images, compressed files, this engine's own result files).
// The caller must not ask for a text it reads as UTF-16, whose NUL bytes
// are its characters.
inline constexpr std::size_t kBinaryCheckBytes = 4096;
bool LooksBinary(std::span<const std::uint8_t> head);

}  // namespace tx

#endif  // TX_TEXTS_TEXTS_NOT_READ_H_
