#include "texts/texts_not_read.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "base/utf16.h"

namespace tx {
namespace {

struct BinarySignature {
  std::string_view bytes;
};

// Formats that begin with these bytes are never texts (formats whose first
// block always holds a NUL byte need no entry).
constexpr std::array kBinarySignatures{
    BinarySignature{"%PDF-"},       // PDF
    BinarySignature{"PK\x03\x04"},  // zip and the office formats built on it
    BinarySignature{"PK\x05\x06"},  // an empty zip archive
    BinarySignature{"\x7f"
                    "ELF"},                // Linux executables and libraries
    BinarySignature{"\x89PNG\r\n\x1a\n"},  // PNG
    BinarySignature{"\xff\xd8\xff"},       // JPEG
    BinarySignature{"GIF87a"},             // GIF
    BinarySignature{"GIF89a"},
    BinarySignature{"\x1f\x8b"},            // gzip
    BinarySignature{"7z\xbc\xaf\x27\x1c"},  // 7-Zip
    BinarySignature{"Rar!\x1a\x07"},        // RAR
    BinarySignature{"\xfd"
                    "7zXZ"},                      // xz
    BinarySignature{"\xd0\xcf\x11\xe0\xa1\xb1"},  // old office documents
};

}  // namespace

bool NotReadIsError(TNotReadReason reason) {
  return reason != TNotReadReason::kBinary && reason != TNotReadReason::kEmpty;
}

std::u16string_view NotReadReasonText(TNotReadReason reason) {
  switch (reason) {
    case TNotReadReason::kUnreadable:
      return u"cannot be read";
    case TNotReadReason::kMissing:
      return u"does not exist";
    case TNotReadReason::kNotAFile:
      return u"not a regular file";
    case TNotReadReason::kBadName:
      return u"name not valid UTF-8";
    case TNotReadReason::kChangedWhileRead:
      return u"changed or failed while it was read";
    case TNotReadReason::kBinary:
      return u"not text (binary)";
    case TNotReadReason::kEmpty:
      return u"empty";
    case TNotReadReason::kTooLarge:
      return u"zip entry too large";
  }
  return u"not read";
}

std::optional<TNotReadReason> WhyNotAText(std::u16string_view name) {
  struct stat st {};
  if (::stat(ToUtf8(name).c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? TNotReadReason::kMissing
                                                                 : TNotReadReason::kUnreadable;
  if (!S_ISREG(st.st_mode)) return TNotReadReason::kNotAFile;
  if (st.st_size <= 0) return TNotReadReason::kEmpty;
  return std::nullopt;
}

TNotReadReason ReasonForSkipped(SkippedEntry why) {
  switch (why) {
    case SkippedEntry::kBadName:
      return TNotReadReason::kBadName;
    case SkippedEntry::kMissing:
      return TNotReadReason::kMissing;
    case SkippedEntry::kNotAFile:
      return TNotReadReason::kNotAFile;
    case SkippedEntry::kUnreadable:
      break;
  }
  return TNotReadReason::kUnreadable;
}

bool LooksBinary(std::span<const std::uint8_t> head) {
  const std::span<const std::uint8_t> block = head.first(std::min(head.size(), kBinaryCheckBytes));
  if (std::find(block.begin(), block.end(), std::uint8_t{0}) != block.end()) return true;
  return std::any_of(kBinarySignatures.begin(), kBinarySignatures.end(), [&](const auto& sig) {
    return head.size() >= sig.bytes.size() &&
           std::memcmp(head.data(), sig.bytes.data(), sig.bytes.size()) == 0;
  });
}

}  // namespace tx
