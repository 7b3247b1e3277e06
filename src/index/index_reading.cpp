/*
 * Checks and decodes the bytes of a word-list index's tokens and types files, and walks the
 * per-type chains of token records. ReadTokensFileFrame checks the tokens file's size against its
 * header and hands back the record bytes, and the record count gives the total that ReadTypesFile
 * checks the type frequencies against. TokenAt and TokenChain then read single records from those
 * bytes as questions need them, throwing when a number or link does not fit. ReadTypesFile clears
 * its outputs on any failure, so a caller never sees a partly filled type list.
 */
#include "index/index_reading.h"

#include <stdexcept>

#include "base/byte_reader.h"
#include "lists/grid_header_list.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

constexpr std::string_view kSeekProblem = "Index Seek problem";
constexpr std::int32_t kIndexListType = 23;

}  // namespace

bool ReadTokensFileFrame(std::span<const std::uint8_t> bytes, TIndexHeader& header,
                         TIndexSettingsBlock& block, std::span<const std::uint8_t>& tokens,
                         std::string& why) {
  ByteReader in(bytes);
  if (!ReadIndexHeader(in, header, why)) return false;
  // The count is taken as unsigned and widened to 64 bits, so a negative or huge count gives a
  // size the file cannot match instead of overflowing.
  const std::uint64_t records =
      std::uint64_t{static_cast<std::uint32_t>(header.entries)} * kTokenRecordSize;
  // The file must be exactly the header, one fixed-size record per token and the settings block,
  // with nothing else.
  const std::uint64_t expected = kIndexHeaderSize + records + kIndexSettingsBlockSize;
  if (bytes.size() != expected) {
    why = "it holds " + std::to_string(bytes.size()) + " bytes where " +
          std::to_string(header.entries) + " tokens and the settings take " +
          std::to_string(expected);
    return false;
  }
  tokens = bytes.subspan(kIndexHeaderSize, static_cast<std::size_t>(records));
  ByteReader settings(bytes.subspan(kIndexHeaderSize + static_cast<std::size_t>(records)));
  if (!ReadIndexSettingsBlock(settings, block)) {
    why = "its settings block cannot be read";
    return false;
  }
  return true;
}

bool ReadTypesFile(std::span<const std::uint8_t> bytes, const TIndexSettingsBlock& block,
                   std::int64_t total_tokens, std::vector<TIndexTypeRec>& types,
                   std::vector<std::u16string>& notes, std::string& why) {
  types.clear();
  notes.clear();
  ByteReader in(bytes);
  TIndexHeader header;
  if (!ReadIndexHeader(in, header, why)) return false;
  // Header versions below 1 use the older, shorter fixed part of a type record.
  const std::size_t fixed = header.version >= 1 ? kTypeRecordFixedSize : kOldTypeRecordFixedSize;
  // Each type takes a slot and a record of at least its fixed part and a
  // terminator: the count is checked before anything is made for it.
  const std::size_t least = 4 + fixed + 1;
  if (static_cast<std::size_t>(header.entries) > in.Remaining() / least) {
    why = std::to_string(header.entries) + " types do not fit in " + std::to_string(bytes.size()) +
          " bytes";
    return false;
  }
  const auto n = static_cast<std::size_t>(header.entries);
  std::vector<std::uint32_t> slots(n);
  for (std::uint32_t& slot : slots) slot = in.ReadLE<std::uint32_t>();
  const std::size_t records_start = in.Position();
  types.resize(n);
  std::int64_t frequencies = 0;
  std::size_t end_of_records = records_start;
  for (std::size_t i = 0; i < n; ++i) {
    // A slot must point past the offset table and inside the file; a record that runs past the end
    // is caught by ReadTypeRecord.
    if (slots[i] < records_start || slots[i] >= bytes.size()) {
      why = "type " + std::to_string(i) + "'s place lies outside the file";
      types.clear();
      return false;
    }
    ByteReader record(bytes.subspan(slots[i]));
    TIndexTypeRec& t = types[i];
    if (!ReadTypeRecord(record, header.version, block.unicode, block.text_settings.codepage, t)) {
      why = "type " + std::to_string(i) + " is cut short";
      types.clear();
      return false;
    }
    // Records need not lie in slot order, so the headings start after whichever record ends
    // furthest into the file.
    end_of_records = std::max(end_of_records, slots[i] + record.Position());
    // Each type must carry its own slot number, occur at least once, in no more texts than
    // occurrences, with ordered places inside the index: freq 3 in 2 texts with places 4 and 90
    // fits an index of 100 tokens.
    const bool fits = t.word_type_num == i && t.freq >= 1 && t.n_texts >= 1 &&
                      t.n_texts <= t.freq && t.first_token_place >= 0 &&
                      t.first_token_place <= t.last_token_place &&
                      t.last_token_place < total_tokens && !t.w.empty();
    if (!fits) {
      why = "type " + std::to_string(i) + " does not fit the index (its number, counts or places)";
      types.clear();
      return false;
    }
    frequencies += t.freq;
  }
  // Each token belongs to exactly one type, so the frequencies must add up to the tokens file's
  // count.
  if (frequencies != total_tokens) {
    why = "its types count " + std::to_string(frequencies) + " tokens, the tokens file " +
          std::to_string(total_tokens) + " (the files are not of one index)";
    types.clear();
    return false;
  }
  // The headings and the notes follow the last record.
  ByteReader tail(bytes.subspan(end_of_records));
  TGridHeaderList headings(kIndexListType);
  if (!headings.ReadFromStream(tail)) {
    why = "its column headings cannot be read";
    types.clear();
    return false;
  }
  notes = ReadStringList(tail);
  if (!tail.Ok()) {
    why = "its notes cannot be read";
    types.clear();
    notes.clear();
    return false;
  }
  return true;
}

TTokensFileRec TokenAt(std::span<const std::uint8_t> tokens, std::int64_t n) {
  if (n < 0 || static_cast<std::uint64_t>(n) >= tokens.size() / kTokenRecordSize)
    throw std::runtime_error(std::string(kSeekProblem));
  return DecodeTokenRecord(tokens.data() + static_cast<std::size_t>(n) * kTokenRecordSize);
}

std::vector<std::int32_t> TokenChain(std::span<const std::uint8_t> tokens, std::int32_t type,
                                     std::int32_t first, std::int32_t freq) {
  std::vector<std::int32_t> chain;
  chain.reserve(static_cast<std::size_t>(std::max(freq, 0)));
  std::int32_t at = first;
  while (at >= 0) {
    const TTokensFileRec rec = TokenAt(tokens, at);
    // Each link must go strictly forward and the chain may not pass freq, so a damaged file cannot
    // make this loop run forever.
    if (rec.Type() != type || static_cast<std::int32_t>(chain.size()) >= freq ||
        (rec.next_known_token >= 0 && rec.next_known_token <= at))
      throw std::runtime_error(std::string(kSeekProblem));
    chain.push_back(at);
    at = rec.next_known_token;
  }
  // With links 3→7→12→-1, freq 3 gives {3, 7, 12}, freq 4 throws here and freq 2 throws on
  // reaching 12.
  if (static_cast<std::int32_t>(chain.size()) != freq)
    throw std::runtime_error(std::string(kSeekProblem));
  return chain;
}

}  // namespace tx
