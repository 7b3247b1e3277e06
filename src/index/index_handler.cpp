/*
 * Builds, extends, stores and queries a word-list index. Loading runs LoadedTheFiles, then
 * ReadIndex, then LoadedFromBytes, which fill the types, texts, notes and statistics and leave the
 * tokens as a byte span. Building needs ReadyToStartComputing first, then TakeTokens and EndText
 * for each text in ascending order, and finally ProcessAfterWordHandling, which calls Save and
 * WriteTokensFile. New tokens stay in memory blocks until WriteTokensFile links each one to the
 * next token of its type. Queries (TypesOfWord, TokensOfTypes, AllContextsOf, SentenceOfToken)
 * read the loaded types and texts and decode token records straight from the span.
 */
#include "index/index_handler.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "index/index_reading.h"
#include "lists/grid_header_list.h"
#include "lists/stats_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"
#include "texts/text_case.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

namespace {

// Token places and counts are stored as int32, so no index can hold more tokens than this.
constexpr std::int64_t kMaxTokens = 2147483647;
// Larger types or texts files are not read.
constexpr std::uint64_t kMaxSmallFileBytes = std::uint64_t{4} << 30;
// Tokens written per block.
constexpr std::size_t kTokensPerBlock = 65536;

// Negative values become 0 and large ones stop at the int32 maximum, so a byte position of
// 3000000000 is stored as 2147483647.
std::int32_t Saturated32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kMaxTokens));
}

// Only the file's own name, in UTF-8, for use in messages.
std::string Name8(const std::u16string& name) { return ToUtf8(ExtractFileName(name)); }

// Each temporary name carries the process id, for example X.types.tmp1234, so two processes never
// write to the same temporary file.
std::u16string TempName(const std::u16string& name) {
  return name + u".tmp" + ToU16(static_cast<long long>(::getpid()));
}

}  // namespace

// The relationship settings and minimum frequency come from the stored settings, and a minimum of
// 0 or less becomes 5. The handler fails when the name is empty or when nothing is left once its
// extension is dropped.
TIndexHandler::TIndexHandler(T_WholeWordlistHolder* aPai, std::u16string_view aFilename,
                             std::int32_t AnIndexMode)
    : fPai(aPai), fNames(IndexFileNames(aFilename)), fIndexMode(AnIndexMode) {
  const wordlist_index_settings_rec stored = Settings().GetWordlistIndexSettings();
  fSettings.relationships = stored.relationships;
  fSettings.min_frequency = stored.min_frequency > 0 ? stored.min_frequency : 5;
  fOk = !aFilename.empty() && !ChangeFileExt(aFilename, u"").empty();
  if (!fOk) fError = "no index name given";
}

TIndexHandler::~TIndexHandler() = default;

// Stores the reason, logs it and returns false, so callers can write return Fail(...). Because fOk
// becomes false, every later step refuses to run.
bool TIndexHandler::Fail(std::string why) {
  fError = std::move(why);
  fOk = false;
  if (LoggingOn()) Log("index: " + fError);
  return false;
}

