#ifndef TX_SUITE_COREKIT1_NAME_TABLES_H_
#define TX_SUITE_COREKIT1_NAME_TABLES_H_

// Names of the general routines under which numbered choices appear in the
// settings file and in notes: word-list tag treatments, concordance sort
// kinds, relationship (association) measures and display styles. Looking a
// name up ignores case and the spaces around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// ---- Word-list tag treatments ----------------------------------------------
// How tags take part in word lists: 0 "words only" (tags left out),
// 1 "standard", 2 "words and tags", 3 "tags only" (the tag is the word).
inline constexpr int kTagTreatments = 4;
// The name of a treatment; "" for a number outside 0 to 3.
std::u16string WordListTagTreatmentToString(int treatment);
// The treatment of a name; any other text gives 1, the standard treatment.
std::uint8_t StringToWordListTagTreatment(std::u16string_view name);

// ---- Concordance sort kinds ---------------------------------------------------
// Codes 0 to 30: "L5" to "L1" (0-4), "Search word" (5), "R1" to "R5" (6-10),
// then context word, set, file, date, tag, tag distance, position in text,
// word number, sentence, sentence position, paragraph, paragraph position,
// heading, heading position, section, section position, mean word rank,
// collocate, whole line and byte position (11-30).
inline constexpr int kConcSortKinds = 31;
// "" for a code outside 0 to 30.
std::u16string ConcSortKindName(int code);
std::optional<std::uint8_t> ConcSortKindOfName(std::u16string_view name);

// ---- Relationship names ----------------------------------------------------------
// The seven association measures in their fixed order: 0 "Dice",
// 1 "Mutual Information" (the text TXSpecificMutualInfo), 2 "MI3",
// 3 "Z score", 4 "Log Likelihood", 5 "T score", 6 "Log Ratio".
inline constexpr int kMutualInfoChoices = 7;
// "" for a number outside 0 to 6.
std::u16string MutualInfoChoices(int measure);
std::optional<int> MutualInfoChoiceOfName(std::u16string_view name);

// ---- Display styles -----------------------------------------------------------------
// The 13 display styles; style 7 is TX_TMSStyleSilverAndYellow.
inline constexpr int kDisplayStyles = 13;
std::u16string DisplayStyleName(int style);
std::optional<std::uint8_t> DisplayStyleOfName(std::u16string_view name);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_NAME_TABLES_H_
