#include "texts/buffer_processor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <unicode/unorm2.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "base/byte_writer.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "texts/character_classes.h"
#include "texts/code_page_table.h"
#include "texts/header_cutting.h"
#include "texts/memory_stream.h"
#include "texts/preparsed_file.h"
#include "texts/separated_tags.h"
#include "texts/streamed_preprocessing.h"
#include "texts/text_case.h"
#include "texts/word_characters.h"
#include "texts/zip_entry_reader.h"

namespace tx {
namespace {

// Raised whenever what the processor writes into a chunk changes, so that
// pre-parsed files made by an older engine are not trusted.
constexpr std::int32_t kPreparationRevision = 2;
// One-window reading recognises the encoding from the text's first bytes.
constexpr std::size_t kEncodingHeadBytes = 64 * 1024;
constexpr char16_t kZeroWidthNonJoiner = 0x200C;
constexpr char16_t kZeroWidthJoiner = 0x200D;
constexpr std::uint16_t kUnwantedPunctuation = kC1Punct;
constexpr std::uint16_t kSurroundingWordCharacters = kC1Alpha | kC1Digit;

std::string FormatThousands(std::int64_t value) {
  const std::string digits =
      std::to_string(value < 0 ? -(value + 1) + std::uint64_t{1} : std::uint64_t(value));
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "";
  if (::localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// FNV-1a, 64 bits.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 1099511628211ULL;
  }
  return hash;
}

void WriteText(ByteWriter& out, std::u16string_view text) {
  out.WriteI32(static_cast<std::int32_t>(text.size()));
  out.WriteUtf16(text);
}

// Single-byte text through its code page's table; runs of ASCII are
// widened sixteen bytes at a time (SSE2, which every x86-64 processor has).
// With blank_zeros, zero characters become spaces on the way (BlankZeros).
// Returns whether every byte was ASCII (which every code page keeps).
bool DecodeSingleByte(std::span<const std::uint8_t> bytes, const CodePageTable& table,
                      char16_t* out, bool blank_zeros) {
  const std::size_t n = bytes.size();
  const std::uint8_t* in = bytes.data();
  const char16_t zero_becomes = blank_zeros ? u' ' : char16_t{0};
  auto decoded = [&](std::uint8_t b) {
    const char16_t c = table.ToUnicode(b);
    return c == 0 ? zero_becomes : c;
  };
  std::size_t i = 0;
  bool ascii = true;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i zero_replacement = _mm_set1_epi8(static_cast<char>(zero_becomes));
  while (i + 16 <= n) {
    // Unaligned vector loads and stores (__m128i may alias any object).
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(v) == 0) {
      // ASCII maps to itself in every single-byte code page table.
      v = _mm_or_si128(v, _mm_and_si128(_mm_cmpeq_epi8(v, zero), zero_replacement));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    } else {
      ascii = false;
      for (std::size_t k = 0; k < 16; ++k) out[i + k] = decoded(in[i + k]);
    }
    i += 16;
  }
#endif
  for (; i < n; ++i) {
    ascii = ascii && in[i] < 0x80;
    out[i] = decoded(in[i]);
  }
  return ascii;
}

// Whether every byte is below 0x80 (sixty-four at a time where SSE2 is
// there).
bool BytesAreAscii(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const auto load = [p](std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
  };
  for (; i + 64 <= n; i += 64)
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(load(i), load(i + 16)),
                                       _mm_or_si128(load(i + 32), load(i + 48)))) != 0)
      return false;
#endif
  for (; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

// Zero characters become spaces. Text rarely holds any, so blocks of eight
// without one are passed over after a single vector compare (SSE2).
void BlankZeros(char16_t* chars, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)) == 0) continue;
    for (std::size_t k = i; k < i + 8; ++k)
      if (chars[k] == 0) chars[k] = u' ';
  }
#endif
  for (; i < n; ++i)
    if (chars[i] == 0) chars[i] = u' ';
}

// Whether every unit is below 0x80 (eight at a time, OR-ed together: a
// unit of 0x80 or more has a bit among its upper nine).
bool IsAscii(std::span<const char16_t> text) {
  const char16_t* p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  __m128i any = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8)
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF) return false;
#endif
  for (; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

bool FolderWritable(const std::u16string& file_name) {
  std::u16string folder = ExtractFilePath(file_name);
  if (folder.empty()) folder = u".";
  return ::access(ToUtf8(folder).c_str(), W_OK) == 0;
}

}  // namespace

TBufferProcessor::TBufferProcessor(TTextsett_rec32& text_settings, bool is_first_file,
                                   bool may_save_txbufferfile,
                                   bool requiring_precomposed_characters, std::uint8_t list_kind,
                                   const TChosenFileDetailsFullRec& data_to_process,
                                   TTextTagHandler& tag_handler,
                                   TOnUnicodeChangeEvent on_unicode_change,
                                   TUpdateAllFileHandledInfoEvent on_update_all_file_handled_info)
    : May_Save_TXbufferfile(may_save_txbufferfile),
      fTextSettings(text_settings),
      fTagHandler(tag_handler),
      fone_data_to_process(data_to_process),
      fThis_List(list_kind),
      fIsFirstFile(is_first_file),
      RequiringPrecomposedCharacters(requiring_precomposed_characters),
      fOnUnicodeChange(std::move(on_unicode_change)),
      fOnUpdateAllFileHandledInfo(std::move(on_update_all_file_handled_info)),
      fMaySaveWanted(may_save_txbufferfile) {
  fFullFilename = fone_data_to_process.FullName();
  bufferFilename = fFullFilename + std::u16string(kPreparsedExtension);
  if (fone_data_to_process.file.zip_entry > 0) {
    fZipper = std::make_unique<TZipEntryReader>();
    if (!fZipper->Open(fFullFilename) && LoggingOn())
      Log("cannot open the zip archive " + ToUtf8(fFullFilename));
    FileHandledInfo.zip_entry = true;
  }
  fPreparsedChunk = std::make_unique<TPreparsedChunk>();
}

