#ifndef TX_TEXTS_BUFFER_PROCESSOR_H_
#define TX_TEXTS_BUFFER_PROCESSOR_H_

// The text buffer processor: every tool reads a text through it. It reads
// the text in chunks of 2 MiB, recognises the encoding, turns each chunk
// into UTF-16, cuts it back to a safe boundary, classifies every character,
// runs the pre-processing steps (text selection, parts of texts, header,
// text markers, tag-file markup, translation tags, default tags, allowed
// symbols, mid-word punctuation) and hands the prepared chunk to the tool's
// ProcessAChunkOfFile. When only the usual steps are wanted (classes,
// automatic sentence ends, default tags, allowed symbols, mid-word
// punctuation), they run together block by block
// (texts/streamed_preprocessing.h), with the same result.
//
//   TMyToolProcessor p(text_settings, true, may_save, false, list_kind, details, tag_handler);
//   if (p.SetupTheBuffer()) ok = p.ReadAndProcess(file_number);
//
// A prepared chunk is UTF-16 whatever the text's encoding (the tag handler
// and the tools have one code path), with one 16-bit class per character
// and two more classes (zero) after them. Pre-processing never moves text:
// it overwrites characters with spaces or changes classes, so a character's
// position stays its position in the chunk. The one exception is the
// replacement of character entities, which shortens an html chunk (or any
// chunk, when the settings have every text's entities decoded).
//
// Chunk boundaries are found in the raw bytes of the file, before any
// conversion: a chunk ends just before its last line break (or space)
// within its last 10000 characters, and the next chunk starts exactly at
// that character, so no character is read twice or lost, in any encoding.
//
// Threading: one processor serves one text on the calling thread. It yields
// to the host (ProcessMessages) at every step and reads the stop level
// between chunks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_records.h"
#include "texts/buffer_records.h"
#include "texts/chosen_file_record.h"
#include "texts/text_encoding.h"
#include "texts/text_selection.h"
#include "texts/text_tag_handler.h"
#include "texts/texts_not_read.h"

namespace tx {

class TMyMemoryStream;
class TPreparsedFileReader;
class TPreparsedFileWriter;
class TZipEntryReader;
struct TPreparsedChunk;
struct TPreparsedKey;

// Called after the encoding is known, for every chunk, with whether the
// text is held as UTF-16 (so the holder can switch its lists).
using TOnUnicodeChangeEvent = std::function<void(bool is_unicode)>;
// Called with the file-handled record when the processor is freed.
using TUpdateAllFileHandledInfoEvent =
    std::function<void(const TFileHandledInfoRec& info, bool is_first_file)>;
// The long progress message (the text's full name when reading starts).
using TLongProgressMessageEvent = std::function<void(std::u16string_view message)>;
// Offers to save a UTF-8 text as UTF-16: gets the text's name, returns the
// dialog's answer (6 yes, 7 no, 9 no and don't ask again, 10 yes and don't
// ask again). Without one no question is asked.
using TOfferUnicodeConversionEvent = std::function<std::int32_t(std::u16string_view file_name)>;

inline constexpr std::int32_t kDefaultSpareBufferSize = 10000;
// Dialog answers of the conversion offer.
inline constexpr std::int32_t kAnswerYes = 6;
inline constexpr std::int32_t kAnswerNoDontAsk = 9;
inline constexpr std::int32_t kAnswerYesDontAsk = 10;

class TBufferProcessor {
 public:
  // text_settings: the holder's text settings, which the processor reads
  // and in which it sets must_use_unicode when the text needs UTF-16
  // (REQUIRES: outlives the processor, as does tag_handler).
  // list_kind: the kind of list being made. data_to_process: the text; one
  // whose zip_entry is above 0 is entry zip_entry - 1 of the zip archive its
  // full name names.
  TBufferProcessor(TTextsett_rec32& text_settings, bool is_first_file, bool may_save_txbufferfile,
                   bool requiring_precomposed_characters, std::uint8_t list_kind,
                   const TChosenFileDetailsFullRec& data_to_process, TTextTagHandler& tag_handler,
                   TOnUnicodeChangeEvent on_unicode_change = {},
                   TUpdateAllFileHandledInfoEvent on_update_all_file_handled_info = {});
  virtual ~TBufferProcessor();
  TBufferProcessor(const TBufferProcessor&) = delete;
  TBufferProcessor& operator=(const TBufferProcessor&) = delete;

