#include "texts/text_encoding.h"

#include <unicode/ucnv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace tx {
namespace {

constexpr char16_t kReplacementChar = 0xFFFD;
constexpr std::size_t kUtf16TestBytes = 64 * 1024;

inline bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when it is
// ill-formed; cut is set when the bytes end inside an otherwise well-formed
// sequence.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i, bool& cut) {
  cut = false;
  const std::uint8_t b0 = bytes[i];
  std::size_t length = 0;
  std::uint8_t low = 0x80;   // bounds of the second byte (shortest forms,
  std::uint8_t high = 0xBF;  // no surrogates, nothing above U+10FFFF)
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= bytes.size()) {
      cut = true;
      return 0;
    }
    const std::uint8_t b = bytes[i + k];
    if (k == 1 ? (b < low || b > high) : !IsContinuation(b)) return 0;
  }
  return length;
}

// The first position from i on (below size) where a block of sixteen bytes
// holds a byte from 0x80 up (SSE2), or i itself without SSE2.
inline std::size_t SkipAscii(const std::uint8_t* p, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
  // Sixty-four bytes at a time (one test for four vectors), then sixteen.
  const auto load = [p](std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
  };
  while (i + 64 <= size &&
         _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(load(i), load(i + 16)),
                                        _mm_or_si128(load(i + 32), load(i + 48)))) == 0)
    i += 64;
  while (i + 16 <= size && _mm_movemask_epi8(load(i)) == 0) i += 16;
#else
  (void)p;
  (void)size;
#endif
  return i;
}

inline bool HasHighBit(std::uint64_t v) { return (v & 0x8080808080808080ULL) != 0; }

inline std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The code of the character at raw offset pos.
inline std::uint32_t CodeAt(std::span<const std::uint8_t> bytes, std::size_t pos,
                            TTextEncoding encoding) {
  if (encoding == TTextEncoding::kUtf16LE) return bytes[pos] | (std::uint32_t{bytes[pos + 1]} << 8);
  if (encoding == TTextEncoding::kUtf16BE) return bytes[pos + 1] | (std::uint32_t{bytes[pos]} << 8);
  return bytes[pos];
}

// Start of the character before the one starting at pos (pos > start).
inline std::size_t PreviousCharacter(std::span<const std::uint8_t> bytes, std::size_t start,
                                     std::size_t pos, TTextEncoding encoding) {
  if (IsUtf16(encoding)) return pos - 2;
  std::size_t p = pos - 1;
  if (encoding == TTextEncoding::kUtf8) {
    // Back over at most three continuation bytes to the lead byte.
    for (int k = 0; k < 3 && p > start && IsContinuation(bytes[p]); ++k) --p;
  }
  return p;
}

inline bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

}  // namespace

std::size_t ByteOrderMark(std::span<const std::uint8_t> bytes, TTextEncoding& encoding) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    encoding = TTextEncoding::kUtf16LE;
    return 2;
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
    encoding = TTextEncoding::kUtf16BE;
    return 2;
  }
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    encoding = TTextEncoding::kUtf8;
    return 3;
  }
  return 0;
}

bool LooksLikeUtf16(std::span<const std::uint8_t> bytes, bool& big_endian) {
  const std::size_t n = std::min(bytes.size(), kUtf16TestBytes) & ~std::size_t{1};
  if (n < 2) return false;
  std::size_t zero_even = 0;
  std::size_t zero_odd = 0;
  for (std::size_t i = 0; i < n; i += 2) {
    zero_even += bytes[i] == 0;
    zero_odd += bytes[i + 1] == 0;
  }
  const std::size_t pairs = n / 2;
  const std::size_t dominant = std::max(zero_even, zero_odd);
  const std::size_t minor = std::min(zero_even, zero_odd);
  if (dominant == 0 || dominant * 50 < pairs || minor * 10 > dominant) return false;
  big_endian = zero_even > zero_odd;
  return true;
}

TUtf8Check CheckUtf8(std::span<const std::uint8_t> bytes, bool allow_cut_tail) {
  TUtf8Check check;
  std::size_t i = 0;
  const std::size_t size = bytes.size();
  while (i < size) {
    i = SkipAscii(bytes.data(), i, size);
    if (i == size) break;
    if (i + 8 <= size && !HasHighBit(Load64(bytes.data() + i))) {
      i += 8;
      continue;
    }
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    check.all_ascii = false;
    bool cut = false;
    const std::size_t length = Utf8SequenceLength(bytes, i, cut);
    if (length == 0) {
      if (!(cut && allow_cut_tail)) check.valid = false;
      break;  // either way nothing more follows that could change the answer
    }
    check.has_multibyte = true;
    i += length;
  }
  return check;
}