TBufferProcessor::~TBufferProcessor() {
  if (fOnUpdateAllFileHandledInfo) {
    try {
      fOnUpdateAllFileHandledInfo(FileHandledInfo, fIsFirstFile);
    } catch (...) {
      Log("the file-handled callback failed");  // a destructor must not throw
    }
  }
}

// ---- Setup -----------------------------------------------------------------

bool TBufferProcessor::AnalyseFile() {
  std::int64_t size = 0;
  if (fZipper) {
    const auto stated = fZipper->IsOpen()
                            ? fZipper->EntrySize(fone_data_to_process.file.zip_entry - 1)
                            : std::nullopt;
    size = stated ? static_cast<std::int64_t>(std::min<std::uint64_t>(*stated, INT64_MAX)) : 0;
    if (!stated) fNotRead = TNotReadReason::kUnreadable;
  } else {
    struct stat st {};
    if (::stat(ToUtf8(fFullFilename).c_str(), &st) != 0) {
      fNotRead = errno == ENOENT || errno == ENOTDIR ? TNotReadReason::kMissing
                                                     : TNotReadReason::kUnreadable;
    } else if (!S_ISREG(st.st_mode)) {
      fNotRead = TNotReadReason::kNotAFile;
    } else {
      size = st.st_size;
    }
  }
  if (size <= 0 && !fNotRead) fNotRead = TNotReadReason::kEmpty;
  if (LoggingOn())
    Log("Analysing " + ToUtf8(fFullFilename) + ": " + FormatThousands(size) + " bytes");
  fChunksToDo =
      static_cast<std::int32_t>(std::min<std::int64_t>(size / kChunkBytes, INT32_MAX - 1));
  FileHandledInfo.file_size = size;
  file_analysed = true;
  return size > 0;
}

bool TBufferProcessor::SetupTheBuffer() {
  if (!AnalyseFile()) {
    if (LoggingOn()) Log("SetupTheBuffer failed");
    return false;
  }
  const TSettingsStore& settings = Settings();
  ftag_clearing_max = settings.GetIgnoreTagsSpan();
  Translating_Tags = settings.GetTagsTranslateWanted();
  Retaining_TagFileTags = settings.GetTagsWanted();
  fTaggedTextSeparator = settings.GetTaggedTextSeparator();
  End_Of_Header = settings.GetEndOfTextHeader();
  Cutting_Header = !End_Of_Header.empty();
  const DefaultTagChars& tags = fTextSettings.default_tags;
  Removing_IgnoreTags = tags[0] != 0 && tags[kDefaultTagPairs] != 0;
  Marking_IgnoreTags = Removing_IgnoreTags;
  Removing_Punctuation = true;
  fMarking_Text_Elements = true;
  wide_allowables = fTextSettings.symbols_as_characters.substr(0, kSymbolsAsCharactersCapacity);
  if (!fTextSettings.hyphens_separate_words) wide_allowables += u'-';
  Removing_unwanted_TagFile_Tags = settings.GetTagsExcludeWanted();
  Decoding_Entities = settings.GetDecodingEntitiesInAllTexts();
  fCheckingBetween = false;
  if (settings.GetTextSelectingAtAll()) {
    fTextSelection = TTextSelection::FromSettings();
    fCheckingBetween = fTextSelection.AnySet();
  }
  fHandlingOnlyPartsOfTexts = fTagHandler.HandlingOnlyPartsOfText();
  May_Save_TXbufferfile = fMaySaveWanted && !fCheckingBetween && !fHandlingOnlyPartsOfTexts;
  fTagHandler.ClearArrayOfTagsPresent();
  return true;
}

// ---- Reading ---------------------------------------------------------------

void TBufferProcessor::ResetReadingState() {
  // A tool reads a text again after converting it: everything learnt from
  // the previous reading goes.
  fEncodingKnown = false;
  PleaseConvertTheFileToUnicode = false;
  has_TXBufferFile = false;
  fTextRejected = false;
  fNotRead.reset();
  fCountsStarted = false;
  fPreparsedReader.reset();
  fPreparsedWriter.reset();
  fHeaderMarkers.clear();
  fNextChunkStart = 0;
  fChunkStart = 0;
  FileSignatureBytes = 0;
  LittleEndian = false;
  FileHandledInfo.begins_with_html = false;
  FileHandledInfo.is_unicode = false;
  FileHandledInfo.fails_selection = false;
  FileHandledInfo.converted_to_unicode = false;
  FileHandledInfo.utf8_mark = false;
  FileHandledInfo.utf8 = false;
  fWide.clear();
  fClasses.clear();
  fAsciiText.reset();
}

