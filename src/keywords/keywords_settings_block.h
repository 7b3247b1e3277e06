#ifndef TX_KEYWORDS_KEYWORDS_SETTINGS_BLOCK_H_
#define TX_KEYWORDS_KEYWORDS_SETTINGS_BLOCK_H_

// TKeyWordsSettingsBlock: the key-word settings a key-word list was made
// with (the list's Settings), and their stored form, the 2664-byte key-words
// settings block of key-word results (and of word-list results, which carry
// one). Little-endian; Booleans written 0/1, any non-zero byte read as true;
// texts are zero-terminated UTF-16 in fixed slots, read up to the first zero
// and at most to the slot's capacity less one unit (a slot without a zero
// gives its first units).
//
//   offset size  field                        meaning
//   0      1040  text settings area           the text settings the key words were
//                                              computed under:
//     0    4       lead-in                     bytes kept as read; byte 2 is set to 1
//                                              in every written copy
//     4    1036    text settings               the first 1036 bytes of the stored text
//                                              settings record (stored_settings_records.h),
//                                              so the LCID of the text's language is at
//                                              offset 4; what lies beyond 1036 bytes of
//                                              that record is not carried
//   1040   4     max_p_value                  float: "max. p value"
//   1044   2     min_kw_frequency             int16: "min. keywords frequency"
//   1046   2     -                            kept as read
//   1048   4     max_keywords                 int32: "max. keywords"; every written copy
//                                              holds -|v| (at most -1), read back as |v|
//   1052   4     text_total_tokens            int32: tokens of the text word list
//   1056   4     rc_total_tokens              int32: tokens of the reference corpus word list
//   1060   4     min_cluster_frequency        int32: "min. keywords cluster frequency"
//   1064   4     min_link_type_frequency      int32: "min. keywords link type frequency"
//   1068   4     max_compute_link_frequency   int32: "max. keywords compute link frequency"
//   1072   4     min_link_strength            int32: "min. keywords link strength"
//   1076   4     min_link_distance            int32: "min. keywords link distance"
//   1080   4     max_link_distance            int32: "max. keywords link distance"
//   1084   446   study_wordlist_name          223 UTF-16 units: the study word list's name
//                                              (at most 222 units and a zero)
//   1530   1     use_bic_for_plot_keyness     Boolean: "use BIC score for plot keyness"
//   1531   48    -                            kept as read
//   1579   1     exclude_negative_kws         Boolean: "exclude negative KWs"
//   1580   1     second_pass_wanted           Boolean
//   1581   1     plots_computed               Boolean
//   1582   1     links_computed               Boolean
//   1583   5     -                            kept as read
//   1588   1     several_texts                Boolean: the text word list covers 2+ texts
//   1589   1     full_lemma_processing        Boolean: "full lemma processing"
//   1590   1     joined_entries_skipped       Boolean
//   1591   1     -                            kept as read
//   1592   4     version                      int32: the block's version; written as at least 7
//   1596   4     percent_found_in_rc          int32
//   1600   4     min_percent_of_texts         float: "min. keywords percent of texts"
//   1604   4     min_log_ratio                float: "min. log ratio"
//   1608   4     min_bic_score                float: "min. BIC score"
//   1612   8     -                            kept as read
//   1620   522   kw_list_name                 261 UTF-16 units: the studied text's name
//                                              (at most 260 units and a zero)
//   2142   522   ref_corpus_filename          261 UTF-16 units: the reference corpus
//                                              file (at most 260 units and a zero)
//
// Bytes marked "kept as read" belong to no field this engine knows: a block
// read and written again keeps them (a new block has zeros there). The text
// settings area is also written back exactly as read while the text
// settings decoded from it are unchanged.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "settings/settings_records.h"

namespace tx {

inline constexpr std::size_t kStoredKeyWordsSettingsSize = 2664;
inline constexpr std::size_t kKeyWordsTextSettingsAreaSize = 1040;
// Written copies carry at least this block version.
inline constexpr std::int32_t kMinKeyWordsSettingsVersion = 7;
// Capacities of the name slots, in UTF-16 units, terminating zero included.
inline constexpr std::size_t kKeyWordsNameSlotUnits = 261;
inline constexpr std::size_t kStudyWordlistSlotUnits = 223;

// The settings store's key-word record plus what only the stored block
// holds. `stored` is the block as last read (zeros for a new one); encoding
// starts from it, so the bytes no field names survive a read and a write.
struct TKeyWordsSettingsBlock : TX_keywords_settings_type32 {
  std::u16string study_wordlist_name;  // at most 222 units are stored
  std::array<std::uint8_t, kStoredKeyWordsSettingsSize> stored{};

  // Takes over every field of the settings store's record (the block's own
  // fields and stored bytes stay).
  void AssignFrom(const TX_keywords_settings_type32& rec) {
    static_cast<TX_keywords_settings_type32&>(*this) = rec;
  }
  bool operator==(const TKeyWordsSettingsBlock&) const = default;
};

// The block as held, without the rules of written copies (below).
void EncodeKeyWordsSettingsBlock(const TKeyWordsSettingsBlock& block,
                                 std::span<std::uint8_t, kStoredKeyWordsSettingsSize> out);
// Every named field from its offset, `stored` = the bytes. Never fails: the
// block has a fixed size and every text is bounded by its slot. A text
// settings area that does not decode as text settings gives the default
// text settings with the LCID at offset 4.
TKeyWordsSettingsBlock DecodeKeyWordsSettingsBlock(
    std::span<const std::uint8_t, kStoredKeyWordsSettingsSize> bytes);

// The written copy of a key-word result: the block as held with byte 2 = 1,
// max_keywords = -|max_keywords| (at most -1) and version = max(version, 7).
void WriteKeyWordsSettingsBlock(ByteWriter& out, const TKeyWordsSettingsBlock& block);
// Reads a block as written: max_keywords becomes the absolute value of what
// is stored (INT32_MIN gives INT32_MAX). False, with the reader failed and
// `block` unchanged, when fewer than 2664 bytes are left.
bool ReadKeyWordsSettingsBlock(ByteReader& in, TKeyWordsSettingsBlock& block);

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORDS_SETTINGS_BLOCK_H_
