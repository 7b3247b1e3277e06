/*
 * Converts the numbered choices of four settings to names and back through fixed arrays, where a
 * choice's number is its position. NameAt range-checks a number and copies the name; IndexOfName
 * trims the given text and returns the first position whose name EqualIgnoringCase accepts.
 */
#include "suite/corekit1/name_tables.h"

#include <array>

#include "base/utf16.h"
#include "suite/corekit1/resource_texts.h"

namespace tx {
namespace {

// Array sizes come from the header's counts, so a count change and these lists must move together.
constexpr std::array<std::u16string_view, kTagTreatments> kTagTreatmentNames = {
    u"words only", u"standard", u"words and tags", u"tags only"};

constexpr std::array<std::u16string_view, kConcSortKinds> kConcSortNames = {
    u"L5",                  // 0
    u"L4",                  // 1
    u"L3",                  // 2
    u"L2",                  // 3
    u"L1",                  // 4
    u"Search word",         // 5
    u"R1",                  // 6
    u"R2",                  // 7
    u"R3",                  // 8
    u"R4",                  // 9
    u"R5",                  // 10
    u"Context word",        // 11
    u"Set",                 // 12
    u"File",                // 13
    u"Date",                // 14
    u"Tag",                 // 15
    u"Tag distance",        // 16
    u"Position in text",    // 17
    u"Word number",         // 18
    u"Sentence",            // 19
    u"Sentence position",   // 20
    u"Paragraph",           // 21
    u"Paragraph position",  // 22
    u"Heading",             // 23
    u"Heading position",    // 24
    u"Section",             // 25
    u"Section position",    // 26
    u"Mean word rank",      // 27
    u"Collocate",           // 28
    u"Whole line",          // 29
    u"Byte position",       // 30
};

// Position 1 is the text TXSpecificMutualInfo, so looking that measure up by name matches whatever
// that text holds.
constexpr std::array<std::u16string_view, kMutualInfoChoices> kMeasureNames = {
    u"Dice", TXSpecificMutualInfo, u"MI3", u"Z score", u"Log Likelihood", u"T score", u"Log Ratio"};

constexpr std::array<std::u16string_view, kDisplayStyles> kDisplayStyleNames = {
    u"Blue",         u"Silver",   u"Black",  u"Olive",
    u"Classic",      u"Graphite", u"Custom", TX_TMSStyleSilverAndYellow,
    u"Steel",        u"Sky",      u"Sand",   u"Terminal",
    u"High Contrast"};

template <std::size_t N>
std::u16string NameAt(const std::array<std::u16string_view, N>& names, int index) {
  // Negative numbers and numbers from N up give "", e.g. 4 for the tag treatments.
  if (index < 0 || index >= static_cast<int>(N)) return {};
  return std::u16string(names[static_cast<std::size_t>(index)]);
}

template <std::size_t N>
std::optional<int> IndexOfName(const std::array<std::u16string_view, N>& names,
                               std::u16string_view name) {
  // Only the given name is trimmed, so " Tags only " finds 3.
  const std::u16string_view wanted = Trimmed(name);
  for (std::size_t i = 0; i < N; ++i)
    if (EqualIgnoringCase(names[i], wanted)) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace

std::u16string WordListTagTreatmentToString(int treatment) {
  return NameAt(kTagTreatmentNames, treatment);
}

std::uint8_t StringToWordListTagTreatment(std::u16string_view name) {
  // Unknown names fall back to 1, so "", "tag only" and a misspelt name all read as "standard".
  return static_cast<std::uint8_t>(IndexOfName(kTagTreatmentNames, name).value_or(1));
}

std::u16string ConcSortKindName(int code) { return NameAt(kConcSortNames, code); }

std::optional<std::uint8_t> ConcSortKindOfName(std::u16string_view name) {
  const auto index = IndexOfName(kConcSortNames, name);
  if (!index) return std::nullopt;
  // The index is below 31, so it fits the uint8_t.
  return static_cast<std::uint8_t>(*index);
}

std::u16string MutualInfoChoices(int measure) { return NameAt(kMeasureNames, measure); }

std::optional<int> MutualInfoChoiceOfName(std::u16string_view name) {
  return IndexOfName(kMeasureNames, name);
}

std::u16string DisplayStyleName(int style) { return NameAt(kDisplayStyleNames, style); }

std::optional<std::uint8_t> DisplayStyleOfName(std::u16string_view name) {
  const auto index = IndexOfName(kDisplayStyleNames, name);
  if (!index) return std::nullopt;
  // Below 13, so it fits as well; "high contrast" gives 12.
  return static_cast<std::uint8_t>(*index);
}

}  // namespace tx