bool TBufferProcessor::ReadAndProcess(std::int32_t fnum) {
  ResetReadingState();
  fStream = std::make_unique<TMyMemoryStream>(fFullFilename, fZipper.get(),
                                              fone_data_to_process.file.zip_entry - 1,
                                              SpareBufferSize, StartReadingFrom, fReadTheWholeFile);
  if (fOnLongProgressMessage) fOnLongProgressMessage(fFullFilename);
  if (LoggingOn()) Log("TEXT FILE = " + ToUtf8(fFullFilename) + " at " + TimeOfDay());
  ProcessMessages();
  if (!file_analysed) AnalyseFile();
  if ((fZipper && !fZipper->IsOpen()) || !fStream->Open()) {
    if (LoggingOn()) Log("cannot read " + ToUtf8(fFullFilename));
    fNotRead = fStream->OpenFailure();
    return false;
  }
  // The size the stream found is the one read.
  const std::int64_t size = fStream->CompleteFileSize();
  if (size != FileHandledInfo.file_size) {
    FileHandledInfo.file_size = size;
    fChunksToDo =
        static_cast<std::int32_t>(std::min<std::int64_t>(size / kChunkBytes, INT32_MAX - 1));
  }
  if (size == 0) return true;

  bool result = true;
  if (fReadTheWholeFile) {
    if (May_Save_TXbufferfile && !fZipper && !OpenPreparsedFile()) StartPreparsedFile();
    fNextChunkStart = 0;
    std::int32_t i = 0;
    while (result && StopLevel() == 0 && fNextChunkStart < size && !fTextRejected) {
      if (LoggingOn()) {
        char line[64];
        std::snprintf(line, sizeof line, " chunk %d of %d ********", i + 1, fChunksToDo + 1);
        Log(ToUtf8(fFullFilename) + line);
      }
      result = ReadAChunk(i, fnum);
      if (!result && !fNotRead && fCountsStarted) fNotRead = TNotReadReason::kChangedWhileRead;
      HandleTextStatsAtEndOfBuffer(i + 1, fChunksToDo + 1);
      if (i == fChunksToDo && fNextChunkStart < size) ++fChunksToDo;
      ++i;
    }
    FinishPreparsedFile(result && StopLevel() == 0 && fNextChunkStart >= size && !fTextRejected);
  } else {
    result = StopLevel() == 0 && ReadAChunk(0, -1);
  }
  if (LoggingOn())
    Log("TEXT FILE analysed. Size = " + std::to_string(size) +
        " (whole file = " + (fReadTheWholeFile ? "True" : "False") +
        ") and processed = " + (result ? "True" : "False"));
  return result;
}

bool TBufferProcessor::ReadAChunk(std::int32_t chunknum, std::int32_t fnum) {
  ProcessMessages();
  ChunkOutcome outcome = ChunkOutcome::kFailed;
  if (has_TXBufferFile) {
    if (ReadChunkFromStream(*fPreparsedReader, chunknum, fChunksToDo))
      outcome = ChunkOutcome::kReady;
  } else {
    outcome = LoadAndPrepare(chunknum);
  }
  if (outcome == ChunkOutcome::kFailed) return false;
  if (outcome == ChunkOutcome::kRejected) return true;
  ProcessMessages();
  // Processing may start only at the text's first jump position.
  const std::int32_t first_jump = FirstJumpPosition(fone_data_to_process.file);
  fLowestJumpPosition =
      fChunkStart > 0 ? std::max<std::int64_t>(first_jump - fChunkStart, 0) : first_jump;
  if (first_jump > 0 && BufferDetails.chunk_limit < first_jump) return true;
  fCountsStarted = true;
  return ProcessAChunkOfFile(fnum, chunknum, fChunksToDo);
}

TBufferProcessor::ChunkOutcome TBufferProcessor::LoadAndPrepare(std::int32_t chunknum) {
  const std::int64_t got = fStream->LoadFromAFile(chunknum, fNextChunkStart);
  if (got <= 0) {
    // The size was known when the text was opened: it shrank, or the
    // reading failed.
    fNotRead = TNotReadReason::kChangedWhileRead;
    return ChunkOutcome::kFailed;
  }
  fChunkStart = fStream->GetChunkFrom();
  try {
    if (!PrepareChunk(chunknum, fStream->Bytes())) return ChunkOutcome::kFailed;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("error while allocating memory (AllocationDone): ") +
                             e.what());
  }
  return PreProcess(chunknum);
}

// ---- Preparing a chunk -------------------------------------------------------

void TBufferProcessor::DetectEncoding(std::span<const std::uint8_t> head, bool head_is_whole_text,
                                      std::span<const std::uint8_t> window) {
  fTextSignature = 0;
  for (std::size_t i = 0; i < 4 && i < head.size(); ++i)
    fTextSignature |= static_cast<std::uint32_t>(head[i]) << (8 * i);
  FileSignatureBytes = 0;
  LittleEndian = false;
  TTextEncoding marked = TTextEncoding::kSingleByte;
  fMarkBytes = ByteOrderMark(head, marked);
  if (fMarkBytes > 0) {
    fEncoding = marked;
    if (IsUtf16(marked)) {
      FileSignatureBytes = 2;
      LittleEndian = marked == TTextEncoding::kUtf16BE;
    } else {
      FileHandledInfo.utf8_mark = true;
    }
  } else if (bool big_endian = false; LooksLikeUtf16(head, big_endian)) {
    fEncoding = big_endian ? TTextEncoding::kUtf16BE : TTextEncoding::kUtf16LE;
    LittleEndian = big_endian;
  } else {
    // UTF-8 without a mark: valid and with at least one multi-byte
    // sequence. A first chunk of pure ASCII does not decide: the first
    // later block that holds other bytes does.
    TUtf8Check check = CheckUtf8(head, !head_is_whole_text);
    if (check.all_ascii && !head_is_whole_text) {
      if (fReadTheWholeFile) {
        check = fStream->CheckRestAsUtf8(static_cast<std::int64_t>(head.size()));
      } else {
        // One window: the window's own bytes decide (after any bytes of a
        // sequence that began before it), rather than reading on through
        // the whole text for every window.
        std::size_t skip = 0;
        while (skip < 3 && skip < window.size() && (window[skip] & 0xC0) == 0x80) ++skip;
        check = CheckUtf8(window.subspan(skip), true);
      }
    }
    fEncoding = (!check.all_ascii && check.valid && check.has_multibyte)
                    ? TTextEncoding::kUtf8
                    : TTextEncoding::kSingleByte;
  }
  fBeginsWithHtml = BeginsWithHtmlTag(head, fMarkBytes, fEncoding);
  FileHandledInfo.begins_with_html = fBeginsWithHtml;
  FileHandledInfo.is_unicode = IsUtf16(fEncoding);
  FileHandledInfo.utf8 = fEncoding == TTextEncoding::kUtf8;
  if (fEncoding == TTextEncoding::kUtf8) {
    // A UTF-8 text: the user may be asked to save it as UTF-16 first;
    // otherwise the holder holds its results as UTF-16.
    std::uint8_t options = Settings().GetConvertTextFileOptions();
    constexpr std::uint8_t kOffer = kConvertConfirmEach | kConvertUtf8ToUnicode;
    if ((options & kOffer) == kOffer && fOnOfferUnicodeConversion) {
      const std::int32_t answer = fOnOfferUnicodeConversion(fFullFilename);
      if (answer == kAnswerNoDontAsk || answer == kAnswerYesDontAsk)
        options = static_cast<std::uint8_t>(options & ~kConvertConfirmEach);
      Settings().SetConvertTextFileOptions(options);
      if (answer == kAnswerYes || answer == kAnswerYesDontAsk) PleaseConvertTheFileToUnicode = true;
    }
    if (!PleaseConvertTheFileToUnicode) fTextSettings.must_use_unicode = true;
  }
  fConvertToUnicode = !IsUtf16(fEncoding) && (fTextSettings.must_use_unicode || fBeginsWithHtml);
  FileHandledInfo.converted_to_unicode = fConvertToUnicode;
  fUse_Unicode = IsUtf16(fEncoding) || fConvertToUnicode;
  fEncodingKnown = true;
}