  // ---- Virtual operations, in slot order --------------------------------

  // 0: reads prepared chunk chunknum from the pre-parsed file.
  virtual bool ReadChunkFromStream(const TPreparsedFileReader& stream, std::int32_t chunknum,
                                   std::int32_t chunks_to_do);
  // 1: writes the prepared chunk to the pre-parsed file.
  virtual bool WriteChunkToStream(TPreparsedFileWriter& stream, std::int32_t chunknum,
                                  std::int32_t chunks_to_do);
  // 2: a tool may veto the chunk after pre-processing (the text then fails).
  virtual bool PreProcessingDone() { return true; }
  // 3: after every chunk, with its number (from 1) and the chunk total.
  virtual void HandleTextStatsAtEndOfBuffer(std::int32_t chunk_number, std::int32_t total_chunks) {
    (void)chunk_number;
    (void)total_chunks;
  }
  // 4: reads the settings for this text; false for an empty or unreadable
  // text. Tools call the base first and then adjust the step flags.
  virtual bool SetupTheBuffer();
  // 5: the tool consumes the prepared chunk; returns whether to go on.
  virtual bool ProcessAChunkOfFile(std::int32_t filenum, std::int32_t chunknum,
                                   std::int32_t chunks_to_do);

  // Reads and processes the whole text (or one window of it). False when
  // the text cannot be read, a chunk fails or a tool stops the reading, or
  // when the user asked to convert the text first
  // (PleaseConvertTheFileToUnicode). A text that fails the text selection is
  // not processed, and the result is true.
  bool ReadAndProcess(std::int32_t fnum);
  // Why SetupTheBuffer or ReadAndProcess failed to read the text, when it
  // was the text itself (missing, unreadable, not a file, empty, binary,
  // changed while read); nothing for other failures (a stop, a tool).
  std::optional<TNotReadReason> NotReadReason() const { return fNotRead; }
  // Whether any chunk of the text reached the tool: a reading that fails
  // after this has left part of the text counted.
  bool CountsStarted() const { return fCountsStarted; }

  // Upper-cases the current chunk in place for the text's language.
  void Capitalise();
  // Takes words that begin with a lower-case letter out of the current
  // chunk (classes only; see texts/word_characters.h).
  void CutLowerCaseWords();
  void CutUpperCaseWords() {}
  // The allowed symbols and separators inside numbers (pre-processing step).
  void HandleAllowables();

  // ---- The prepared chunk (valid inside ProcessAChunkOfFile) ------------