// Create mode loads nothing. Add mode with neither file falls back to create. If only one of the
// types and tokens files exists, loading fails.
bool TIndexHandler::LoadedTheFiles() {
  if (!fOk) return false;
  if (fIndexMode == kIndexModeCreate) return true;
  const bool has_types = FileExists(fNames.types);
  const bool has_tokens = FileExists(fNames.tokens);
  if (fIndexMode == kIndexModeAdd && !has_types && !has_tokens) {
    // Nothing to extend: a new index.
    fIndexMode = kIndexModeCreate;
    return true;
  }
  // The missing file is named first: if the types file exists, the tokens file is the one missing.
  if (has_types != has_tokens)
    return Fail(Name8(has_types ? fNames.tokens : fNames.types) + " or " +
                Name8(has_types ? fNames.types : fNames.tokens) + " not found or faulty");
  if (!ReadIndex()) return false;
  if (fIndexMode != kIndexModeAdd) return true;

  // Extending: the new texts must be counted as the old ones were.
  if (fPai != nullptr) {
    const wordlist_settings_rec now = Settings().GetWordlistSettings();
    const wordlist_settings_rec& then = fSettings.wordlist_settings;
    const TTextsett_rec32 text_now = Settings().GetTextSettings();
    const TTextsett_rec32& text_then = fSettings.text_settings;
    // New texts must be split into words as the old ones were, or the same word could end up under
    // two types. An oldest-form block has no text settings to compare, so extending it always
    // fails.
    if (!fSettings.current_layout || now.case_sensitive != then.case_sensitive ||
        now.min_word_length != then.min_word_length ||
        now.max_word_length != then.max_word_length ||
        text_now.numbers_included != text_then.numbers_included ||
        text_now.symbols_as_characters != text_then.symbols_as_characters ||
        text_now.lcid != text_then.lcid)
      return Fail("texts can be added to " + Name8(fNames.tokens) +
                  " only with the settings it was made with (case, word lengths, numbers, "
                  "word symbols, language)");
  }
  // New tokens are numbered after the old ones, and new texts follow the old texts.
  fOldTokens = fTotalTokens;
  fOldTexts = static_cast<std::int32_t>(fTexts.size());
  fCounts.resize(fTypes.size());
  fOldLast.resize(fTypes.size());
  // Type keys are the word, a NUL and the tag, so "ab" with tag "c" stays distinct from "a" with
  // tag "bc". Any exception from reading a token record is turned into a Fail.
  try {
    for (std::size_t i = 0; i < fTypes.size(); ++i) {
      const TIndexTypeRec& t = fTypes[i];
      fTypeByKey.emplace(t.w + u'\0' + t.tag, static_cast<std::int32_t>(i));
      fOldLast[i] = t.last_token_place;
      // The counts start from the stored totals, and last_text holds the text of the type's last
      // token, so a type that reappears in a new text adds one to n_texts.
      fCounts[i] = {t.first_token_place, t.last_token_place, t.freq, t.n_texts,
                    TokenAt(fTokenBytes, t.last_token_place).file_number};
    }
  } catch (const std::exception& e) {
    return Fail(Name8(fNames.tokens) + ": " + e.what());
  }
  return true;
}

// Only the tokens file is mapped. The other files are read whole, up to 4 GB each, and the
// statistics file is read only when it exists.
bool TIndexHandler::ReadIndex() {
  std::string why;
  // The tokens file is mapped: a question reads only the tokens it needs.
  if (!fTokenFile.Open(fNames.tokens, why)) return Fail(why);
  const auto types_bytes = ReadWholeFile(fNames.types, kMaxSmallFileBytes);
  if (!types_bytes) return Fail(Name8(fNames.types) + ": cannot be read");
  const auto texts_bytes = ReadWholeFile(fNames.markup, kMaxSmallFileBytes);
  if (!texts_bytes) return Fail(Name8(fNames.markup) + ": cannot be read");
  std::optional<std::vector<std::uint8_t>> stats_bytes;
  if (FileExists(fNames.stats)) {
    stats_bytes = ReadWholeFile(fNames.stats, kMaxSmallFileBytes);
    if (!stats_bytes) return Fail(Name8(fNames.stats) + ": cannot be read");
  }
  return LoadedFromBytes(
      fTokenFile.Bytes(), *types_bytes, *texts_bytes,
      stats_bytes ? std::optional<std::span<const std::uint8_t>>(*stats_bytes) : std::nullopt);
}

// The tokens file goes first because its header gives the token count used to check the types and
// texts files, and its settings block tells how the type words are encoded. fTokenBytes is a span,
// so the bytes behind tokens_file must stay alive while the handler is used.
bool TIndexHandler::LoadedFromBytes(std::span<const std::uint8_t> tokens_file,
                                    std::span<const std::uint8_t> types_file,
                                    std::span<const std::uint8_t> markup_file,
                                    std::optional<std::span<const std::uint8_t>> stats_file) {
  std::string why;
  fTypes.clear();
  fTexts.clear();
  fNotes.clear();
  fStats.reset();
  TIndexHeader header;
  if (!ReadTokensFileFrame(tokens_file, header, fSettings, fTokenBytes, why))
    return Fail(Name8(fNames.tokens) + ": " + why);
  fTotalTokens = header.entries;
  fFormatVersion = header.version;
  if (!ReadTypesFile(types_file, fSettings, fTotalTokens, fTypes, fNotes, why))
    return Fail(Name8(fNames.types) + ": " + why);
  if (!ReadIndexTexts(markup_file, fTotalTokens, fTexts, why))
    return Fail(Name8(fNames.markup) + ": " + why);
  // Only a current-layout block records a text count. For example, 12 in the tokens file against
  // 11 names in the markup file fails.
  if (fSettings.current_layout && static_cast<std::size_t>(fSettings.texts) != fTexts.size())
    return Fail(Name8(fNames.tokens) + " counts " + std::to_string(fSettings.texts) + " texts, " +
                Name8(fNames.markup) + " names " + std::to_string(fTexts.size()) +
                " (the files are not of one index)");
  // A statistics list is always made, empty when there is no statistics file, so a later merge in
  // Save has an object to merge into.
  fStats = std::make_unique<TTXStatsList>(nullptr, fSettings.text_settings.lcid);
  if (stats_file && !fStats->ReadFromFileBytes(*stats_file))
    return Fail(Name8(fNames.stats) + ": not a statistics file, or a faulty one");
  fOk = true;
  return true;
}