bool TBufferProcessor::PrepareChunk(std::int32_t chunknum, std::span<const std::uint8_t> raw) {
  (void)chunknum;
  const bool window = !fReadTheWholeFile;
  const std::int64_t size = fStream->CompleteFileSize();
  const bool reaches_end = fChunkStart + static_cast<std::int64_t>(raw.size()) >= size;
  if (!fEncodingKnown) {
    bool binary = false;
    if (window) {
      const std::vector<std::uint8_t> head = fStream->ReadHead(kEncodingHeadBytes);
      DetectEncoding(head, static_cast<std::int64_t>(head.size()) >= size, raw);
      binary = !IsUtf16(fEncoding) && LooksBinary(head);
    } else {
      DetectEncoding(raw, reaches_end, {});
      binary = fChunkStart == 0 && !IsUtf16(fEncoding) && LooksBinary(raw);
    }
    // A PDF, an archive, a program or a result file would be counted as
    // garbage words. UTF-16 texts hold NUL bytes as part of their
    // characters and are never taken for binary.
    if (binary) {
      if (LoggingOn()) Log("not text (binary), not read: " + ToUtf8(fFullFilename));
      fNotRead = TNotReadReason::kBinary;
      return false;
    }
    if (PleaseConvertTheFileToUnicode) return false;
  }

  // The chunk's characters lie in raw[fRawTextStart, limit).
  fRawTextStart = std::min(fChunkStart == 0 ? fMarkBytes : std::size_t{0}, raw.size());
  std::size_t limit = raw.size();
  if (!window) {
    // The boundary is found in the raw bytes, so the next chunk starts at
    // the very byte that follows the last character kept. A zip entry is
    // one chunk, never cut.
    if (!reaches_end && !fZipper) limit = FindChunkBoundary(raw, fRawTextStart, fEncoding);
    fNextChunkStart = fChunkStart + static_cast<std::int64_t>(limit);
  } else {
    // A window is not cut back; only a character cut short at its end
    // (by the window, not the text) is left out.
    if (fEncoding == TTextEncoding::kUtf8 && !reaches_end)
      limit = fRawTextStart + WithoutCutUtf8Tail(raw.subspan(fRawTextStart));
    fNextChunkStart = fChunkStart + static_cast<std::int64_t>(raw.size());
  }
  const std::span<const std::uint8_t> text_bytes =
      raw.subspan(fRawTextStart, limit - fRawTextStart);
  fRawTextLimit = limit;

  // Decode into UTF-16, noting whether the text is all ASCII.
  std::size_t n = 0;
  bool zeros_blanked = false;
  bool ascii = false;
  fCharactersMapBytes = true;
  switch (fEncoding) {
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE:
      fWide.resize(text_bytes.size() / 2 + 2);
      n = DecodeUtf16(text_bytes, fEncoding == TTextEncoding::kUtf16BE, fWide);
      // A window may end inside a surrogate pair.
      if (window && !reaches_end && n > 0 && fWide[n - 1] >= 0xD800 && fWide[n - 1] <= 0xDBFF) --n;
      ascii = IsAscii(std::span<const char16_t>(fWide.data(), n));
      break;
    case TTextEncoding::kUtf8: {
      fWide.resize(text_bytes.size() + 2);
      n = DecodeUtf8(text_bytes, fWide, &fUtf8Checkpoints);
      // A window may start inside a sequence: its stray bytes become spaces
      // (one unit each, so positions still map).
      std::size_t stray = 0;
      if (window && fChunkStart > 0)
        for (; stray < 3 && stray < text_bytes.size() && (text_bytes[stray] & 0xC0) == 0x80;
             ++stray)
          fWide[stray] = u' ';
      ascii = BytesAreAscii(text_bytes.subspan(stray));
      break;
    }
    case TTextEncoding::kSingleByte: {
      const CodePageTable& table = CodePageTable::For(fTextSettings.codepage);
      if (table.IsSingleByte()) {
        fWide.resize(text_bytes.size() + 2);
        // Zeros become spaces while decoding, unless precomposition or html
        // entities rewrite the text first (the spaces then come after them).
        zeros_blanked = !RequiringPrecomposedCharacters && !fBeginsWithHtml && !Decoding_Entities;
        ascii = DecodeSingleByte(text_bytes, table, fWide.data(), zeros_blanked);
        n = text_bytes.size();
      } else {
        DecodeCodePageInto(text_bytes, fTextSettings.codepage, fScratch);
        n = fScratch.size();
        fWide.resize(n + 2);
        std::copy(fScratch.begin(), fScratch.end(), fWide.begin());
        fCharactersMapBytes = false;
        ascii = IsAscii(fScratch);
      }
      break;
    }
  }

  // Character entities (the chunk shrinks): those of an html text, or of
  // every text when the settings say so. Before the precomposition, so that
  // a combining character written as an entity is composed too. A text not
  // held as UTF-16 is held so from a chunk whose entities gave characters
  // beyond ASCII on, so that no code page can lose them.
  // The places where the chunk shrank are kept, so that its characters
  // still map to their bytes.
  fEntityShifts.clear();
  if ((fBeginsWithHtml || Decoding_Entities) && n > 0) {
    const std::size_t shortened = fTagHandler.ReplaceHtmlEntities(
        std::span<char16_t>(fWide.data(), n), Decoding_Entities, &fEntityShifts);
    if (shortened != n) {
      ascii = IsAscii(std::span<const char16_t>(fWide.data(), std::min(shortened, n)));
      if (!ascii && !fUse_Unicode) {
        fConvertToUnicode = true;
        FileHandledInfo.converted_to_unicode = true;
        fUse_Unicode = true;
      }
    }
    n = std::min(shortened, n);
  }

  // Precomposed characters (ICU NFC), for any text held as UTF-16 here
  // (ASCII is composed already).
  if (RequiringPrecomposedCharacters && n > 0 && !ascii) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_SUCCESS(status) &&
        unorm2_spanQuickCheckYes(nfc, reinterpret_cast<const UChar*>(fWide.data()),
                                 static_cast<std::int32_t>(n),
                                 &status) < static_cast<std::int32_t>(n) &&
        U_SUCCESS(status)) {
      fScratch.resize(3 * n + 16);  // NFC grows a text at most threefold
      const std::int32_t length =
          unorm2_normalize(nfc, reinterpret_cast<const UChar*>(fWide.data()),
                           static_cast<std::int32_t>(n), reinterpret_cast<UChar*>(fScratch.data()),
                           static_cast<std::int32_t>(fScratch.size()), &status);
      if (U_SUCCESS(status)) {
        n = static_cast<std::size_t>(length);
        fWide.resize(n + 2);
        std::copy_n(fScratch.begin(), n, fWide.begin());
        fCharactersMapBytes = false;
        ascii = IsAscii(std::span<const char16_t>(fWide.data(), n));
      }
    }
  }

  // Zero characters within the chunk become spaces; two zeros follow it.
  if (!zeros_blanked) BlankZeros(fWide.data(), n);
  fWide.resize(n + 2);
  fWide[n] = 0;
  fWide[n + 1] = 0;

  // Room for the classes, which pre-processing makes (ClassifyRange); two
  // zeros follow them.
  fClasses.resize(n + 2);
  fClasses[n] = 0;
  fClasses[n + 1] = 0;
  fAsciiText = ascii;

  BufferDetails = TBufferDetailsRec{};
  BufferDetails.ValidBufferCharacters = static_cast<std::int32_t>(n);
  BufferDetails.chunk_start = fChunkStart;
  BufferDetails.chunk_limit = fNextChunkStart;
  SectionStarts.clear();
  fTagHandler.SetUseUnicode(IsUtf16(fEncoding));
  TellHolderAboutUnicode();
  SetTextPosition({fNextChunkStart, size});
  ProcessMessages();
  return true;
}

