/*
 * Wraps the file system for UTF-16 names, converting them to UTF-8 for each system call. It covers
 * path pieces split on the delimiter, existence and size checks, a modification time as a day
 * count, and reading and writing whole files. Reading opens only regular files and never blocks on
 * a FIFO. WriteFileAsNamed writes character devices and FIFOs in place and hands other targets to
 * WriteFileAtomically. That function writes a temporary file and renames it over the end of any
 * symbolic-link chain. SaveRefusal puts into words why such a replacement would be refused.
 */
#include "base/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>
#include <stdexcept>
#include <system_error>

#include "base/utf16.h"

namespace tx {
namespace fs = std::filesystem;

fs::path ToPath(std::u16string_view name) { return fs::path(ToUtf8(name)); }

std::u16string FromPath(const fs::path& path) { return FromUtf8(path.native()); }

// The folder part keeps its final delimiter; a name without one has an empty folder part.
std::u16string ExtractFilePath(std::u16string_view name) {
  const std::size_t slash = name.rfind(kPathDelimiter);
  return slash == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(name.substr(0, slash + 1));
}

std::u16string ExtractFileName(std::u16string_view name) {
  const std::size_t slash = name.rfind(kPathDelimiter);
  return std::u16string(slash == std::u16string_view::npos ? name : name.substr(slash + 1));
}

// The dot is sought in the file name only, so a dot in a folder name is never taken for one. The
// result includes the dot, and ".profile" counts wholly as an extension.
std::u16string ExtractFileExt(std::u16string_view name) {
  const std::u16string file = ExtractFileName(name);
  const std::size_t dot = file.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : file.substr(dot);
}

// "notes.txt" with ".lst" gives "notes.lst"; a name without an extension just gets the new one
// appended.
std::u16string ChangeFileExt(std::u16string_view name, std::u16string_view ext) {
  const std::size_t ext_length = ExtractFileExt(name).size();
  std::u16string result(name.substr(0, name.size() - ext_length));
  result += ext;
  return result;
}

std::u16string IncludeTrailingDelimiter(std::u16string_view folder) {
  std::u16string result(folder);
  if (result.empty() || result.back() != kPathDelimiter) result += kPathDelimiter;
  return result;
}

// Stops at one character, so a root made of the delimiter alone is kept.
std::u16string ExcludeTrailingDelimiter(std::u16string_view folder) {
  std::u16string result(folder);
  while (result.size() > 1 && result.back() == kPathDelimiter) result.pop_back();
  return result;
}

bool FileExists(std::u16string_view name) {
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(ToPath(name), ec);
}

bool FolderExists(std::u16string_view name) {
  std::error_code ec;
  return !name.empty() && fs::is_directory(ToPath(name), ec);
}

bool ForceDirectories(std::u16string_view folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path path = ToPath(folder);
  // The error of create_directories is ignored: success is whether a folder stands there
  // afterwards, so an existing folder passes and a file of that name fails.
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::optional<std::int64_t> FileSize(std::u16string_view name) {
  std::error_code ec;
  const auto size = fs::file_size(ToPath(name), ec);
  if (ec) return std::nullopt;
  return static_cast<std::int64_t>(size);
}

std::optional<double> FileDateTime(std::u16string_view name) {
  struct stat st {};
  if (::stat(ToUtf8(name).c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  const std::time_t t = st.st_mtime;
  if (::localtime_r(&t, &local) == nullptr) return std::nullopt;
  // Days from 1899-12-30 to the local calendar date, via days from the civil
  // epoch (Howard Hinnant's algorithm), then the time of day as a fraction.
  const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
  const int m = local.tm_mon + 1;
  const int d = local.tm_mday;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days_since_1970 = static_cast<long long>(era) * 146097 + doe - 719468;
  constexpr long long kDays1899To1970 = 25569;
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return static_cast<double>(days_since_1970 + kDays1899To1970) + seconds / 86400.0;
}

bool SameFile(std::u16string_view a, std::u16string_view b) {
  // Names equal ignoring case are taken as the same file before any look-up. Otherwise both are
  // resolved through the symbolic links that exist, and a resolution error means different.
  if (EqualIgnoringCase(a, b)) return true;
  std::error_code ec_a;
  std::error_code ec_b;
  const fs::path pa = fs::weakly_canonical(ToPath(a), ec_a);
  const fs::path pb = fs::weakly_canonical(ToPath(b), ec_b);
  return !ec_a && !ec_b && pa == pb;
}

namespace {

std::string KindOfSpecialFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

}  // namespace

int OpenRegularFile(std::u16string_view name, std::string* why) {
  const std::string path = ToUtf8(name);
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer
  // for ever. It is taken off again once the file is known to be regular.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (why != nullptr) *why = path + ": " + std::generic_category().message(errno);
    return -1;
  }
  struct stat st {};
  // A failed fstat also lands here; with st still zero, the message names "a special file".
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (why != nullptr)
      *why = path + " is " + KindOfSpecialFile(st.st_mode) +
             ", not a regular file: only regular files are read";
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Blocking mode is restored, so later reads wait for data as an ordinary read would.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    if (why != nullptr) *why = path + ": " + std::generic_category().message(errno);
    ::close(fd);
    return -1;
  }
  // The caller owns the returned descriptor and must close it.
  return fd;
}

std::string UnreadableFileReason(std::u16string_view name) {
  // The file is opened only to learn why it would fail; an empty result means it opens as a
  // regular file.
  std::string why;
  const int fd = OpenRegularFile(name, &why);
  if (fd >= 0) ::close(fd);
  return why;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::u16string_view name,
                                                       std::uint64_t max_bytes) {
  const int fd = OpenRegularFile(name);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A file over max_bytes is refused before anything is allocated, using the size of the
  // descriptor already open.
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted reads are retried; a read of 0 bytes or an error ends the loop with what was
    // read so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);  // a file that shrank while being read gives what was there
  return bytes;
}

namespace {

// The file a save replaces: a symbolic link is followed to the end of its
// chain, so that the link stays and its target gets the new bytes. nullopt
// for a chain that loops or cannot be read.
std::optional<std::string> FileBehindLinks(std::string name) {
  // A chain of 40 links or more is given up as a loop.
  constexpr int kMaxLinkHops = 40;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(name.c_str(), link.data(), link.size());
    // An empty target, or one filling the whole PATH_MAX buffer and so possibly cut short, is
    // refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
    link.resize(static_cast<std::size_t>(n));
    // A relative target is read from the link's own folder; a link named without a slash keeps it
    // relative to the working directory.
    if (link.front() != '/') {
      const std::size_t slash = name.rfind('/');
      if (slash != std::string::npos) link = name.substr(0, slash + 1) + link;
    }
    name = std::move(link);
  }
  return std::nullopt;
}

// Writes every byte to fd; false when one could not be written.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, so the loop cannot spin without progress.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string SaveRefusal(std::u16string_view name) {
  const std::optional<std::string> behind = FileBehindLinks(ToUtf8(name));
  if (!behind) return "its symbolic links lead nowhere that can be written";
  struct stat old {};
  // A target that cannot be stat'ed, such as a file not made yet, raises no refusal.
  if (::stat(behind->c_str(), &old) != 0) return {};
  if (S_ISDIR(old.st_mode)) return "it is a folder";
  if (!S_ISREG(old.st_mode) && !S_ISCHR(old.st_mode) && !S_ISFIFO(old.st_mode))
    return "it is not a regular file, a character device or a FIFO";
  if (old.st_nlink > 1) return "it has other hard links, which would keep the old bytes";
  return {};
}

bool IsStreamFile(std::u16string_view name) {
  struct stat st {};
  // stat follows symbolic links, so a link to a FIFO counts as a stream.
  return ::stat(ToUtf8(name).c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

bool WriteFileAsNamed(std::u16string_view name, std::span<const std::uint8_t> bytes) {
  // Devices and FIFOs are written in place, since renaming a new file over them would swap out the
  // device or pipe itself.
  if (!IsStreamFile(name)) return WriteFileAtomically(name, bytes);
  const int fd = ::open(ToUtf8(name).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, bytes);
  return (::close(fd) == 0) && ok;
}

bool WriteFileAtomically(std::u16string_view name, std::span<const std::uint8_t> bytes) {
  const std::string given = ToUtf8(name);
  if (given.empty()) return false;
  const std::optional<std::string> behind = FileBehindLinks(given);
  if (!behind) return false;
  const std::string& target = *behind;
  struct stat old {};
  // A failing stat is taken to mean there is no file yet to replace.
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  // Only a regular file is replaced, and never one with other hard links:
  // the new file would leave them holding the old bytes.
  if (replacing && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return false;
  // The temporary name is short and in the target's folder, so that a
  // target name of up to the file system's limit still has room for it.
  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::random_device rd;
  std::string temp;
  int fd = -1;
  // Up to 8 random names are tried. O_EXCL makes a taken name fail with EEXIST, which moves on to
  // the next name, while any other error ends the save.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder + ".tx7save" + std::to_string(rd() % 1000000);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  if (replacing) {
    // The new file keeps the old one's permission bits (and its owner and
    // group where this process may give them).
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not allowed: the file is then owned by this process's user.
      }
  }
  ok = ok && WriteAll(fd, bytes);
  // The bytes reach the disk before the rename, so the target name never shows a file whose
  // contents are still unwritten.
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  // rename puts the finished file in place of the chain's last file in one step: readers see the
  // old bytes or the new, never a mixture.
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  // Any failure removes the temporary file and leaves the target as it was.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::u16string PrivateTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = (base != nullptr && *base != '\0') ? base : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/textorin7-" + std::to_string(::getuid());
  // An existing folder is accepted here and vetted next. Because lstat does not follow links, a
  // link cannot pass as the folder. The folder must belong to this user and have no group or other
  // permission bits, or the call throws.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot create the temporary folder " + folder);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & 0077) != 0)
    throw std::runtime_error("the temporary folder " + folder +
                             " is not a private folder of this user");
  return FromUtf8(folder + "/");
}

std::u16string ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe, the current folder is returned.
  if (ec) return u"./";
  return IncludeTrailingDelimiter(FromPath(exe.parent_path()));
}

}  // namespace tx