// Tree node numbers belong to one run's word tree, so the map from node to type is cleared with
// the new-token blocks.
bool TIndexHandler::ReadyToStartComputing() {
  fNewBlocks.clear();
  fNewCount = 0;
  fTypeOfNode.clear();
  fCurrentText = 0;
  return fOk;
}

// Tokens of one text may come in several calls. A number below the count of texts held, or below
// the current text, counts as out of order.
bool TIndexHandler::TakeTokens(const TWordlistTree& tree, std::int32_t text_number,
                               std::span<const TLoggedToken> tokens) {
  if (!fOk || text_number <= 0) return false;
  if (text_number != fCurrentText) {
    if (static_cast<std::size_t>(text_number) < fTexts.size() || text_number < fCurrentText)
      return Fail("texts came out of order");
    // Skipped text numbers become empty texts that start at the current place. For example, with 2
    // texts held and text 5 given, texts 3, 4 and 5 all get the same first_token.
    while (fTexts.size() < static_cast<std::size_t>(text_number)) {
      TIndexText t;
      t.first_token = static_cast<std::int32_t>(fOldTokens + static_cast<std::int64_t>(fNewCount));
      fTexts.push_back(std::move(t));
    }
    fCurrentText = text_number;
  }
  TIndexText& text = fTexts[static_cast<std::size_t>(text_number - 1)];
  for (const TLoggedToken& t : tokens) {
    // This check runs before the place is narrowed to int32.
    const std::int64_t place = fOldTokens + static_cast<std::int64_t>(fNewCount);
    if (place >= kMaxTokens) return Fail("an index holds at most 2147483647 tokens");
    const auto node = static_cast<std::size_t>(t.type);
    // The node-to-type map grows as needed, with -1 meaning not yet seen, so each tree node is
    // looked up only once per run.
    if (node >= fTypeOfNode.size()) fTypeOfNode.resize(node + 1, -1);
    std::int32_t& type_number = fTypeOfNode[node];
    if (type_number < 0) {
      const std::u16string_view word = tree.TypeWord(t.type);
      const std::u16string_view tag = tree.TypeTag(t.type);
      // When extending, a word and tag already in the index reuse the old type number. Otherwise a
      // new type is appended, and fCounts grows with it so the two stay index-aligned.
      if (!fTypeByKey.empty()) {
        std::u16string key(word);
        key.push_back(u'\0');
        key.append(tag);
        if (auto found = fTypeByKey.find(key); found != fTypeByKey.end())
          type_number = found->second;
      }
      if (type_number < 0) {
        // Type numbers must fit in the 28 bits of a token's first field.
        if (std::ssize(fTypes) >= kMaxIndexTypes)
          return Fail("an index holds at most 268435455 types");
        type_number = static_cast<std::int32_t>(fTypes.size());
        TIndexTypeRec rec;
        rec.word_type_num = static_cast<std::uint32_t>(type_number);
        rec.w.assign(word);
        rec.tag.assign(tag);
        fTypes.push_back(std::move(rec));
        fCounts.emplace_back();
      }
    }
    TTypeCounts& counts = fCounts[static_cast<std::size_t>(type_number)];
    const auto place32 = static_cast<std::int32_t>(place);
    // For example, uses at places 10 and 14 give first 10, last 14 and freq 2.
    if (counts.freq == 0) counts.first = place32;
    counts.last = place32;
    ++counts.freq;
    // All tokens of a text arrive together and texts come in ascending order, so each text is
    // counted once per type.
    if (counts.last_text != text_number) {
      counts.last_text = text_number;
      ++counts.n_texts;
    }
    // Sentence starts are offsets within the text, and a text's first token always starts one. For
    // example, with first_token 100, a sentence boundary at place 107 stores 7.
    if (text.tokens == 0)
      text.sentence_starts.push_back(0);
    else if (t.boundary >= kBoundarySentence)
      text.sentence_starts.push_back(place32 - text.first_token);
    ++text.tokens;
    // Only the type and boundary bits are stored here. The text-end bit is set by EndText, and the
    // next-token link is set by WriteTokensFile.
    AddNewToken({static_cast<std::uint32_t>(type_number) |
                     (static_cast<std::uint32_t>(t.boundary & 7u) << kBoundaryShift),
                 Saturated32(t.byte_position)});
  }
  return true;
}