void TBufferProcessor::TellHolderAboutUnicode() {
  if (fUse_Unicode) fTextSettings.must_use_unicode = true;
  if (fOnUnicodeChange) fOnUnicodeChange(fUse_Unicode);
}

// ---- Pre-processing ----------------------------------------------------------

template <typename Body>
void TBufferProcessor::Step(const char* name, Body&& body) {
  if (LoggingOn()) LogStep(name, "PreProcessing");
  ProcessMessages();
  try {
    body();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("error in step \"") + name +
                             "\" (PreProcessing): " + e.what());
  }
}

TBufferProcessor::ChunkOutcome TBufferProcessor::PreProcess(std::int32_t chunknum) {
  const TTextChunk chunk{Text(), std::span<std::uint16_t>(fClasses.data(), CharCount()),
                         fChunkStart};
  const std::size_t n = chunk.chars.size();
  const std::int32_t limit = ftag_clearing_max;
  // The steps for a text's start run on the chunk that holds it (also a
  // window that starts at the text's start, and never another window).
  const bool text_start = fChunkStart == 0;
  bool passes = true;

  Step("pre-processing", [&] { fHeaderLengthInChars = 0; });
  if (text_start && fCheckingBetween) {
    Step("ensuring text file meets your criteria",
         [&] { passes = fTextSelection.Passes(chunk.chars); });
    if (!passes) {
      FileHandledInfo.fails_selection = true;
      fTextRejected = true;
      return ChunkOutcome::kRejected;
    }
  }

  // The default tags, pair by pair (switch on, switch off).
  std::vector<std::pair<char16_t, char16_t>> default_tags;
  if (Removing_IgnoreTags || Marking_IgnoreTags) {
    const DefaultTagChars& tags = fTagHandler.UnwantedTags();
    for (std::size_t pair = 0; pair < kDefaultTagPairs && tags[pair] != 0; ++pair)
      default_tags.emplace_back(tags[pair], tags[pair + kDefaultTagPairs]);
  }
  const bool keeping_tags = (CurrentTool() == kToolWordList && Retaining_Section_Starts) ||
                            (Retaining_TagFileTags && !Retaining_Section_Starts);
  const bool keeping_sections = CurrentTool() != kToolWordList && Retaining_Section_Starts;
  // Blanking punctuation changes characters whose classes are not those of
  // words unless one is punctuation and a letter or digit at once, which no
  // ASCII character is; a tool that reads no other characters (and writes
  // no pre-parsed file) has no use for it in an ASCII chunk. (The steps
  // before it give no class both, translation tags aside, after which the
  // text is not known to be ASCII.)
  const auto blanking = [&] {
    return Removing_Punctuation && !(fReadsOnlyWordCharacters && fAsciiText == true &&
                                     !(fPreparsedWriter && fPreparsedWriter->Active()));
  };

  // When the steps are those that look only a bounded way back (the usual
  // ones), they run together, block by block, with the classification.
  if (!fHandlingOnlyPartsOfTexts && !(text_start && Cutting_Header) &&
      !(fMarking_Text_Elements && !fTagHandler.MarksOnlySentenceEndsAutomatically()) &&
      !Removing_unwanted_TagFile_Tags && !keeping_tags && !Translating_Tags && !keeping_sections &&
      fTaggedTextSeparator == 0) {
    Step("text segments, tags and word characters", [&] {
      TStreamedSteps steps;
      steps.classify = [this](std::size_t start, std::size_t stop) { ClassifyRange(start, stop); };
      steps.sentence_ends = fMarking_Text_Elements && fTagHandler.MarksSentenceEndsAutomatically();
      steps.tag_clearing_max = limit;
      steps.default_tags = default_tags;
      steps.marking_default_tags = !Removing_IgnoreTags;
      steps.number_option = fTextSettings.number_separator_option;
      steps.allowed = wide_allowables;
      steps.may_start = fTextSettings.symbols_may_start_word;
      steps.may_end = fTextSettings.symbols_may_end_word;
      steps.unwanted = blanking() ? kUnwantedPunctuation : std::uint16_t{0};
      steps.surrounded = kSurroundingWordCharacters;
      const std::int32_t ends = RunStreamedPreprocessing(chunk, steps);
      if (fMarking_Text_Elements) {
        TextMarkerCounts counts{};
        counts[static_cast<std::size_t>(kEndOfSentenceMarker - kFirstTextMarker)] = ends;
        fTagHandler.SetTextMarkersFound(counts);
        BufferDetails.Arr_OfTextMarkersFound = counts;
      }
    });
  } else {
    ClassifyRange(0, n);
    // Before any step that blanks punctuation: the separator of word/TAG
    // lies between word characters.
    if (fTaggedTextSeparator != 0)
      Step("tagged words",
           [&] { MarkSeparatedTags(chunk.chars, chunk.classes, fTaggedTextSeparator); });
    if (fHandlingOnlyPartsOfTexts)
      Step("checking within text", [&] { fTagHandler.HandleOnlyPartsOfText(chunk); });
    if (text_start && Cutting_Header) {
      Step("cutting header", [&] {
        if (fHeaderMarkers.empty()) fHeaderMarkers = SplitHeaderMarkers(End_Of_Header);
        const std::size_t cut =
            CutHeader(chunk.chars, chunk.classes, fHeaderMarkers, fTextSettings.lcid);
        if (cut > 0) {
          fHeaderLengthInChars = static_cast<std::int32_t>(cut);
          Settings().IncTimesEndOfTextHeaderCut();
        }
      });
    }
    if (fMarking_Text_Elements)
      Step("text segments", [&] {
        BufferDetails.Arr_OfTextMarkersFound =
            fTagHandler.CheckBufferForTextMarkerTags(chunk, limit);
      });
    if (Removing_unwanted_TagFile_Tags)
      Step("removing unwanted tagfile tags", [&] {
        fTagHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_exclude, false, chunk,
                                                limit);
      });
    if (keeping_tags)
      Step("tags to retain file", [&] {
        fTagHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep,
                                                Retaining_Section_Starts, chunk, limit,
                                                &SectionStarts);
      });
    if (Translating_Tags)
      Step("translation tags", [&] {
        // Their characters and classes may be anything.
        if (fTagHandler.CheckBufferForTranslationTags(chunk) > 0) fAsciiText.reset();
      });
    if (!default_tags.empty())
      Step(Removing_IgnoreTags ? "removing default tags" : "marking unwanted tags", [&] {
        for (const auto& [on, off] : default_tags) {
          if (Removing_IgnoreTags) {
            TTextTagHandler::BlankUnwantedTags(on, off, chunk, limit);
          } else {
            TTextTagHandler::MarkUnwantedTags(on, off, chunk, limit);
          }
        }
      });
    if (keeping_sections)
      Step("tags to retain with sections file", [&] {
        fTagHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, true, chunk, limit,
                                                &SectionStarts);
      });
    // The allowed symbols, then the mid-word punctuation (which looks at
    // the classes the symbols were given), in one walk over the chunk.
    const bool blanking_wanted = blanking();
    Step(blanking_wanted ? "allowed symbols and filtering punctuation" : "allowed symbols", [&] {
      HandleAllowablesAndMidWordPunctuation(
          chunk.chars, chunk.classes, fTextSettings.number_separator_option, wide_allowables,
          fTextSettings.symbols_may_start_word, fTextSettings.symbols_may_end_word,
          blanking_wanted ? kUnwantedPunctuation : std::uint16_t{0}, kSurroundingWordCharacters);
    });
  }

  if (!PreProcessingDone()) return ChunkOutcome::kFailed;
  BufferDetails.HasMediaTags = fTagHandler.HasMediaTags();
  BufferDetails.HasSectionTags = fTagHandler.HasSectionTags();
  if (fPreparsedWriter && fPreparsedWriter->Active() &&
      !WriteChunkToStream(*fPreparsedWriter, chunknum, fChunksToDo)) {
    if (LoggingOn()) Log("could not write " + ToUtf8(bufferFilename));
    fPreparsedWriter->Abandon();
  }
  return ChunkOutcome::kReady;
}

