/*
 * Builds and caches a 256-entry table per code page that maps each byte to one UTF-16 unit, using
 * an ICU converter. For hands out one shared table per code page; it builds the table on first
 * request while holding a mutex. The constructor fills the table by converting each high byte on
 * its own.
 */
#include "texts/code_page_table.h"

#include <unicode/ucnv.h>

#include <map>
#include <memory>
#include <mutex>

#include "base/text_file.h"

namespace tx {
namespace {

constexpr char16_t kReplacementChar = 0xFFFD;

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

}  // namespace

const CodePageTable& CodePageTable::For(std::uint32_t codepage) {
  static std::mutex mutex;
  static std::map<std::uint32_t, std::unique_ptr<CodePageTable>> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  // operator[] inserts an empty pointer for a new code page, so the null check decides whether to
  // build. Tables stay in the map for the life of the process, so the returned reference stays
  // valid.
  auto& slot = tables[codepage];
  if (!slot) slot = std::make_unique<CodePageTable>(codepage);
  return *slot;
}

CodePageTable::CodePageTable(std::uint32_t codepage) : fCodePage(codepage) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> conv(
      ucnv_open(IcuCodePageName(codepage).c_str(), &status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    // An unknown name falls back to windows-1252. If even that fails, conv stays null and bytes
    // 0x80 to 0xFF map to themselves.
    conv.reset(ucnv_open("windows-1252", &status));
    fCodePage = 1252;
    if (U_FAILURE(status)) conv.reset();
  }
  fSingleByte = !conv || ucnv_getType(conv.get()) == UCNV_SBCS;
  for (unsigned b = 0; b < 256; ++b) {
    char16_t c = b < 0x80 ? static_cast<char16_t>(b) : kReplacementChar;
    if (b >= 0x80 && !conv) c = static_cast<char16_t>(b);  // no ICU converter: Latin-1
    if (b >= 0x80 && conv && fSingleByte) {
      const char byte = static_cast<char>(b);
      UChar unit[2] = {0, 0};
      status = U_ZERO_ERROR;
      ucnv_resetToUnicode(conv.get());
      const std::int32_t length = ucnv_toUChars(conv.get(), unit, 2, &byte, 1, &status);
      if (!U_FAILURE(status) && length == 1) c = unit[0];
    }
    fToUnicode[b] = c;
  }
}

}  // namespace tx
