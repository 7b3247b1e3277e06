#ifndef TX_TEXTS_CODE_PAGE_TABLE_H_
#define TX_TEXTS_CODE_PAGE_TABLE_H_

#include <array>
#include <cstdint>
#include <string>

namespace tx {

// The characters the 256 byte values of a Windows code page stand for,
// built once per code page from ICU and kept for the life of the process,
// so that decoding single-byte text is a table read per byte and each byte
// stays one UTF-16 unit (character positions remain byte positions).
//
// A code page that is not single-byte (932, 936, 949, 950, 65001 ...) has
// IsSingleByte() false and its table holds only the ASCII half; its texts
// are decoded by ICU (DecodeCodePageInto, texts/text_encoding.h).
class CodePageTable {
 public:
  // The table of a code page; an unknown code page gives the table of 1252.
  static const CodePageTable& For(std::uint32_t codepage);

  // REQUIRES: use For(), which builds each table once.
  explicit CodePageTable(std::uint32_t codepage);

  std::uint32_t CodePage() const { return fCodePage; }
  bool IsSingleByte() const { return fSingleByte; }
  // An unmapped byte stands for U+FFFD.
  char16_t ToUnicode(std::uint8_t b) const { return fToUnicode[b]; }

 private:
  std::uint32_t fCodePage = 1252;
  bool fSingleByte = true;
  std::array<char16_t, 256> fToUnicode{};
};

}  // namespace tx

#endif  // TX_TEXTS_CODE_PAGE_TABLE_H_