// Creates any missing text records, so a text without tokens still gets its name. Texts come in
// order, so the last new token is this text's last token and gets the text-end bit.
bool TIndexHandler::EndText(std::int32_t text_number, std::u16string_view name, bool read) {
  (void)read;
  if (!fOk || text_number <= 0) return false;
  while (fTexts.size() < static_cast<std::size_t>(text_number)) {
    TIndexText t;
    t.first_token = static_cast<std::int32_t>(fOldTokens + static_cast<std::int64_t>(fNewCount));
    fTexts.push_back(std::move(t));
  }
  TIndexText& text = fTexts[static_cast<std::size_t>(text_number - 1)];
  text.name.assign(name);
  if (text.tokens > 0) NewToken(fNewCount - 1).word_type_number |= kTextEndBit;
  fCurrentText = text_number;
  return true;
}

// The old notes are kept, a note is added when texts were added, and the caller's notes come last.
bool TIndexHandler::ProcessAfterWordHandling(const std::vector<std::u16string>& NotesToAdd,
                                             std::int32_t n_files) {
  (void)n_files;
  std::vector<std::u16string> notes = fNotes;
  if (fIndexMode == kIndexModeAdd) notes.push_back(u"Texts added to the index.");
  notes.insert(notes.end(), NotesToAdd.begin(), NotesToAdd.end());
  return Save(notes);
}

// A new block is allocated once the count reaches the capacity of the blocks held. For example,
// with 2 blocks, the count reaches 2 << kBlockShift. Each block is aligned to its own size, and
// madvise is only a hint whose result is ignored.
void TIndexHandler::AddNewToken(const TNewToken& token) {
  if ((fNewCount >> kBlockShift) == fNewBlocks.size()) {
    // Blocks of 2 MB, in huge pages where the system gives them: a large
    // corpus takes hundreds of megabytes, and a page fault per 4 KB of them
    // costs more than filling them.
    constexpr std::size_t kBytes = sizeof(TNewToken) << kBlockShift;
    void* memory = std::aligned_alloc(kBytes, kBytes);
    if (memory == nullptr) throw std::bad_alloc();
    ::madvise(memory, kBytes, MADV_HUGEPAGE);
    fNewBlocks.emplace_back(static_cast<TNewToken*>(memory));
  }
  NewToken(fNewCount) = token;
  ++fNewCount;
}