bool BeginsWithHtmlTag(std::span<const std::uint8_t> bytes, std::size_t text_start,
                       TTextEncoding encoding) {
  static constexpr char kTag[] = "<html>";
  const std::size_t width = IsUtf16(encoding) ? 2 : 1;
  if (text_start > bytes.size() || (bytes.size() - text_start) / width < 6) return false;
  for (std::size_t k = 0; k < 6; ++k) {
    std::uint32_t c = CodeAt(bytes, text_start + k * width, encoding);
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c != static_cast<std::uint32_t>(kTag[k])) return false;
  }
  return true;
}

std::size_t FindChunkBoundary(std::span<const std::uint8_t> bytes, std::size_t text_start,
                              TTextEncoding encoding) {
  std::size_t limit = bytes.size();
  if (IsUtf16(encoding)) limit = text_start + ((limit - text_start) & ~std::size_t{1});
  if (limit <= text_start) return limit;
  // The last character is dropped first: it starts the next chunk.
  const std::size_t dropped = PreviousCharacter(bytes, text_start, limit, encoding);
  if (dropped <= text_start) return limit;
  for (std::uint32_t highest : {31u, 32u}) {
    std::size_t pos = dropped;
    for (std::size_t examined = 0; examined < kBoundaryLookBack && pos > text_start; ++examined) {
      pos = PreviousCharacter(bytes, text_start, pos, encoding);
      if (CodeAt(bytes, pos, encoding) <= highest) {
        if (pos > text_start) return pos;
        break;  // a boundary at the very start would leave the chunk empty
      }
    }
  }
  // Distance 1: the last remaining character also goes to the next chunk.
  std::size_t cut = PreviousCharacter(bytes, text_start, dropped, encoding);
  if (IsUtf16(encoding) && cut > text_start && IsLowSurrogate(CodeAt(bytes, cut, encoding)) &&
      IsHighSurrogate(CodeAt(bytes, cut - 2, encoding)))
    cut -= 2;  // keep the pair together in the next chunk
  return cut > text_start ? cut : dropped;
}

