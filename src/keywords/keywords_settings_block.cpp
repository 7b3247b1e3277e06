// The key-words settings block (layout in keywords_settings_block.h).
#include "keywords/keywords_settings_block.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <type_traits>
#include <vector>

#include "settings/stored_settings_records.h"

namespace tx {

namespace {

using Block = std::span<std::uint8_t, kStoredKeyWordsSettingsSize>;
using ConstBlock = std::span<const std::uint8_t, kStoredKeyWordsSettingsSize>;

// Where the stored text settings record starts inside the block, and how
// much of it the area holds.
constexpr std::size_t kTextSettingsOffset = 4;
// The number of bytes of the text settings record that fit in the area after the 4-byte offset.
constexpr std::size_t kTextSettingsCarried = kKeyWordsTextSettingsAreaSize - kTextSettingsOffset;
// The byte of the lead-in that every written copy sets to 1.
constexpr std::size_t kWrittenMarkOffset = 2;
constexpr std::size_t kMaxKeywordsOffset = 1048;
constexpr std::size_t kVersionOffset = 1592;

// The unsigned integer of T's size, for bit_cast. Other sizes fall to 8 bits, so an 8-byte T fails
// to compile at bit_cast.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                  std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>;

// Writes little-endian, lowest byte first: the int32 0x01020304 is written as 04 03 02 01. The
// static_assert rejects a field past the block at compile time.
template <std::size_t Offset, typename T>
void Put(Block out, T value) {
  static_assert(Offset + sizeof(T) <= kStoredKeyWordsSettingsSize, "field runs past the block");
  const auto bits = std::bit_cast<BitsOf<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    out[Offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

template <std::size_t Offset>
void PutBool(Block out, bool value) {
  Put<Offset, std::uint8_t>(out, value ? 1 : 0);
}

// A zero-terminated text in a slot of Units units: at most Units - 1 units,
// the rest of the slot zero.
template <std::size_t Offset, std::size_t Units>
void PutText(Block out, std::u16string_view text) {
  static_assert(Offset + 2 * Units <= kStoredKeyWordsSettingsSize, "text runs past the block");
  // At most Units - 1 units are kept, so at least one zero always ends the slot. Longer text is
  // cut.
  const std::size_t length = std::min(text.size(), Units - 1);
  for (std::size_t i = 0; i < Units; ++i) {
    const char16_t c = i < length ? text[i] : u'\0';
    // Each unit is written little-endian, low byte first.
    out[Offset + 2 * i] = static_cast<std::uint8_t>(c & 0xFF);
    out[Offset + 2 * i + 1] = static_cast<std::uint8_t>(c >> 8);
  }
}

// Rebuilds the value little-endian, the reverse of Put.
template <std::size_t Offset, typename T>
T Get(ConstBlock in) {
  static_assert(Offset + sizeof(T) <= kStoredKeyWordsSettingsSize, "field runs past the block");
  BitsOf<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bits = static_cast<BitsOf<T>>(bits | static_cast<BitsOf<T>>(in[Offset + i]) << (8 * i));
  return std::bit_cast<T>(bits);
}

template <std::size_t Offset>
bool GetBool(ConstBlock in) {
  return Get<Offset, std::uint8_t>(in) != 0;
}

template <std::size_t Offset, std::size_t Units>
std::u16string GetText(ConstBlock in) {
  static_assert(Offset + 2 * Units <= kStoredKeyWordsSettingsSize, "text runs past the block");
  std::u16string text;
  // Stops at the first zero. A slot without a zero still yields at most Units - 1 units.
  for (std::size_t i = 0; i + 1 < Units; ++i) {
    const auto c = static_cast<char16_t>(in[Offset + 2 * i] | in[Offset + 2 * i + 1] << 8);
    if (c == u'\0') break;
    text.push_back(c);
  }
  return text;
}

// The text settings the area holds. The record is completed with zeros
// beyond what the area carries; a text cut there ends at its first zero.
TTextsett_rec32 TextSettingsOfArea(ConstBlock in) {
  // A full-size zero record lets the parser read past what the area carries.
  std::vector<std::uint8_t> record(kStoredTextSettingsSize, 0);
  std::copy_n(in.begin() + kTextSettingsOffset, kTextSettingsCarried, record.begin());
  ByteReader reader(record);
  TTextsett_rec32 settings;
  // If the record does not parse, the settings are defaults except lcid, which is taken from the
  // first 4 bytes of the area.
  if (!ReadTextSettings(reader, settings)) {
    settings = TTextsett_rec32{};
    settings.lcid = Get<kTextSettingsOffset, std::uint32_t>(in);
    return settings;
  }
  // Zero padding inside a cut marker text is trimmed.
  for (TTextMarker& marker : settings.markers) {
    const std::size_t zero = marker.text.find(u'\0');
    if (zero != std::u16string::npos) marker.text.resize(zero);
  }
  return settings;
}

void PutTextSettingsArea(Block out, const TTextsett_rec32& settings) {
  ByteWriter writer;
  WriteTextSettings(writer, settings);
  // Only the carried prefix of the written record is kept. The rest of the record is dropped.
  std::copy_n(writer.Bytes().begin(), kTextSettingsCarried, out.begin() + kTextSettingsOffset);
}

std::int32_t Absolute(std::int32_t value) {
  // The negation of INT32_MIN would overflow, so it maps to INT32_MAX.
  if (value == std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::max();
  return value < 0 ? -value : value;
}

}  // namespace

void EncodeKeyWordsSettingsBlock(const TKeyWordsSettingsBlock& block, Block out) {
  // Starting from the stored bytes keeps every byte that no field covers as it was read.
  std::copy(block.stored.begin(), block.stored.end(), out.begin());
  // The area is rewritten only when the settings differ from what it holds,
  // so an area read from a file goes back byte for byte.
  if (!(TextSettingsOfArea(ConstBlock(block.stored)) == block.text_settings))
    PutTextSettingsArea(out, block.text_settings);
  Put<1040, float>(out, block.max_p_value);
  Put<1044, std::int16_t>(out, block.min_kw_frequency);
  Put<kMaxKeywordsOffset, std::int32_t>(out, block.max_keywords);
  Put<1052, std::int32_t>(out, block.text_total_tokens);
  Put<1056, std::int32_t>(out, block.rc_total_tokens);
  Put<1060, std::int32_t>(out, block.min_cluster_frequency);
  Put<1064, std::int32_t>(out, block.min_link_type_frequency);
  Put<1068, std::int32_t>(out, block.max_compute_link_frequency);
  Put<1072, std::int32_t>(out, block.min_link_strength);
  Put<1076, std::int32_t>(out, block.min_link_distance);
  Put<1080, std::int32_t>(out, block.max_link_distance);
  PutText<1084, kStudyWordlistSlotUnits>(out, block.study_wordlist_name);
  PutBool<1530>(out, block.use_bic_for_plot_keyness);
  PutBool<1579>(out, block.exclude_negative_kws);
  PutBool<1580>(out, block.second_pass_wanted);
  PutBool<1581>(out, block.plots_computed);
  PutBool<1582>(out, block.links_computed);
  PutBool<1588>(out, block.several_texts);
  PutBool<1589>(out, block.full_lemma_processing);
  PutBool<1590>(out, block.joined_entries_skipped);
  Put<kVersionOffset, std::int32_t>(out, block.version);
  Put<1596, std::int32_t>(out, block.percent_found_in_rc);
  Put<1600, float>(out, block.min_percent_of_texts);
  Put<1604, float>(out, block.min_log_ratio);
  Put<1608, float>(out, block.min_bic_score);
  PutText<1620, kKeyWordsNameSlotUnits>(out, block.kw_list_name);
  PutText<2142, kKeyWordsNameSlotUnits>(out, block.ref_corpus_filename);
}

TKeyWordsSettingsBlock DecodeKeyWordsSettingsBlock(ConstBlock in) {
  TKeyWordsSettingsBlock block;
  // The raw bytes are kept in stored, so that encoding can reproduce the bytes no field covers.
  std::copy(in.begin(), in.end(), block.stored.begin());
  block.text_settings = TextSettingsOfArea(in);
  block.max_p_value = Get<1040, float>(in);
  block.min_kw_frequency = Get<1044, std::int16_t>(in);
  block.max_keywords = Get<kMaxKeywordsOffset, std::int32_t>(in);
  block.text_total_tokens = Get<1052, std::int32_t>(in);
  block.rc_total_tokens = Get<1056, std::int32_t>(in);
  block.min_cluster_frequency = Get<1060, std::int32_t>(in);
  block.min_link_type_frequency = Get<1064, std::int32_t>(in);
  block.max_compute_link_frequency = Get<1068, std::int32_t>(in);
  block.min_link_strength = Get<1072, std::int32_t>(in);
  block.min_link_distance = Get<1076, std::int32_t>(in);
  block.max_link_distance = Get<1080, std::int32_t>(in);
  block.study_wordlist_name = GetText<1084, kStudyWordlistSlotUnits>(in);
  block.use_bic_for_plot_keyness = GetBool<1530>(in);
  block.exclude_negative_kws = GetBool<1579>(in);
  block.second_pass_wanted = GetBool<1580>(in);
  block.plots_computed = GetBool<1581>(in);
  block.links_computed = GetBool<1582>(in);
  block.several_texts = GetBool<1588>(in);
  block.full_lemma_processing = GetBool<1589>(in);
  block.joined_entries_skipped = GetBool<1590>(in);
  block.version = Get<kVersionOffset, std::int32_t>(in);
  block.percent_found_in_rc = Get<1596, std::int32_t>(in);
  block.min_percent_of_texts = Get<1600, float>(in);
  block.min_log_ratio = Get<1604, float>(in);
  block.min_bic_score = Get<1608, float>(in);
  block.kw_list_name = GetText<1620, kKeyWordsNameSlotUnits>(in);
  block.ref_corpus_filename = GetText<2142, kKeyWordsNameSlotUnits>(in);
  return block;
}

void WriteKeyWordsSettingsBlock(ByteWriter& out, const TKeyWordsSettingsBlock& block) {
  std::array<std::uint8_t, kStoredKeyWordsSettingsSize> bytes{};
  EncodeKeyWordsSettingsBlock(block, bytes);
  // Set after encoding, so every written copy has it whatever the stored byte held.
  bytes[kWrittenMarkOffset] = 1;
  // max_keywords is written as a negative number: 500 becomes -500, -30 stays -30, and 0 becomes
  // -1. Reading takes the absolute value, so 0 comes back as 1.
  Put<kMaxKeywordsOffset, std::int32_t>(bytes, std::min(-Absolute(block.max_keywords), -1));
  // The written version is never below kMinKeyWordsSettingsVersion.
  Put<kVersionOffset, std::int32_t>(bytes, std::max(block.version, kMinKeyWordsSettingsVersion));
  out.WriteBytes(std::span<const std::uint8_t>(bytes));
}

bool ReadKeyWordsSettingsBlock(ByteReader& in, TKeyWordsSettingsBlock& block) {
  // A short input fails through the reader before any byte is taken.
  if (in.Remaining() < kStoredKeyWordsSettingsSize) {
    in.Fail();
    return false;
  }
  std::array<std::uint8_t, kStoredKeyWordsSettingsSize> bytes{};
  for (std::uint8_t& b : bytes) b = in.ReadU8();
  if (!in.Ok()) return false;
  block = DecodeKeyWordsSettingsBlock(bytes);
  // Undoes the negative form that the writer stores.
  block.max_keywords = Absolute(block.max_keywords);
  return true;
}

}  // namespace tx