// Each block is written with pwrite at its record's offset, 61 + 16 i, so new tokens can be
// written before the old ones. The settings block follows the last record.
bool TIndexHandler::WriteTokensFile(const std::u16string& name) {
  const int fd = ::open(ToUtf8(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::int64_t total = fOldTokens + static_cast<std::int64_t>(fNewCount);
  const std::int64_t records_at = static_cast<std::int64_t>(kIndexHeaderSize);
  // Repeats partial writes and retries when interrupted. An error or a zero-byte write fails.
  const auto write_at = [fd](const std::vector<std::uint8_t>& bytes, std::int64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  };
  ByteWriter head;
  WriteIndexHeader(head, {kIndexFormatVersion, static_cast<std::int32_t>(total)});
  bool ok = write_at(head.Bytes(), 0);
  // The new tokens, written from the last block to the first: going
  // backwards, the next token of each type is the one last seen (a small
  // array of types), so the links cost no second pass and no array of
  // their own. Afterwards `following` holds each type's first new token.
  std::vector<std::int32_t> following(fTypes.size(), -1);
  std::vector<std::uint8_t> block;
  // The text cursor starts at the last text and moves back as places fall below each text's first
  // token. Empty texts are skipped, because their first_token is the same as the next text's.
  std::size_t text = fTexts.empty() ? 0 : fTexts.size() - 1;
  for (std::size_t end = fNewCount; ok && end > 0;) {
    const std::size_t start = end > kTokensPerBlock ? end - kTokensPerBlock : 0;
    block.resize((end - start) * kTokenRecordSize);
    for (std::size_t k = end; k-- > start;) {
      const std::int64_t place = fOldTokens + static_cast<std::int64_t>(k);
      // Texts hold consecutive tokens.
      while (text > 0 && (fTexts[text].tokens == 0 || place < fTexts[text].first_token)) --text;
      const TNewToken& token = NewToken(k);
      const std::size_t type = token.word_type_number & kTypeNumberMask;
      TTokensFileRec rec;
      rec.word_type_number = token.word_type_number;
      rec.next_known_token = following[type];
      // Text numbers in the file start from 1.
      rec.file_number = static_cast<std::int32_t>(text + 1);
      rec.file_byte_position = token.file_byte_position;
      // For example, a type at new places 50 and 80: place 80 takes the earlier value of following
      // (-1), then following becomes 80, so place 50 links to 80.
      following[type] = static_cast<std::int32_t>(place);
      EncodeTokenRecord(rec, block.data() + (k - start) * kTokenRecordSize);
    }
    // The block starts at record fOldTokens + start, that is, at byte 61 + 16 (fOldTokens +
    // start).
    ok = write_at(block, records_at + (fOldTokens + static_cast<std::int64_t>(start)) *
                                          static_cast<std::int64_t>(kTokenRecordSize));
    end = start;
  }
  // The old tokens as they were, the last old token of each type met again
  // leading to its first new one.
  std::vector<std::pair<std::int32_t, std::int32_t>> patches;
  for (std::size_t type = 0; type < fOldLast.size() && fOldTokens > 0; ++type)
    if (fOldLast[type] >= 0 && following[type] >= 0)
      patches.emplace_back(fOldLast[type], following[type]);
  std::sort(patches.begin(), patches.end());
  std::size_t patch = 0;
  // Old records are copied from the loaded bytes one block at a time, and only the records that
  // need patching are decoded.
  for (std::int64_t start = 0; ok && start < fOldTokens; start += kTokensPerBlock) {
    const std::int64_t end = std::min<std::int64_t>(fOldTokens, start + kTokensPerBlock);
    const auto bytes =
        fTokenBytes.subspan(static_cast<std::size_t>(start) * kTokenRecordSize,
                            static_cast<std::size_t>(end - start) * kTokenRecordSize);
    block.assign(bytes.begin(), bytes.end());
    for (; patch < patches.size() && patches[patch].first < end; ++patch) {
      std::uint8_t* at =
          block.data() + static_cast<std::size_t>(patches[patch].first - start) * kTokenRecordSize;
      TTokensFileRec rec = DecodeTokenRecord(at);
      rec.next_known_token = patches[patch].second;
      EncodeTokenRecord(rec, at);
    }
    ok = write_at(block, records_at + start * static_cast<std::int64_t>(kTokenRecordSize));
  }
  if (ok) {
    // WriteTypeRecord always writes UTF-16, so the block says so. Without a word-list holder, the
    // loaded text and word-list settings are kept.
    TIndexSettingsBlock settings = fSettings;
    settings.texts = static_cast<std::int32_t>(fTexts.size());
    settings.current_layout = true;
    settings.unicode = true;
    settings.tokens_not_indexed = 0;
    if (fPai != nullptr) {
      settings.text_settings = fPai->ftextsettings;
      settings.wordlist_settings = fPai->WordlistSettings;
    }
    ByteWriter tail;
    WriteIndexSettingsBlock(tail, settings);
    ok = write_at(tail.Bytes(), records_at + total * static_cast<std::int64_t>(kTokenRecordSize));
  }
  // Data is flushed before close so that Save renames only files that are on disk. close runs even
  // after a failed write.
  ok = ok && ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

// Every file is written under a temporary name and only then renamed over the old file, so a
// failed write leaves the old index as it was.
bool TIndexHandler::Save(const std::vector<std::u16string>& ANotes) {
  if (!fOk) return false;
  const std::u16string tokens_tmp = TempName(fNames.tokens);
  const std::u16string types_tmp = TempName(fNames.types);
  const std::u16string stats_tmp = TempName(fNames.stats);
  const std::u16string markup_tmp = TempName(fNames.markup);
  const auto remove_temps = [&] {
    for (const std::u16string* n : {&tokens_tmp, &types_tmp, &stats_tmp, &markup_tmp})
      ::unlink(ToUtf8(*n).c_str());
  };
  if (!ForceDirectories(ExtractFilePath(fNames.tokens)))
    return Fail("the folder of " + ToUtf8(fNames.tokens) + " cannot be made");
  // The counts kept during the run go into the type records, and the last use's place doubles as
  // its running word count.
  for (std::size_t i = 0; i < fTypes.size() && i < fCounts.size(); ++i) {
    TIndexTypeRec& t = fTypes[i];
    const TTypeCounts& c = fCounts[i];
    t.first_token_place = c.first;
    t.last_token_place = c.last;
    t.last_running_word_count = c.last;
    t.freq = c.freq;
    t.n_texts = c.n_texts;
  }
  // The types file: header, offset table, records, headings, notes.
  ByteWriter types;
  WriteIndexHeader(types, {kIndexFormatVersion, static_cast<std::int32_t>(fTypes.size())});
  // The offset table is reserved as zeros, and each slot is patched as its record is written.
  // Offsets are int32, which is why writing stops at 2 GB.
  const std::size_t table = types.Size();
  types.WriteZeros(4 * fTypes.size());
  for (std::size_t i = 0; i < fTypes.size(); ++i) {
    if (types.Size() > 0x7FFFFFFFu) return Fail("the types file would pass 2 GB");
    types.PatchI32(table + 4 * i, static_cast<std::int32_t>(types.Size()));
    WriteTypeRecord(types, fTypes[i]);
  }
  TGridHeaderList headings(kIndexListType);
  headings.LoadStandardSet(kIndexListType);
  headings.SaveToStream(types);
  WriteStringList(types, ANotes);

  ByteWriter texts;
  WriteIndexTexts(texts, fTexts);

  // When extending, the run's statistics are merged into the loaded ones and those are saved.
  // Otherwise the run's own statistics are saved. Without a word-list holder, no statistics file
  // is written.
  bool ok = WriteTokensFile(tokens_tmp) && WriteFileAtomically(types_tmp, types.Bytes()) &&
            WriteFileAtomically(markup_tmp, texts.Bytes());
  if (ok && fPai != nullptr) {
    TTXStatsList* stats = fPai->fStats.get();
    if (fIndexMode == kIndexModeAdd && fStats != nullptr) {
      ok = fStats->MergeWith(*fPai->fStats);
      stats = fStats.get();
    }
    ok = ok && stats->SaveToFile(stats_tmp);
  }
  if (!ok) {
    remove_temps();
    return Fail("the index files could not be written next to " + ToUtf8(fNames.tokens));
  }
  // Every file is complete: now they replace the old ones.
  for (const auto& [from, to] : {std::pair{&tokens_tmp, &fNames.tokens},
                                 {&types_tmp, &fNames.types},
                                 {&markup_tmp, &fNames.markup},
                                 {&stats_tmp, &fNames.stats}}) {
    // No statistics temp file exists in this case, so there is nothing to rename.
    if (fPai == nullptr && from == &stats_tmp) continue;
    if (::rename(ToUtf8(*from).c_str(), ToUtf8(*to).c_str()) != 0) {
      remove_temps();
      return Fail("could not rename " + ToUtf8(*from) + " to " + ToUtf8(*to) + ": " +
                  std::strerror(errno));
    }
  }
  // Only the token total is updated. The loaded token span still holds the old tokens.
  fTotalTokens = fOldTokens + static_cast<std::int64_t>(fNewCount);
  return true;
}

// ---- Reading -----------------------------------------------------------------

std::u16string TIndexHandler::SearchForm(std::u16string_view w) const {
  // Unless the index is case-sensitive, the query is capitalised using the language of the text
  // settings.
  std::u16string s(w);
  if (!fSettings.wordlist_settings.case_sensitive) CapitaliseUtf16(s, fSettings.text_settings.lcid);
  return s;
}

// The same word can be several types with different tags. The result is in ascending type order,
// which the binary search in AllContextsOf relies on.
std::vector<std::int32_t> TIndexHandler::TypesOfWord(std::u16string_view w) const {
  // One pass over the types: a question costs a fraction of a millisecond
  // even for a large vocabulary, and opening an index sorts nothing.
  const std::u16string key = SearchForm(w);
  std::vector<std::int32_t> found;
  for (std::size_t i = 0; i < fTypes.size(); ++i)
    if (fTypes[i].w.size() == key.size() && fTypes[i].w == key)
      found.push_back(static_cast<std::int32_t>(i));
  return found;
}

// Gives the lowest matching type, or -1 when there is none.
std::int32_t TIndexHandler::WordNumberFromWord(std::u16string_view w) const {
  const std::vector<std::int32_t> types = TypesOfWord(w);
  return types.empty() ? -1 : types.front();
}

// An out-of-range number gives an empty word.
std::u16string TIndexHandler::WordFromWordType(std::int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= fTypes.size()) return {};
  return fTypes[static_cast<std::size_t>(n)].w;
}

// The type numbers must be valid, because they index fTypes unchecked. The result is in ascending
// token order either way.
std::vector<std::int32_t> TIndexHandler::TokensOfTypes(
    const std::vector<std::int32_t>& types) const {
  std::int64_t freq = 0;
  for (std::int32_t type : types) freq += fTypes[static_cast<std::size_t>(type)].freq;
  std::vector<std::int32_t> places;
  places.reserve(static_cast<std::size_t>(freq));
  // Following a chain is one dependent read per token, far apart for a
  // rare word; for a word among every few dozen tokens one pass over the
  // token file in order is several times faster.
  constexpr std::int64_t kScanFactor = 40;
  // For example, with 1000000 tokens, a frequency of 30000 (30000 × 40 > 1000000) means a full
  // scan, while 20000 means following the chains.
  if (freq * kScanFactor > fTotalTokens && !types.empty()) {
    // The mapped file is prepared for a pass only when the tokens lie inside it, not when they
    // were loaded from other bytes.
    if (fTokenFile.Bytes().data() != nullptr && fTokenBytes.data() >= fTokenFile.Bytes().data() &&
        fTokenBytes.data() < fTokenFile.Bytes().data() + fTokenFile.Bytes().size())
      fTokenFile.PrepareForPass();
    std::vector<bool> wanted(fTypes.size(), false);
    for (std::int32_t type : types) wanted[static_cast<std::size_t>(type)] = true;
    const std::uint8_t* p = fTokenBytes.data();
    for (std::int64_t n = 0; n < fTotalTokens; ++n, p += kTokenRecordSize) {
      // Decodes the little-endian type field directly, without decoding the rest of the record.
      const std::uint32_t type = (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                  std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24) &
                                 kTypeNumberMask;
      if (type < wanted.size() && wanted[type]) places.push_back(static_cast<std::int32_t>(n));
    }
    // The types' counts must agree with their tokens, as a chain's must.
    if (static_cast<std::int64_t>(places.size()) != freq)
      throw std::runtime_error("Index Seek problem");
    return places;
  }
  for (std::int32_t type : types) {
    const TIndexTypeRec& t = fTypes[static_cast<std::size_t>(type)];
    const std::vector<std::int32_t> chain =
        TokenChain(fTokenBytes, type, t.first_token_place, t.freq);
    places.insert(places.end(), chain.begin(), chain.end());
  }
  // One chain is already in order, while several chains are merged by sorting.
  if (types.size() > 1) std::sort(places.begin(), places.end());
  return places;
}

TTokensFileRec TIndexHandler::IndexTokenRecFromN(std::int64_t n) const {
  return TokenAt(fTokenBytes, n);
}

std::vector<TTokenAndPlaceRec> TIndexHandler::ListOfAllContextsToAWord(
    std::u16string_view w) const {
  const std::vector<std::int32_t> places = TokensOfTypes(TypesOfWord(w));
  std::vector<TTokenAndPlaceRec> list;
  list.reserve(places.size());
  for (std::int32_t p : places) list.push_back({p, TokenAt(fTokenBytes, p)});
  return list;
}

// Splits the phrase at spaces, skipping empty words, and returns nothing if any word has no type.
// For "the cat", each "the" token matches when the next token is a "cat" type in the same text.
std::vector<TIndexOccurrence> TIndexHandler::AllContextsOf(std::u16string_view w) const {
  // The words of the phrase, each as the set of its types.
  std::vector<std::vector<std::int32_t>> words;
  for (std::size_t at = 0; at < w.size();) {
    const std::size_t space = std::min(w.find(u' ', at), w.size());
    if (space > at) {
      words.push_back(TypesOfWord(w.substr(at, space - at)));
      if (words.back().empty()) return {};
    }
    at = space + 1;
  }
  if (words.empty()) return {};
  const std::vector<std::int32_t> firsts = TokensOfTypes(words.front());

  std::vector<TIndexOccurrence> found;
  found.reserve(firsts.size());
  // Occurrences come in corpus order: the text and sentence of each are
  // found by moving forward from the previous one's.
  std::size_t text = 0;
  std::size_t sentence = 0;
  for (std::int32_t first : firsts) {
    const TTokensFileRec head = TokenAt(fTokenBytes, first);
    bool match = true;
    for (std::size_t k = 1; k < words.size() && match; ++k) {
      const std::int64_t next = std::int64_t{first} + static_cast<std::int64_t>(k);
      if (next >= fTotalTokens) {
        match = false;
        break;
      }
      const TTokensFileRec rec = TokenAt(fTokenBytes, next);
      match = rec.file_number == head.file_number &&
              std::binary_search(words[k].begin(), words[k].end(), rec.Type());
    }
    if (!match) continue;
    // Matches come in ascending token order, so the text and sentence cursors only move forward,
    // and the sentence cursor resets for each new text.
    while (text + 1 < fTexts.size() &&
           (fTexts[text].tokens == 0 || first >= fTexts[text].first_token + fTexts[text].tokens)) {
      ++text;
      sentence = 0;
    }
    const TIndexText& t = fTexts[text];
    // within counts from 0 in the text. The reported word and sentence count from 1, while text
    // stays 0-based.
    const std::int32_t within = first - t.first_token;
    while (sentence + 1 < t.sentence_starts.size() && t.sentence_starts[sentence + 1] <= within)
      ++sentence;
    TIndexOccurrence o;
    o.token = first;
    o.text = static_cast<std::int32_t>(text);
    o.byte_position = head.file_byte_position;
    o.word = within + 1;
    o.sentence = static_cast<std::int32_t>(sentence) + 1;
    found.push_back(o);
  }
  if (LoggingOn()) Log(ToUtf8(w) + " has " + std::to_string(found.size()) + " contexts");
  return found;
}

// Returns the words of the token's sentence, joined by spaces, with at most limit tokens on each
// side. For example, with sentence 40 to 60, token 50 and limit 5, it returns tokens 45 to 55.
std::u16string TIndexHandler::SentenceOfToken(std::int32_t token, std::int32_t limit) const {
  if (token < 0 || token >= fTotalTokens || fTexts.empty()) return {};
  const TTokenPlace place = PlaceOfToken(fTexts, token);
  const TIndexText& t = fTexts[static_cast<std::size_t>(place.text)];
  // A token before any known sentence start gives an empty line.
  if (place.sentence <= 0) return {};
  const auto s = static_cast<std::size_t>(place.sentence - 1);
  std::int32_t from = t.first_token + t.sentence_starts[s];
  std::int32_t to = s + 1 < t.sentence_starts.size() ? t.first_token + t.sentence_starts[s + 1]
                                                     : t.first_token + t.tokens;
  from = std::max(from, token - limit);
  to = std::min(to, token + limit + 1);
  std::u16string line;
  for (std::int32_t k = from; k < to; ++k) {
    if (!line.empty()) line.push_back(u' ');
    const auto type = static_cast<std::size_t>(TokenAt(fTokenBytes, k).Type());
    // A type number beyond the types loaded means the files disagree, and reading stops with an
    // exception.
    if (type >= fTypes.size()) throw std::runtime_error("Index Seek problem");
    line += fTypes[type].w;
  }
  return line;
}

}  // namespace tx