void TBufferProcessor::ClassifyRange(std::size_t start, std::size_t limit) {
  ClassifyCharacters(std::u16string_view(fWide.data() + start, limit - start),
                     std::span<std::uint16_t>(fClasses.data() + start, limit - start));
  if (RequiringPrecomposedCharacters) {
    for (std::size_t i = start; i < limit; ++i) {
      if (fWide[i] == kZeroWidthJoiner) fClasses[i] = kC1Defined;
      if (fWide[i] == kZeroWidthNonJoiner) fClasses[i] = kC1Defined | kC1Alpha;
    }
  }
}

// ---- Operations the tools call -----------------------------------------------

void TBufferProcessor::Capitalise() {
  CapitaliseUtf16(Text(), fTextSettings.lcid);
  fAsciiText.reset();  // a capital may lie outside ASCII, or inside it
}

void TBufferProcessor::CutLowerCaseWords() {
  tx::CutLowerCaseWords(std::span<std::uint16_t>(fClasses.data(), CharCount()));
}

void TBufferProcessor::HandleAllowables() {
  const std::span<const char16_t> text = Text();
  const std::span<std::uint16_t> classes(fClasses.data(), CharCount());
  HandleAllowableCharacters(text, classes, fTextSettings.number_separator_option, wide_allowables,
                            fTextSettings.symbols_may_start_word,
                            fTextSettings.symbols_may_end_word);
}