namespace {

// One UTF-8 step at bytes[i]: the units it yields (written to q when q is
// not null) and the bytes it takes.
std::size_t DecodeOne(std::span<const std::uint8_t> bytes, std::size_t i, char16_t* q,
                      std::size_t& units) {
  const std::uint8_t* p = bytes.data();
  const std::uint8_t b0 = p[i];
  if (b0 < 0x80) {
    if (q != nullptr) q[0] = b0;
    units = 1;
    return 1;
  }
  bool cut = false;
  const std::size_t length = Utf8SequenceLength(bytes, i, cut);
  if (length == 0) {
    if (q != nullptr) q[0] = kReplacementChar;
    units = 1;
    return 1;
  }
  char32_t cp = 0;
  if (length == 2) {
    cp = ((b0 & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
  } else if (length == 3) {
    cp = ((b0 & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
  } else {
    cp = ((b0 & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) |
         (p[i + 3] & 0x3Fu);
  }
  if (cp < 0x10000) {
    if (q != nullptr) q[0] = static_cast<char16_t>(cp);
    units = 1;
  } else {
    cp -= 0x10000;
    if (q != nullptr) {
      q[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
      q[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    units = 2;
  }
  return length;
}

}  // namespace

std::size_t DecodeUtf8(std::span<const std::uint8_t> bytes, std::span<char16_t> out,
                       std::vector<TUtf8Checkpoint>* checkpoints) {
  std::size_t i = 0;
  std::size_t o = 0;
  const std::size_t size = bytes.size();
  const std::uint8_t* p = bytes.data();
  char16_t* q = out.data();
  std::size_t next_checkpoint = 0;
  if (checkpoints != nullptr) checkpoints->clear();
  while (i < size) {
    if (checkpoints != nullptr && o >= next_checkpoint) {
      checkpoints->push_back({static_cast<std::uint32_t>(o), static_cast<std::uint32_t>(i)});
      next_checkpoint = o + kUtf8CheckpointSpacing;
    }
#if defined(__SSE2__)
    // ASCII runs sixteen bytes at a time, widened by unpacking (o <= i, so
    // the sixteen units fit in out). A block with other bytes gives its
    // leading ASCII bytes at once; its first other byte is decoded below.
    if (i + 16 <= size) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
      if (high == 0) {
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + o), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + o + 8), _mm_unpackhi_epi8(v, zero));
        i += 16;
        o += 16;
        continue;
      }
      const auto ascii = static_cast<std::size_t>(__builtin_ctz(high));
      for (std::size_t k = 0; k < ascii; ++k) q[o + k] = p[i + k];
      i += ascii;
      o += ascii;
    }
#endif
    // ASCII runs eight bytes at a time.
    if (i + 8 <= size && !HasHighBit(Load64(p + i))) {
      for (std::size_t k = 0; k < 8; ++k) q[o + k] = p[i + k];
      i += 8;
      o += 8;
      continue;
    }
    // Characters beyond ASCII, one after another while they last (and no
    // checkpoint is due): well-formed two- and three-byte sequences (most
    // letters) are decoded in place, with the checks of Utf8SequenceLength;
    // anything else (and a byte of a short ASCII tail) one step at a time.
    do {
      const std::uint8_t b0 = p[i];
      if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < size && IsContinuation(p[i + 1])) {
        q[o++] = static_cast<char16_t>(((b0 & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu));
        i += 2;
        continue;
      }
      if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < size) {
        const std::uint8_t b1 = p[i + 1];
        const std::uint8_t low = b0 == 0xE0 ? 0xA0 : 0x80;   // shortest form only
        const std::uint8_t high = b0 == 0xED ? 0x9F : 0xBF;  // no surrogates
        if (b1 >= low && b1 <= high && IsContinuation(p[i + 2])) {
          q[o++] = static_cast<char16_t>(((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) |
                                         (p[i + 2] & 0x3Fu));
          i += 3;
          continue;
        }
      }
      std::size_t units = 0;
      i += DecodeOne(bytes, i, q + o, units);
      o += units;
    } while (i < size && p[i] >= 0x80 && (checkpoints == nullptr || o < next_checkpoint));
  }
  return o;
}

std::size_t Utf8ByteOfUnit(std::span<const std::uint8_t> bytes,
                           const std::vector<TUtf8Checkpoint>& checkpoints, std::size_t unit) {
  std::size_t o = 0;
  std::size_t i = 0;
  for (const TUtf8Checkpoint& c : checkpoints) {  // the last checkpoint at or before unit
    if (c.unit > unit) break;
    o = c.unit;
    i = c.byte;
  }
  while (i < bytes.size()) {
    std::size_t units = 0;
    const std::size_t taken = DecodeOne(bytes, i, nullptr, units);
    if (unit < o + units) return i;
    o += units;
    i += taken;
  }
  return i;
}

std::size_t WithoutCutUtf8Tail(std::span<const std::uint8_t> bytes) {
  const std::size_t size = bytes.size();
  // The last lead byte is at most three bytes back.
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const std::uint8_t b = bytes[size - back];
    if (IsContinuation(b)) continue;
    if (b < 0x80) return size;
    bool cut = false;
    Utf8SequenceLength(bytes, size - back, cut);
    return cut ? size - back : size;
  }
  return size;
}

std::size_t DecodeUtf16(std::span<const std::uint8_t> bytes, bool big_endian,
                        std::span<char16_t> out) {
  const std::size_t units = bytes.size() / 2;
  const std::uint8_t* p = bytes.data();
  char16_t* q = out.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight units at a time. Processors with SSE2 are little-endian: a
  // little-endian unit is stored as it is loaded, a big-endian one with its
  // two bytes swapped.
  for (; i + 8 <= units; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
    if (big_endian) v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), v);
  }
#endif
  if (big_endian) {
    for (; i < units; ++i) q[i] = static_cast<char16_t>((p[2 * i] << 8) | p[2 * i + 1]);
  } else {
    for (; i < units; ++i) q[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  }
  return units;
}

void DecodeCodePageInto(std::span<const std::uint8_t> bytes, std::uint32_t codepage,
                        std::vector<char16_t>& out) {
  out.clear();
  if (bytes.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = "windows-" + std::to_string(codepage);
  std::unique_ptr<UConverter, ConverterCloser> conv(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    conv.reset(ucnv_open("windows-1252", &status));
  }
  if (U_FAILURE(status)) {  // no converter at all: bytes as Latin-1
    out.assign(bytes.begin(), bytes.end());
    return;
  }
  // No code page turns one byte into more than two UTF-16 units.
  out.resize(2 * bytes.size() + 1);
  status = U_ZERO_ERROR;
  const std::int32_t length =
      ucnv_toUChars(conv.get(), out.data(), static_cast<std::int32_t>(out.size()),
                    reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::int32_t>(bytes.size()), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    out.assign(bytes.begin(), bytes.end());
    return;
  }
  out.resize(static_cast<std::size_t>(length));
}

}  // namespace tx
