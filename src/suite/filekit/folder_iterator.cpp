/*
 * Walks a folder tree and reports matching regular files through the iterator's events. Run takes
 * folders off an explicit stack and stats each one, skipping any already entered (same device and
 * inode). It then reads the folder's entries, filters out hidden names, names that are not UTF-8,
 * names ruled out by the mask and entries of other types, and stats the rest. Wanted files are
 * collected, sorted with NameLess and reported. Subfolders are pushed so that they come off in
 * name order. fStopped is shared with the events: Stop sets it, and Run tests it after every
 * event.
 */
#include "suite/filekit/folder_iterator.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unicode/uchar.h>

#include "base/file_util.h"
#include "base/utf16.h"

namespace tx {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Folds one UTF-16 unit at a time, so a character outside the BMP is compared by its surrogate
// units as they are.
char16_t Folded(char16_t c) { return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)); }

// '*' and '?' matching with one backtracking point: on a mismatch the last
// '*' takes one more character. Linear in practice, never exponential.
bool WildcardMatch(std::u16string_view name, std::u16string_view mask) {
  constexpr std::size_t kNone = std::u16string_view::npos;
  std::size_t n = 0;
  std::size_t m = 0;
  std::size_t star = kNone;
  std::size_t star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == u'*') {
      star = m++;
      star_n = n;
    } else if (m < mask.size() && (mask[m] == u'?' || Folded(mask[m]) == Folded(name[n]))) {
      ++m;
      ++n;
    } else if (star != kNone) {
      // The mask restarts just past the star, and the name one character past where the star's run
      // last began.
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

// A name that is not valid UTF-8: its valid runs as they are, every other
// byte as "\xNN".
std::u16string EscapedName(std::string_view raw) {
  std::u16string out;
  std::size_t i = 0;
  while (i < raw.size()) {
    std::size_t valid = 0;
    // Keeps the longest prefix of up to four bytes that is valid UTF-8. For the bytes 'a', 0xFF
    // this gives "a", then "\xFF".
    for (std::size_t len = 1; len <= 4 && i + len <= raw.size(); ++len)
      if (IsValidUtf8(raw.substr(i, len))) valid = len;
    if (valid > 0) {
      out += FromUtf8(raw.substr(i, valid));
      i += valid;
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(raw[i]);
    out += u"\\x";
    out += static_cast<char16_t>(kHex[byte >> 4]);
    out += static_cast<char16_t>(kHex[byte & 0xF]);
    ++i;
  }
  return out;
}

bool NameLess(const std::u16string& a, const std::u16string& b) {
  const int c = CompareIgnoringCase(a, b);
  // Ties under case folding fall back to code-unit order, so "Readme" sorts before "readme" and
  // the sort order is the same on every run.
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

TFileAndDirIterator::TFileAndDirIterator(std::u16string_view folder, std::u16string mask,
                                         bool with_subfolders)
    : fFolder(folder.empty() ? std::u16string(u"./") : IncludeTrailingDelimiter(folder)),
      fMask(std::move(mask)),
      fWithSubfolders(with_subfolders) {}

bool TFileAndDirIterator::MatchesMask(std::u16string_view name, std::u16string_view mask) {
  if (mask.empty() || mask == u"*" || mask == u"*.*") return true;
  if (WildcardMatch(name, mask)) return true;
  // The fallback applies only to names without a dot; a name that has a dot has to match the whole
  // mask.
  return mask.size() >= 2 && mask.substr(mask.size() - 2) == u".*" &&
         name.find(u'.') == std::u16string_view::npos &&
         WildcardMatch(name, mask.substr(0, mask.size() - 2));
}

std::int64_t TFileAndDirIterator::ForEachFile(
    const std::function<bool(const std::u16string& full_name)>& on_file) {
  // The caller's file event is set aside and put back after the walk. The lambda holds on_file by
  // reference, which is valid because it is used only inside Run. The returned count includes the
  // file whose on_file call returned false.
  FileEvent saved = std::move(fOnFile);
  fOnFile = [&](const FoundFile& file) {
    if (!on_file(file.full_name)) Stop();
  };
  const std::int64_t reported = Run();
  fOnFile = std::move(saved);
  return reported;
}

std::int64_t TFileAndDirIterator::Run() {
  // Cleared at the start, so an iterator that was stopped can run again.
  fStopped = false;
  std::int64_t reported = 0;
  // Folders already entered, by device and inode: a link to one of them (an
  // ancestor, say) is passed over instead of walked again.
  std::set<std::pair<dev_t, ino_t>> entered;
  // Depth-first with an explicit stack, so a deep tree cannot exhaust the
  // call stack. Subfolders are pushed in reverse to come off in name order.
  std::vector<std::u16string> pending{fFolder};
  while (!pending.empty() && !fStopped) {
    const std::u16string folder = std::move(pending.back());
    pending.pop_back();
    const std::string folder8 = ToUtf8(folder);
    struct stat folder_stat {};
    // A start folder that is missing, or is not a folder, is passed over with no skipped event.
    // stat follows links, so a linked folder is recorded under its target's device and inode.
    if (::stat(folder8.c_str(), &folder_stat) != 0 || !S_ISDIR(folder_stat.st_mode)) continue;
    if (!entered.insert({folder_stat.st_dev, folder_stat.st_ino}).second) continue;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder8.c_str()));
    if (!dir) {
      // Its texts are lost to the walk: say so.
      Skipped(folder, SkippedEntry::kUnreadable);
      continue;
    }

    if (fOnFolder) fOnFolder(folder);
    // The folder event may call Stop; the walk then ends before any of this folder's files.
    if (fStopped) break;

    std::vector<FoundFile> files;
    std::vector<std::u16string> subfolders;
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string_view name8 = entry->d_name;
      if (name8 == "." || name8 == "..") continue;
      // Hidden names are dropped before the UTF-8 test, so a hidden name with bad bytes is never
      // reported as skipped.
      if (!fIncludeHidden && name8.front() == '.') continue;
      if (!IsValidUtf8(name8)) {
        const std::u16string shown = EscapedName(name8);
        // A bad name is reported only if it would have been wanted. When d_type is DT_DIR, that
        // means subfolders are walked; for any other type, including an unknown one, it means the
        // escaped name matches the mask.
        if (entry->d_type == DT_DIR ? fWithSubfolders : MatchesMask(shown, fMask))
          Skipped(folder + shown, SkippedEntry::kBadName);
        continue;
      }
      std::u16string name = FromUtf8(name8);
      const bool matches = MatchesMask(name, fMask);
      // The entry type, when the folder listing gives it, saves a stat call
      // for entries that cannot be wanted.
      if (entry->d_type == DT_REG && !matches) continue;
      if (entry->d_type == DT_DIR && !fWithSubfolders) continue;
      struct stat entry_stat {};
      // Entries whose type the listing leaves unknown, and links, reach this point. Flag 0 makes
      // fstatat follow links, so a link to a file is judged as the file.
      if (::fstatat(::dirfd(dir.get()), entry->d_name, &entry_stat, 0) != 0) {
        if (matches)
          Skipped(folder + name, errno == ENOENT || errno == ELOOP ? SkippedEntry::kMissing
                                                                   : SkippedEntry::kUnreadable);
        continue;
      }
      if (S_ISDIR(entry_stat.st_mode)) {
        // Folders never have to match the mask; the mask selects files only.
        if (fWithSubfolders) subfolders.push_back(std::move(name));
      } else if (!S_ISREG(entry_stat.st_mode)) {
        if (matches) Skipped(folder + name, SkippedEntry::kNotAFile);
      } else if (matches) {
        FoundFile found;
        found.full_name = folder + name;
        found.folder = folder;
        found.size = static_cast<std::int64_t>(entry_stat.st_size);
        // A file whose date cannot be read is given 0.
        found.date = FileDateTime(found.full_name).value_or(0.0);
        found.name = std::move(name);
        files.push_back(std::move(found));
      }
    }

    std::sort(files.begin(), files.end(),
              [](const FoundFile& a, const FoundFile& b) { return NameLess(a.name, b.name); });
    for (const FoundFile& found : files) {
      if (fOnFile) fOnFile(found);
      ++reported;
      // The count is raised before the stop test, so the file whose event called Stop is counted.
      // The outer loop then ends through its fStopped test.
      if (fStopped) break;
    }
    std::sort(subfolders.begin(), subfolders.end(), NameLess);
    // Pushed in reverse so that the first name comes off first. Each subfolder's whole subtree is
    // walked before its next sibling, and every pushed path carries a trailing delimiter.
    for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
      pending.push_back(folder + *it + kPathDelimiter);
  }
  return reported;
}

}  // namespace tx