bool TBufferProcessor::ProcessAChunkOfFile(std::int32_t filenum, std::int32_t chunknum,
                                           std::int32_t chunks_to_do) {
  (void)filenum;
  (void)chunknum;
  (void)chunks_to_do;
  return false;
}

bool TBufferProcessor::TextIsAscii() const {
  if (fAsciiText) return *fAsciiText;
  return IsAscii(Text());
}

std::optional<std::int64_t> TBufferProcessor::FileByteOfCharacter(std::size_t index) const {
  if (!fCharactersMapBytes || index >= CharCount()) return std::nullopt;
  // The character's index before any entity was decoded.
  index = IndexBeforeEntities(fEntityShifts, index);
  const std::int64_t text_start = fChunkStart + static_cast<std::int64_t>(fRawTextStart);
  switch (fEncoding) {
    case TTextEncoding::kUtf16LE:
    case TTextEncoding::kUtf16BE:
      return text_start + 2 * static_cast<std::int64_t>(index);
    case TTextEncoding::kSingleByte:
      return text_start + static_cast<std::int64_t>(index);
    case TTextEncoding::kUtf8: {
      if (has_TXBufferFile || !fStream) return std::nullopt;
      const auto raw = fStream->Bytes();
      const auto text_bytes = raw.subspan(fRawTextStart, fRawTextLimit - fRawTextStart);
      return text_start +
             static_cast<std::int64_t>(Utf8ByteOfUnit(text_bytes, fUtf8Checkpoints, index));
    }
  }
  return std::nullopt;
}

// ---- Pre-parsed files ----------------------------------------------------------

std::optional<TPreparsedKey> TBufferProcessor::TextKey() {
  struct stat st {};
  if (::stat(ToUtf8(fFullFilename).c_str(), &st) != 0) return std::nullopt;
  TPreparsedKey key;
  key.fingerprint = PreparationFingerprint();
  key.text_size = st.st_size;
  key.text_mtime_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return key;
}

// Everything that shapes a prepared chunk, so that a pre-parsed file made
// under other settings, tag lists or steps is never taken for this run's.
std::uint64_t TBufferProcessor::PreparationFingerprint() {
  ByteWriter out;
  out.WriteI32(kPreparationRevision);
  out.WriteLE<std::uint32_t>(fTextSettings.lcid);
  out.WriteLE<std::uint32_t>(fTextSettings.codepage);
  out.WriteU8(RequiringPrecomposedCharacters ? 1 : 0);
  for (char16_t c : fTagHandler.UnwantedTags()) out.WriteLE<std::uint16_t>(c);
  for (int m = kFirstTextMarker; m <= kLastTextMarker; ++m) {
    const TextMarkerTagrec& marker = fTagHandler.TextMarker(m);
    WriteText(out, marker.tag);
    out.WriteU8(marker.auto_process ? 1 : 0);
  }
  WriteText(out, wide_allowables);
  out.WriteU8(fTextSettings.symbols_may_start_word ? 1 : 0);
  out.WriteU8(fTextSettings.symbols_may_end_word ? 1 : 0);
  out.WriteU8(fTextSettings.number_separator_option);
  out.WriteU8(Decoding_Entities ? 1 : 0);
  WriteText(out, End_Of_Header);
  out.WriteI32(ftag_clearing_max);
  for (bool flag : {Retaining_TagFileTags, Retaining_Section_Starts, Cutting_Header,
                    Marking_IgnoreTags, Removing_unwanted_TagFile_Tags, Removing_IgnoreTags,
                    Translating_Tags, Removing_Punctuation, fMarking_Text_Elements})
    out.WriteU8(flag ? 1 : 0);
  out.WriteU8(CurrentTool());
  out.WriteLE<std::uint16_t>(fTaggedTextSeparator);
  for (TTagHandlerOperation list :
       {TTagHandlerOperation::ttho_keep, TTagHandlerOperation::ttho_exclude}) {
    const std::vector<TextTagRec>& tags = fTagHandler.TagfileTags(list);
    out.WriteI32(static_cast<std::int32_t>(tags.size()));
    for (const TextTagRec& tag : tags) {
      WriteText(out, tag.FromSwapFile.tag);
      WriteText(out, tag.FromSwapFile.description);
      out.WriteU8(static_cast<std::uint8_t>(tag.FromSwapFile.tag_type));
      out.WriteU8(tag.FromSwapFile.isMediaTag ? 1 : 0);
    }
  }
  for (const TTranslateTagRec& tag : fTagHandler.TranslationTags()) {
    out.WriteLE<std::uint16_t>(tag.short_form);
    out.WriteLE<std::uint16_t>(tag.short_C1);
    WriteText(out, tag.long_form);
  }
  const TEntityRecList& entities = fTagHandler.Entities();
  out.WriteI32(entities.Count());
  for (std::int32_t i = 0; i < entities.Count(); ++i) {
    WriteText(out, entities.At(i).human);
    out.WriteLE<std::uint32_t>(static_cast<std::uint32_t>(entities.At(i).char_num));
  }
  return Fingerprint(out.Bytes());
}

