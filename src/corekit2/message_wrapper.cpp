/*
 * Turns text into portable file names, names each message's never-show-again store file, and runs
 * one box's time-out and store. The TWrapper constructor works out the store name once from the
 * message and folder, and marks the box q_already_saved when that file already exists. Tick,
 * Elapse and CloseTimedOut move the second count only while the quit reason is still
 * q_ordinary_close, so a suppressed or timed-out box stays as it is. SaveDontShow writes today's
 * date to the store file and throws, carrying the answer, when the write fails.
 */
#include "corekit2/message_wrapper.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"

namespace tx {
namespace {

// A high surrogate (D800–DBFF) opens a pair and a low one (DC00–DFFF) closes it.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsInvalidInFileName(char16_t c) {
  switch (c) {
    case u'\\':
    case u'/':
    case u':':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
    case 0x7F:
      return true;
    default:
      // Every other code unit below 0x20, such as tab or newline, is invalid too; all remaining
      // units are kept.
      return c < 0x20;
  }
}

// Today's local date as the store file's one line.
std::string TodayLine() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the local time can't be had, the file holds just a newline; it still suppresses the
  // message, since only its presence counts.
  if (localtime_r(&now, &local) == nullptr) return "\n";
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d\n", local.tm_year + 1900,
                              local.tm_mon + 1, local.tm_mday);
  // snprintf returns the count without the terminator; a count of zero or less means failure and
  // falls back to a bare newline.
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("\n");
}

}  // namespace

std::u16string ValidFileName(std::u16string_view text) {
  std::u16string name(text);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    // A complete pair skips both units, so "a" plus a valid pair stays as it is, while a high
    // surrogate at the end or before a non-low unit becomes '_'.
    if (IsHighSurrogate(c) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
      ++i;  // a whole pair stays
      continue;
    }
    if (IsHighSurrogate(c) || IsLowSurrogate(c) || IsInvalidInFileName(c)) name[i] = u'_';
  }
  return name;
}

std::u16string DontTellMeAgainFileName(std::u16string_view read_write_folder,
                                       std::u16string_view message) {
  // An empty name means no store: the constructor never looks for a file and SaveDontShow never
  // writes one.
  if (message.empty() || read_write_folder.empty()) return {};
  std::u16string_view start = message.substr(0, kDontTellMeAgainNameLength);
  // Never keep half of a pair cut at the 50th character.
  if (start.size() < message.size() && IsHighSurrogate(start.back())) start.remove_suffix(1);
  return IncludeTrailingDelimiter(read_write_folder) + ValidFileName(start) +
         std::u16string(kDontTellMeAgainExtension);
}

TWrapper::TWrapper(bool with_dont_show, std::int32_t timeout_seconds, std::u16string message,
                   std::u16string_view read_write_folder)
    : fWithDontShow(with_dont_show),
      fTimeoutSeconds(timeout_seconds > 0 ? timeout_seconds : 0),
      fCurrentInstruction(std::move(message)),
      fReadWriteFolder(read_write_folder),
      fStoreFileName(DontTellMeAgainFileName(read_write_folder, fCurrentInstruction)) {
  // Suppression is decided only here; a store file written later does not change a box already
  // made.
  if (fWithDontShow && !fStoreFileName.empty() && FileExists(fStoreFileName))
    fQuitReason = TQuitReason::q_already_saved;
}

bool TWrapper::Tick() { return Elapse(1); }

bool TWrapper::Elapse(std::int64_t whole_seconds) {
  // Once the box was suppressed or timed out, the count is frozen, and the result only reports a
  // time-out, so every later tick after a time-out returns true again; without a timer the reason
  // can't be q_timed_out, so it is false.
  if (!HasTimer() || fQuitReason != TQuitReason::q_ordinary_close)
    return fQuitReason == TQuitReason::q_timed_out;
  if (whole_seconds <= 0) return false;
  // Worked in 64 bits so a huge whole_seconds compares without overflow; the cast below is safe in
  // range because whole_seconds is then below left, which is at most fTimeoutSeconds.
  const std::int64_t left = fTimeoutSeconds - fSeconds;
  // Example: time-out 10 with 7 counted: Elapse(2) gives 9 and false; Elapse(3) reaches the limit,
  // clamps to 10, sets q_timed_out and returns true.
  if (whole_seconds < left) {
    fSeconds += static_cast<std::int32_t>(whole_seconds);
    return false;
  }
  fSeconds = fTimeoutSeconds;
  fQuitReason = TQuitReason::q_timed_out;
  return true;
}

void TWrapper::CloseTimedOut() {
  // Has no effect after suppression or an earlier time-out; otherwise the count jumps straight to
  // the full time-out.
  if (!HasTimer() || fQuitReason != TQuitReason::q_ordinary_close) return;
  fSeconds = fTimeoutSeconds;
  fQuitReason = TQuitReason::q_timed_out;
}

bool TWrapper::SaveDontShow(std::int32_t answer) const {
  // These cases return false without throwing; the quit reason is not looked at, so a timed-out
  // box can still save.
  if (!fWithDontShow || fStoreFileName.empty() || !FolderExists(fReadWriteFolder)) return false;
  const std::string line = TodayLine();
  const std::vector<std::uint8_t> bytes(line.begin(), line.end());
  if (!WriteFileAtomically(fStoreFileName, bytes))
    throw TDontTellMeAgainWriteError(
        "could not write the never-show-again file \"" + ToUtf8(fStoreFileName) + "\"", answer);
  return true;
}

}  // namespace tx