  // StartOfText: the chunk's characters, BufferDetails.ValidBufferCharacters
  // of them (two zeros follow them in memory).
  std::span<char16_t> Text() { return {fWide.data(), CharCount()}; }
  std::span<const char16_t> Text() const { return {fWide.data(), CharCount()}; }
  // fwchar_kinds: ValidBufferCharacters + 2 classes.
  std::span<std::uint16_t> Classes() { return {fClasses.data(), fClasses.size()}; }
  std::span<const std::uint16_t> Classes() const { return {fClasses.data(), fClasses.size()}; }
  // FileBytePos: the byte position in the file where the chunk starts.
  std::int64_t FileBytePos() const { return fChunkStart; }
  // The byte position in the file of the character at index (of the
  // current chunk), through any character entities decoded in it; nullopt
  // when the chunk no longer maps character by character (precomposed
  // folding changed it, a double-byte code page, or a chunk of a UTF-8 or
  // html text read from a pre-parsed file).
  std::optional<std::int64_t> FileByteOfCharacter(std::size_t index) const;
  // fUse_Unicode: the text is held as UTF-16 (it is UTF-16 or was converted
  // to it); the holder then holds its results as UTF-16.
  bool UseUnicode() const { return fUse_Unicode; }
  TTextEncoding Encoding() const { return fEncoding; }
  std::int32_t ChunksToDo() const { return fChunksToDo; }
  std::int32_t HeaderLengthInChars() const { return fHeaderLengthInChars; }
  // The lowest position (bytes, relative to the chunk) at which the text's
  // processing may start: the first jump position of the text.
  std::int64_t LowestJumpPosition() const { return fLowestJumpPosition; }
  const std::u16string& FullFilename() const { return fFullFilename; }
  const std::u16string& BufferFilename() const { return bufferFilename; }
  std::int64_t FileSize() const { return FileHandledInfo.file_size; }
  std::uint32_t TextSignature() const { return fTextSignature; }
  // Whether every character of the chunk is below 0x80: known from
  // classifying it where no step wrote other characters since, else looked
  // at.
  bool TextIsAscii() const;
  std::uint8_t ListKind() const { return fThis_List; }
  bool IsFirstFile() const { return fIsFirstFile; }
  bool HasTXBufferFile() const { return has_TXBufferFile; }
  TTextTagHandler& TagHandler() { return fTagHandler; }
  const TTextsett_rec32& TextSettings() const { return fTextSettings; }

  // ---- Settings of this text and the steps wanted (tools adjust them
  // after SetupTheBuffer) ---------------------------------------------------

  bool Retaining_TagFileTags = false;
  char16_t fTaggedTextSeparator = 0;  // word/TAG texts: '/' or '_'; 0 none
  bool Retaining_Section_Starts = false;
  bool Cutting_Header = false;
  bool Marking_IgnoreTags = false;
  bool Removing_unwanted_TagFile_Tags = false;
  bool Removing_IgnoreTags = false;
  bool Translating_Tags = false;
  bool Removing_Punctuation = false;
  // The character entities of every text are decoded, not only those of
  // texts that begin with an html tag.
  bool Decoding_Entities = false;
  bool fMarking_Text_Elements = false;
  std::int32_t ftag_clearing_max = 200;
  std::u16string wide_allowables;
  std::u16string End_Of_Header;
  bool May_Save_TXbufferfile = false;

  // One-window reading (the concordance tool): false reads SpareBufferSize
  // - 2 bytes from StartReadingFrom (rounded down to a multiple of 256 in
  // place) instead of the whole text.
  bool fReadTheWholeFile = true;
  std::uint32_t StartReadingFrom = 0;
  std::int32_t SpareBufferSize = kDefaultSpareBufferSize;
  std::int64_t KnownBytePosition = 0;

  // Set when the user asked to save the text as UTF-16 first: reading fails
  // and the tool converts the text and reads it again.
  bool PleaseConvertTheFileToUnicode = false;
  // FileSignatureBytes: 2 when a UTF-16 byte-order mark was skipped, else 0.
  std::int32_t FileSignatureBytes = 0;
  // LittleEndian: the UTF-16 text has its bytes the other way round (mark
  // FE FF) and is swapped.
  bool LittleEndian = false;

  TFileHandledInfoRec FileHandledInfo;
  TBufferDetailsRec BufferDetails;
  // Section starts found in the current chunk (media and section tags).
  std::vector<TSectionStart> SectionStarts;

  TLongProgressMessageEvent fOnLongProgressMessage;
  TOfferUnicodeConversionEvent fOnOfferUnicodeConversion;

 protected:
  // Set by a tool that reads a prepared chunk's characters only where their
  // classes make them part of words (a letter, a digit or markup): a step
  // that could change no other character is then passed over.
  bool fReadsOnlyWordCharacters = false;

 private:
  enum class ChunkOutcome : std::uint8_t { kReady, kRejected, kFailed };

