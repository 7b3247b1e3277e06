/*
 * Writes and reads the markup file that places each index token in a text, and turns a token
 * number into its text, word and sentence. ReadIndexTexts checks that the texts cover the token
 * range from 0 with no gap or overlap and that the sentence starts fit each text. PlaceOfToken
 * relies on those checks for its binary searches.
 */
#include "index/index_texts.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "index/index_files.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

void WriteIndexTexts(ByteWriter& out, const std::vector<TIndexText>& texts) {
  // The header carries the current format version, whatever version the texts were read from.
  WriteIndexHeader(out, {kIndexFormatVersion, static_cast<std::int32_t>(texts.size())});
  for (const TIndexText& t : texts) {
    WriteAString(out, t.name);
    out.WriteI32(t.first_token);
    out.WriteI32(t.tokens);
    WriteIntegerList(out, t.sentence_starts);
  }
}

bool ReadIndexTexts(std::span<const std::uint8_t> bytes, std::int64_t total_tokens,
                    std::vector<TIndexText>& texts, std::string& why) {
  texts.clear();
  ByteReader in(bytes);
  TIndexHeader header;
  if (!ReadIndexHeader(in, header, why)) return false;
  // Each text takes at least 16 bytes: its count is checked before any
  // room is made for it.
  if (static_cast<std::size_t>(header.entries) > in.Remaining() / 16) {
    why = "more texts than the file has room for";
    return false;
  }
  texts.reserve(static_cast<std::size_t>(header.entries));
  std::int64_t next_first = 0;
  for (std::int32_t i = 0; i < header.entries; ++i) {
    TIndexText t;
    t.name = ReadAString(in);
    t.first_token = in.ReadI32();
    t.tokens = in.ReadI32();
    t.sentence_starts = ReadIntegerList(in);
    if (!in.Ok()) {
      why = "text " + std::to_string(i + 1) + " is cut short";
      texts.clear();
      return false;
    }
    // The first text starts at token 0 and each next one where the previous ended; the end is
    // summed in 64 bits so a large count cannot wrap.
    if (t.first_token != next_first || t.tokens < 0 ||
        t.first_token + std::int64_t{t.tokens} > total_tokens) {
      why = "text " + std::to_string(i + 1) + " has tokens that do not follow the previous text's";
      texts.clear();
      return false;
    }
    // A text with tokens needs starts that begin at 0, rise strictly and stay below its token
    // count, e.g. {0, 4, 7} for 10 tokens; an empty text must have none.
    const bool starts_ok = (t.tokens == 0 && t.sentence_starts.empty()) ||
                           (!t.sentence_starts.empty() && t.sentence_starts.front() == 0 &&
                            std::adjacent_find(t.sentence_starts.begin(), t.sentence_starts.end(),
                                               [](std::int32_t a, std::int32_t b) {
                                                 return b <= a;
                                               }) == t.sentence_starts.end() &&
                            t.sentence_starts.back() < t.tokens);
    if (!starts_ok) {
      why = "text " + std::to_string(i + 1) + " has sentence starts out of order or range";
      texts.clear();
      return false;
    }
    next_first += t.tokens;
    texts.push_back(std::move(t));
  }
  // The texts must account for every token in the tokens file.
  if (next_first != total_tokens) {
    why = "its texts hold " + std::to_string(next_first) + " tokens, the tokens file " +
          std::to_string(total_tokens);
    texts.clear();
    return false;
  }
  if (in.Remaining() != 0) {
    why = "bytes follow its last text";
    texts.clear();
    return false;
  }
  return true;
}

TTokenPlace PlaceOfToken(const std::vector<TIndexText>& texts, std::int32_t token) {
  // The last text that starts at or before the token and has tokens.
  auto after =
      std::upper_bound(texts.begin(), texts.end(), token,
                       [](std::int32_t t, const TIndexText& text) { return t < text.first_token; });
  while (after != texts.begin() && std::prev(after)->tokens == 0) --after;
  // Only trailing empty texts are stepped back over, since an empty text elsewhere shares its
  // first token with the next text; with no text holding tokens the all-zero place is returned.
  TTokenPlace place;
  if (after == texts.begin()) return place;
  const TIndexText& text = *std::prev(after);
  place.text = static_cast<std::int32_t>(std::prev(after) - texts.begin());
  const std::int32_t within = token - text.first_token;
  place.word = within + 1;
  // The sentence number is how many starts lie at or before the token: starts {0, 4, 7} and within
  // 5 (word 6) give sentence 2.
  place.sentence = static_cast<std::int32_t>(
      std::upper_bound(text.sentence_starts.begin(), text.sentence_starts.end(), within) -
      text.sentence_starts.begin());
  return place;
}

}  // namespace tx