bool TBufferProcessor::OpenPreparsedFile() {
  if (!FolderWritable(fFullFilename) || !FileExists(bufferFilename)) return false;
  const auto key = TextKey();
  if (!key) return false;
  auto reader = std::make_unique<TPreparsedFileReader>();
  if (!reader->Open(TFileByteSource::Open(bufferFilename))) {
    if (LoggingOn())
      Log("pre-parsed file not used (" + reader->FailureReason() + "): " + ToUtf8(bufferFilename));
    return false;
  }
  if (!(reader->Key() == *key)) {
    if (LoggingOn())
      Log("pre-parsed file made from another text or under other settings: " +
          ToUtf8(bufferFilename));
    return false;
  }
  // The text is read from the pre-parsed file from chunk 0 on.
  const TFileHandledInfoRec& info = reader->FileHandledInfo();
  FileHandledInfo = info;
  FileHandledInfo.file_size = fStream->CompleteFileSize();
  const std::vector<std::uint8_t> head = fStream->ReadHead(4);
  fTextSignature = 0;
  for (std::size_t i = 0; i < head.size(); ++i)
    fTextSignature |= static_cast<std::uint32_t>(head[i]) << (8 * i);
  TTextEncoding marked = TTextEncoding::kSingleByte;
  fMarkBytes = ByteOrderMark(head, marked);
  fEncoding = info.is_unicode ? (fMarkBytes == 2 ? marked : TTextEncoding::kUtf16LE)
                              : (info.utf8 ? TTextEncoding::kUtf8 : TTextEncoding::kSingleByte);
  FileSignatureBytes = IsUtf16(fEncoding) && fMarkBytes == 2 ? 2 : 0;
  LittleEndian = fEncoding == TTextEncoding::kUtf16BE;
  fBeginsWithHtml = info.begins_with_html;
  fConvertToUnicode =
      !info.is_unicode && (info.converted_to_unicode || fTextSettings.must_use_unicode);
  FileHandledInfo.converted_to_unicode = fConvertToUnicode;
  fUse_Unicode = info.is_unicode || fConvertToUnicode;
  fEncodingKnown = true;
  fTagHandler.SetUseUnicode(info.is_unicode);
  fPreparsedReader = std::move(reader);
  has_TXBufferFile = true;
  return true;
}

void TBufferProcessor::StartPreparsedFile() {
  const auto key = TextKey();
  if (!key) return;
  fPreparsedWriter = std::make_unique<TPreparsedFileWriter>();
  if (!fPreparsedWriter->Begin(bufferFilename, *key)) {
    if (LoggingOn()) Log("cannot create " + ToUtf8(bufferFilename));
    fPreparsedWriter.reset();
  }
}

void TBufferProcessor::FinishPreparsedFile(bool whole_text_done) {
  if (!fPreparsedWriter) return;
  if (whole_text_done && fPreparsedWriter->Active()) {
    if (!fPreparsedWriter->Commit() && LoggingOn()) Log("could not save " + ToUtf8(bufferFilename));
  } else {
    fPreparsedWriter->Abandon();
  }
  fPreparsedWriter.reset();
}

bool TBufferProcessor::ReadChunkFromStream(const TPreparsedFileReader& stream,
                                           std::int32_t chunknum, std::int32_t chunks_to_do) {
  (void)chunks_to_do;
  if (chunknum < 0 || !stream.ReadChunk(static_cast<std::size_t>(chunknum), *fPreparsedChunk)) {
    if (LoggingOn())
      Log("could not read chunk " + std::to_string(chunknum) + " of " + ToUtf8(bufferFilename));
    return false;
  }
  TPreparsedChunk& chunk = *fPreparsedChunk;
  fAsciiText.reset();  // not looked at when it was written
  fWide.swap(chunk.text);
  fClasses.swap(chunk.classes);
  SectionStarts.swap(chunk.section_starts);
  BufferDetails = chunk.details;
  fChunkStart = BufferDetails.chunk_start;
  fNextChunkStart = BufferDetails.chunk_limit;
  fRawTextStart = fChunkStart == 0 ? fMarkBytes : 0;
  fEntityShifts.clear();
  fCharactersMapBytes =
      fEncoding != TTextEncoding::kUtf8 && !fBeginsWithHtml && !Decoding_Entities &&
      !RequiringPrecomposedCharacters &&
      (IsUtf16(fEncoding) || CodePageTable::For(fTextSettings.codepage).IsSingleByte());
  TellHolderAboutUnicode();
  return true;
}

bool TBufferProcessor::WriteChunkToStream(TPreparsedFileWriter& stream, std::int32_t chunknum,
                                          std::int32_t chunks_to_do) {
  (void)chunks_to_do;
  return stream.AppendChunk(chunknum == 0 ? &FileHandledInfo : nullptr, Text(),
                            std::span<const std::uint16_t>(fClasses.data(), fClasses.size()),
                            BufferDetails, SectionStarts);
}

}  // namespace tx