  std::size_t CharCount() const { return fClasses.size() < 2 ? 0 : fClasses.size() - 2; }
  bool AnalyseFile();
  void ResetReadingState();
  bool ReadAChunk(std::int32_t chunknum, std::int32_t fnum);
  ChunkOutcome LoadAndPrepare(std::int32_t chunknum);
  // head: the text's first bytes; window: the bytes of a one-window read.
  void DetectEncoding(std::span<const std::uint8_t> head, bool head_is_whole_text,
                      std::span<const std::uint8_t> window);
  bool PrepareChunk(std::int32_t chunknum, std::span<const std::uint8_t> raw);
  ChunkOutcome PreProcess(std::int32_t chunknum);
  // Classifies the characters [start, limit) of the chunk (REQUIRES: not
  // splitting a surrogate pair).
  void ClassifyRange(std::size_t start, std::size_t limit);
  template <typename Body>
  void Step(const char* name, Body&& body);
  bool OpenPreparsedFile();
  void StartPreparsedFile();
  void FinishPreparsedFile(bool whole_text_done);
  std::uint64_t PreparationFingerprint();
  std::optional<TPreparsedKey> TextKey();
  void TellHolderAboutUnicode();

  TTextsett_rec32& fTextSettings;
  TTextTagHandler& fTagHandler;
  TChosenFileDetailsFullRec fone_data_to_process;
  std::uint8_t fThis_List = 0;
  bool fIsFirstFile = false;
  bool RequiringPrecomposedCharacters = false;
  TOnUnicodeChangeEvent fOnUnicodeChange;
  TUpdateAllFileHandledInfoEvent fOnUpdateAllFileHandledInfo;
  bool fMaySaveWanted = false;  // the caller allows pre-parsed files

  std::u16string fFullFilename;
  std::u16string bufferFilename;
  std::unique_ptr<TZipEntryReader> fZipper;
  std::unique_ptr<TMyMemoryStream> fStream;
  std::unique_ptr<TPreparsedFileReader> fPreparsedReader;
  std::unique_ptr<TPreparsedFileWriter> fPreparsedWriter;
  std::unique_ptr<TPreparsedChunk> fPreparsedChunk;
  bool fPreparsedComplete = false;  // every chunk up to the end was written

  bool file_analysed = false;
  bool has_TXBufferFile = false;
  bool fCheckingBetween = false;
  bool fHandlingOnlyPartsOfTexts = false;
  bool fTextRejected = false;
  std::optional<TNotReadReason> fNotRead;
  bool fCountsStarted = false;
  TTextSelection fTextSelection{{}};
  std::vector<std::u16string> fHeaderMarkers;

  // The text's encoding, known after its first chunk.
  bool fEncodingKnown = false;
  TTextEncoding fEncoding = TTextEncoding::kSingleByte;
  std::size_t fMarkBytes = 0;  // byte-order mark at the file's start
  bool fBeginsWithHtml = false;
  bool fConvertToUnicode = false;  // counts as converted: UTF-8, html, or results held as UTF-16
  bool fUse_Unicode = false;
  std::uint32_t fTextSignature = 0;

  std::int32_t fChunksToDo = 0;
  std::int32_t fHeaderLengthInChars = 0;
  std::int64_t fChunkStart = 0;      // of the current chunk, in the file
  std::int64_t fNextChunkStart = 0;  // where the next chunk starts
  std::int64_t fLowestJumpPosition = 0;

  // The current chunk.
  std::vector<char16_t> fWide;          // characters and two zeros
  std::vector<std::uint16_t> fClasses;  // characters + 2
  std::vector<char16_t> fScratch;       // conversion and folding
  std::vector<TUtf8Checkpoint> fUtf8Checkpoints;
  std::size_t fRawTextStart = 0;            // the chunk's characters lie in its raw bytes
  std::size_t fRawTextLimit = 0;            // [fRawTextStart, fRawTextLimit)
  bool fCharactersMapBytes = false;         // FileByteOfCharacter can answer
  std::vector<TEntityShift> fEntityShifts;  // where decoding entities shrank the chunk
  // Whether every character of the chunk is below 0x80, when known (found
  // while decoding it; forgotten when a step may have written others).
  std::optional<bool> fAsciiText;
};

}  // namespace tx

#endif  // TX_TEXTS_BUFFER_PROCESSOR_H_
