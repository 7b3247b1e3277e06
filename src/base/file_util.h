#ifndef TX_BASE_FILE_UTIL_H_
#define TX_BASE_FILE_UTIL_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

inline constexpr char16_t kPathDelimiter = u'/';

// File names inside the engine are UTF-16; the file system takes UTF-8.
std::filesystem::path ToPath(std::u16string_view name);
std::u16string FromPath(const std::filesystem::path& path);

// Name parts. The folder part keeps its trailing delimiter ("/a/b/" of
// "/a/b/c.txt"); the extension includes its dot and is taken from the file
// name only ("" when there is none).
std::u16string ExtractFilePath(std::u16string_view name);
std::u16string ExtractFileName(std::u16string_view name);
std::u16string ExtractFileExt(std::u16string_view name);
std::u16string ChangeFileExt(std::u16string_view name, std::u16string_view ext);
std::u16string IncludeTrailingDelimiter(std::u16string_view folder);
std::u16string ExcludeTrailingDelimiter(std::u16string_view folder);

bool FileExists(std::u16string_view name);    // a regular file (links followed)
bool FolderExists(std::u16string_view name);  // a directory (links followed)
// Creates the folder and every missing parent; true when it exists afterwards.
bool ForceDirectories(std::u16string_view folder);
std::optional<std::int64_t> FileSize(std::u16string_view name);
// Last-write time as a day count from 30 December 1899 with the time of day
// as the fraction (local time); nullopt when the file cannot be read.
std::optional<double> FileDateTime(std::u16string_view name);

// Two names of the same file: equal ignoring case (as the engine always
// compared names), or the same file once links and relative parts are
// resolved.
bool SameFile(std::u16string_view a, std::u16string_view b);

// Opens a file for reading only when it is a regular file (a symbolic link
// to one is followed). A FIFO, device, socket or folder is refused without
// waiting on it, so a special file named as a text or a list can never block
// the engine. Returns the descriptor (close-on-exec), or -1 with the reason
// in words in *why when why is given.
int OpenRegularFile(std::u16string_view name, std::string* why = nullptr);
// Why a file cannot be opened by OpenRegularFile ("... is not a regular
// file"), or "" when it can.
std::string UnreadableFileReason(std::u16string_view name);

// Reads a whole file (a regular file only, see OpenRegularFile); nullopt
// when it cannot be read or is larger than max_bytes.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::u16string_view name,
                                                       std::uint64_t max_bytes);
// Writes a whole file safely: the bytes go to a temporary name in the same
// folder, which is renamed over the target only when every byte was written
// and flushed. A failed write leaves an existing target untouched. A name
// that is a symbolic link writes its target (the link stays); a replaced
// file keeps its permission bits. False, with nothing written, when the
// target is not a regular file or has other hard links (replacing it would
// part it from them).
bool WriteFileAtomically(std::u16string_view name, std::span<const std::uint8_t> bytes);
// Whether name (links followed) is a character device or a FIFO, such as
// /dev/null, /dev/stdout or a named pipe: a target that is written to as
// named rather than replaced.
bool IsStreamFile(std::u16string_view name);
// Writes bytes to a character device or FIFO as named (opened for writing
// without creating or renaming anything; a FIFO waits for its reader), and
// any other name with WriteFileAtomically. False when a byte could not be
// written.
bool WriteFileAsNamed(std::u16string_view name, std::span<const std::uint8_t> bytes);
// Why WriteFileAtomically refuses name before writing anything ("has other
// hard links, which would keep the old bytes"); empty when it does not.
std::string SaveRefusal(std::u16string_view name);

// The engine's private temporary folder: "textorin7-<uid>" under $TMPDIR (or
// /tmp), created with mode 0700 and checked to be a directory owned by this
// user, never a link. Ends with a delimiter; throws when no safe folder can
// be had.
std::u16string PrivateTempFolder();

// The running program's folder, with a trailing delimiter.
std::u16string ProgramFolder();

}  // namespace tx

#endif  // TX_BASE_FILE_UTIL_H_
