#ifndef TX_COREKIT2_HEADING_ROWS_H_
#define TX_COREKIT2_HEADING_ROWS_H_

// The standard column headings of every list type, one row per column in
// column order: caption, hint, width, help context and display codes. Used
// only inside this library: heading_tables.cpp builds the TGrid_head32 tables
// from these rows and heading_texts.cpp serves their captions and hints.

#include <cstdint>
#include <span>
#include <string_view>

namespace tx::heading_rows {

// Display codes of a row.
inline constexpr unsigned kNum = 1;   // numeric (column totals are computed)
inline constexpr unsigned kCase = 2;  // allow case change
inline constexpr unsigned kEdit = 4;  // edit mode 3
inline constexpr unsigned kPct = 8;   // percentage
inline constexpr unsigned kB32 = 16;  // column mark (byte 32) = 1
// The lowest values shown: percentages, ratios and rates hide values below
// 0.01; scores that may be negative show everything down to -9999999.
inline constexpr float kLowPct = 0.01f;
inline constexpr float kLowNegative = -9999999.0f;

struct HeadingRow {
  std::u16string_view caption;
  std::u16string_view hint;  // empty: the heading has no hint
  std::int16_t width;
  std::int32_t help;
  unsigned codes;
  float low = 0;
  std::uint8_t decimals = 0;
  std::uint8_t alignment = 2;
  std::uint8_t output_case = 3;
};

// List type 0, word list: heading numbers 100 to 108.
inline constexpr HeadingRow kWordListRows[] = {
    {u"N", u"", 48, 0, kNum},                                          // 0 W_hn_N00
    {u"Word", u"", 144, 4560, kCase | kEdit},                          // 1 W_hn_Word01
    {u"Freq.", u"frequency", 48, 4560, kNum | kEdit},                  // 2 W_hn_Freq02
    {u"%", u"% of running words", 48, 4560, kNum | kPct, kLowPct, 2},  // 3 W_hn_pc03
    {u"Texts", u"number of texts", 48, 2770, kNum | kEdit},            // 4 W_hn_Texts04
    {u"%", u"% of texts", 48, 2770, kNum | kPct, kLowPct, 2},          // 5 W_hn_pc05
    {u"Dispersion", u"Dispersion", 48, 2770, kNum | kPct, 0, 2},       // 6 W_hn_Dispersion06
    {u"Lemmas", u"joined words", 48, 2795, kCase, 0, 0, 2, 2},         // 7 W_hn_Lemmas07
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},          // 8 W_hn_Set08
};

// List type 1, key-word list: heading numbers 200 to 212.
inline constexpr HeadingRow kKeyWordListRows[] = {
    {u"N", u"", 48, 0, kNum},                                          // 0 K_hn_N10
    {u"Key word", u"click to sort", 192, 2420, kCase | kEdit},         // 1 K_hn_Keyword11
    {u"Freq.", u"frequency in this text", 48, 2420, kNum | kEdit},     // 2 K_hn_Freq12
    {u"%", u"% in this text", 48, 2420, kNum | kPct, kLowPct, 2},      // 3 K_hn_pc13
    {u"Texts", u"number of texts", 48, 2420, kNum},                    // 4 K_hn_Texts14
    {u"RC. Freq.", u"frequency in reference corpus", 48, 2420, kNum},  // 5 K_hn_RCFreq15
    {u"RC. %", u"% of reference corpus tokens", 48, 2420, kNum | kPct, kLowPct,
     2},                                                                     // 6 K_hn_RCpc16
    {u"BIC", u"BIC score (Bayes factor)", 72, 2420, kNum, kLowNegative, 2},  // 7 K_hn_BIC17
    {u"Log_L", u"Log Likelihood", 72, 2420, kNum, kLowNegative, 2},          // 8 K_hn_LogL18
    {u"Log_R", u"Log Ratio", 72, 2420, kNum, kLowNegative, 2},               // 9 K_hn_LogR19
    {u"P", u"significance", 144, 2420, kNum, kLowNegative, 10},              // 10 K_hn_P110
    {u"Lemmas", u"joined KWs", 48, 2795, kCase, 0, 0, 2, 2},                 // 11 K_hn_Lemmas111
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},                // 12 K_hn_Set112
};

// List type 2, key-words database: heading numbers 300 to 307.
inline constexpr HeadingRow kKeywordsDatabaseRows[] = {
    {u"N", u"", 48, 0, kNum},                                          // 0 KD_hn_N20
    {u"KW", u"Key word", 144, 2310, kCase | kEdit},                    // 1 KD_hn_KW21
    {u"Texts", u"no. of texts", 48, 2310, kNum},                       // 2 KD_hn_Texts22
    {u"%", u"% of texts", 48, 2310, kNum | kPct, kLowPct, 2},          // 3 KD_hn_pc23
    {u"Overall Freq.", u"total frequency as a KW", 48, 2310, kNum},    // 4 KD_hn_OverallFreq24
    {u"No. Ass.", u"number of associates", 48, 2310, kNum},            // 5 KD_hn_NoAss25
    {u"Associates", u"top associates", 288, 2310, kCase, 0, 0, 2, 2},  // 6 KD_hn_Associates26
    {u"Set", u"user-defined class", 48, 1950, kCase | kEdit},          // 7 KD_hn_Set27
};

// List type 3, detailed-consistency relations: heading numbers 400 to 407.
inline constexpr HeadingRow kDetailedConsistencyRelationsListRows[] = {
    {u"N", u"", 48, 0, kNum},                                              // 0 DCRL_hn_N30
    {u"File 1", u"", 144, 2760, kCase | kEdit},                            // 1 DCRL_hn_File31
    {u"Count", u"number of types in file 1", 48, 2760, kNum},              // 2 DCRL_hn_Count32
    {u"File 2", u"", 144, 2760, kCase | kEdit},                            // 3 DCRL_hn_File33
    {u"Count", u"number of types in file 2", 48, 2760, kNum},              // 4 DCRL_hn_Count34
    {u"Joint", u"number of joint types", 48, 2760, kNum},                  // 5 DCRL_hn_Joint35
    {u"Relation", u"relation strength", 48, 2760, kNum, kLowNegative, 3},  // 6 DCRL_hn_Relation36
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},              // 7 DCRL_hn_Set37
};

// List type 4, detailed consistency: heading numbers 500 to 505.
inline constexpr HeadingRow kDetailedConsistencyListRows[] = {
    {u"N", u"", 48, 0, kNum},                                       // 0 DCL_hn_N40
    {u"Word", u"", 144, 2760, kCase | kEdit},                       // 1 DCL_hn_Word41
    {u"Total", u"frequency", 48, 2760, kNum},                       // 2 DCL_hn_Total42
    {u"Texts", u"number of texts", 48, 2760, kNum},                 // 3 DCL_hn_Texts43
    {u"No. of Lemmas", u"number of joined words", 24, 2795, kNum},  // 4 DCL_hn_NoofLemmas44
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},       // 5 DCL_hn_Set45
};

// List type 5, collocates: heading numbers 600 to 614.
inline constexpr HeadingRow kCollocateListRows[] = {
    {u"N", u"", 48, 0, kNum},                                               // 0 CL_hn_N50
    {u"Word", u"", 96, 1980, kCase | kEdit},                                // 1 CL_hn_Word51
    {u"With", u"search-word", 96, 1980, kCase | kEdit},                     // 2 CL_hn_With52
    {u"Dice", u"Dice score", 48, 1980, kNum, kLowNegative, 2},              // 3 CL_hn_Dice53
    {u"MI", u"mutual information score", 48, 1980, kNum, kLowNegative, 2},  // 4 CL_hn_MI54
    {u"MI3", u"MI3 score", 48, 1980, kNum, kLowNegative, 2},                // 5 CL_hn_MI55
    {u"Z", u"Z score", 48, 1980, kNum, kLowNegative, 2},                    // 6 CL_hn_Z56
    {u"Log_L", u"log likelihood score", 48, 1980, kNum, kLowNegative, 2},   // 7 CL_hn_LogL57
    {u"T", u"T score", 48, 1980, kNum, kLowNegative, 2},                    // 8 CL_hn_T58
    {u"Log_R", u"log ratio score", 48, 1980, kNum, kLowNegative, 2},        // 9 CL_hn_LogR59
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},               // 10 CL_hn_Set510
    {u"Texts", u"number of texts", 48, 1980, kNum},                         // 11 CL_hn_Texts511
    {u"Total", u"total overall", 48, 1980, kNum},                           // 12 CL_hn_Total512
    {u"Total Left", u"total to the left", 48, 1980, kNum},                  // 13 CL_hn_TotalLeft513
    {u"Total Right", u"total to the right", 48, 1980, kNum},  // 14 CL_hn_TotalRight514
};

// List type 10, concordance: heading numbers 1100 to 1115.
inline constexpr HeadingRow kConcordanceListRows[] = {
    {u"N", u"", 48, 2040, kNum},                                    // 0 C_hn_N100
    {u"Concordance", u"click to sort", 480, 2040, kCase, 0, 0, 6},  // 1 C_hn_Concordance101
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},       // 2 C_hn_Set102
    {u"Tag", u"tag context", 24, 2120, kCase},                      // 3 C_hn_Tag103
    {u"Word #", u"word number in the text", 48, 2040, kNum},        // 4 C_hn_Word104
    {u"Sent. #", u"sentence number", 24, 2040, kNum},               // 5 C_hn_Sent105
    {u"Sent. Pos.", u"sentence position", 24, 2040, kNum},          // 6 C_hn_SentPos106
    {u"Para. #", u"paragraph number", 24, 2040, kNum},              // 7 C_hn_Para107
    {u"Para. Pos.", u"paragraph position", 24, 2040, kNum},         // 8 C_hn_ParaPos108
    {u"Head. #", u"heading number", 24, 2040, kNum},                // 9 C_hn_Head109
    {u"Head. Pos.", u"heading position", 24, 2040, kNum},           // 10 C_hn_HeadPos1010
    {u"Sect. #", u"section number", 24, 2040, kNum},                // 11 C_hn_Sect1011
    {u"Sect. Pos.", u"section position", 24, 2040, kNum},           // 12 C_hn_SectPos1012
    {u"File", u"filename", 96, 2040, kCase},                        // 13 C_hn_File1013
    {u"Date", u"text date", 96, 2040, kCase},                       // 14 C_hn_Date1014
    {u"%", u"% position in its text", 48, 2040, kNum | kPct},       // 15 C_hn_pc1015
};

// List type 11, key-words plot: heading numbers 1200 to 1206.
inline constexpr HeadingRow kKeywordsPlotListRows[] = {
    {u"N", u"", 48, 0, kNum},                              // 0 KWP_hn_N110
    {u"Key word", u"Key word", 144, 2390, kCase | kEdit},  // 1 KWP_hn_Keyword111
    {u"Dispersion", u"amount of dispersion", 40, 4600, kNum, kLowNegative,
     3},                                                                 // 2 KWP_hn_Dispersion112
    {u"Keyness", u"Keyness", 40, 2420, kNum, kLowNegative, 2},           // 3 KWP_hn_Keyness113
    {u"Link tokens", u"links with other KWs (tokens)", 48, 2390, kNum},  // 4 KWP_hn_Linktokens114
    {u"Hits", u"frequency in the text", 48, 2390, kNum},                 // 5 KWP_hn_Hits115
    {u"Plot", u"plot of distribution in the text", 480, 2390, kCase, 0, 0, 4,
     0},  // 6 KWP_hn_Plot116
};

// List type 12, concordance plot: heading numbers 1300 to 1306.
inline constexpr HeadingRow kConcordancePlotListRows[] = {
    {u"N", u"", 48, 0, kNum},                                        // 0 CP_hn_N120
    {u"File", u"", 96, 2010, kCase | kB32},                          // 1 CP_hn_File121
    {u"Words", u"running words in text", 48, 2010, kNum},            // 2 CP_hn_Words122
    {u"Hits", u"frequency in the text", 48, 2010, kNum},             // 3 CP_hn_Hits123
    {u"per 1,000", u"per 1,000 words", 48, 2010, kNum, kLowPct, 2},  // 4 CP_hn_per124
    {u"Dispersion", u"amount of dispersion", 48, 4600, kNum, kLowNegative,
     3},  // 5 CP_hn_Dispersion125
    {u"Plot", u"plot of distribution in the text", 480, 2010, kCase, 0, 0, 4,
     0},  // 6 CP_hn_Plot126
};

// List type 13, concordance clusters: heading numbers 1400 to 1405.
inline constexpr HeadingRow kConcordanceClusterListRows[] = {
    {u"N", u"", 48, 0, kNum},                                     // 0 CCL_hn_N130
    {u"Cluster", u"computed cluster", 288, 2000, kCase | kEdit},  // 1 CCL_hn_Cluster131
    {u"Freq.", u"frequency in concordance", 48, 2000, kNum},      // 2 CCL_hn_Freq132
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},     // 3 CCL_hn_Set133
    {u"Length", u"cluster length", 48, 2000, kNum},               // 4 CCL_hn_Length134
    {u"Related", u"related clusters", 288, 2000, kCase},          // 5 CCL_hn_Related135
};

// List type 14, concordance patterns: heading numbers 1500 to 1511.
inline constexpr HeadingRow kConcordancePatternListRows[] = {
    {u"N", u"", 72, 0, kNum},                                // 0 CPL_hn_N140
    {u"L5", u"5th to the left", 72, 2130, kCase | kEdit},    // 1 CPL_hn_L141
    {u"L4", u"4th to the left", 72, 2130, kCase | kEdit},    // 2 CPL_hn_L142
    {u"L3", u"3rd to the left", 72, 2130, kCase | kEdit},    // 3 CPL_hn_L143
    {u"L2", u"2nd to the left", 72, 2130, kCase | kEdit},    // 4 CPL_hn_L144
    {u"L1", u"word to the left", 72, 2130, kCase | kEdit},   // 5 CPL_hn_L145
    {u"Centre", u"centre word", 72, 2130, kCase | kEdit},    // 6 CPL_hn_Centre146
    {u"R1", u"word to the right", 72, 2130, kCase | kEdit},  // 7 CPL_hn_R147
    {u"R2", u"2nd to the right", 72, 2130, kCase | kEdit},   // 8 CPL_hn_R148
    {u"R3", u"3rd to the right", 72, 2130, kCase | kEdit},   // 9 CPL_hn_R149
    {u"R4", u"4th to the right", 72, 2130, kCase | kEdit},   // 10 CPL_hn_R1410
    {u"R5", u"5th to the right", 72, 2130, kCase | kEdit},   // 11 CPL_hn_R1411
};

// List type 15, associates: heading numbers 1600 to 1605.
inline constexpr HeadingRow kAssociateListRows[] = {
    {u"N", u"", 48, 2230, kNum},                             // 0 AL_hn_N150
    {u"Associate", u"Associate", 144, 2230, kCase | kEdit},  // 1 AL_hn_Associate151
    {u"Strength", u"strength of association", 64, 2230, kNum, kLowNegative,
     3},                                                       // 2 AL_hn_Strength152
    {u"Texts", u"number of texts", 48, 2230, kNum},            // 3 AL_hn_Texts153
    {u"%", u"% of texts", 48, 2230, kNum | kPct, kLowPct, 2},  // 4 AL_hn_pc154
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},  // 5 AL_hn_Set155
};

// List type 17, file names: heading numbers 1800 to 1801.
inline constexpr HeadingRow kFilenameListRows[] = {
    {u"N", u"", 48, 0, kNum},                                          // 0 FL_hn_N170
    {u"filename", u"source text filename", 336, 1450, kCase | kEdit},  // 1 FL_hn_Filename171
};

// List type 18, links: heading numbers 1900 to 1904.
inline constexpr HeadingRow kLinkListRows[] = {
    {u"N", u"", 48, 0, kNum},                                        // 0 LL_hn_N180
    {u"Key word", u"Key word", 144, 2340, kCase | kEdit},            // 1 LL_hn_Keyword181
    {u"Link types", u"links to other KWs (types)", 48, 2340, kNum},  // 2 LL_hn_Linktypes182
    {u"Hits", u"frequency in text", 48, 2340, kNum},                 // 3 LL_hn_Hits183
    {u"Linked KWs", u"Linked KWs", 288, 2340, kCase, 0, 0, 2, 2},    // 4 LL_hn_LinkedKWs184
};

// List type 19, statistics: heading numbers 2000 to 2077.
inline constexpr HeadingRow kStatisticsListRows[] = {
    {u"N", u"", 48, 2850, kNum},                   // 0 SL_hn_N190
    {u"text file", u"", 96, 2850, kCase | kEdit},  // 1 SL_hn_textfile191
    {u"file size", u"", 60, 2850, kNum | kEdit},   // 2 SL_hn_filesize192
    {u"tokens (running words) in text", u"", 60, 2850,
     kNum | kEdit},                                       // 3 SL_hn_tokensrunningwordsintext193
    {u"tokens used for word list", u"", 60, 2850, kNum},  // 4 SL_hn_tokensusedforwordlist194
    {u"sum of entries", u"", 48, 2850, kNum},             // 5 SL_hn_sumofentries195
    {u"types (distinct words)", u"", 48, 2850, kNum},     // 6 SL_hn_typesdistinctwords196
    {u"type/token ratio (TTR)", u"", 48, 2850, kNum, kLowPct, 2},  // 7 SL_hn_typetokenratioTTR197
    {u"standardised TTR", u"", 48, 2850, kNum, kLowPct, 2},        // 8 SL_hn_standardisedTTR198
    {u"STTR std.dev.", u"", 48, 2850, kNum, kLowPct, 2},           // 9 SL_hn_STTRstddev199
    {u"STTR basis", u"", 48, 2850, kNum},                          // 10 SL_hn_STTRbasis1910
    {u"mean word length (in characters)", u"", 48, 2850, kNum, kLowPct,
     2},  // 11 SL_hn_meanwordlengthincharacters1911
    {u"word length std.dev.", u"", 48, 2850, kNum, kLowPct, 2},  // 12 SL_hn_wordlengthstddev1912
    {u"sentences", u"", 48, 2850, kNum},                         // 13 SL_hn_sentences1913
    {u"mean (in words)", u"", 48, 2850, kNum, kLowPct, 2},       // 14 SL_hn_meaninwords1914
    {u"std.dev.", u"", 48, 2850, kNum, kLowPct, 2},              // 15 SL_hn_stddev1915
    {u"paragraphs", u"", 48, 2850, kNum},                        // 16 SL_hn_paragraphs1916
    {u"mean (in words)", u"", 48, 2850, kNum, kLowPct, 2},       // 17 SL_hn_meaninwords1917
    {u"std.dev.", u"", 48, 2850, kNum, kLowPct, 2},              // 18 SL_hn_stddev1918
    {u"headings", u"", 48, 2850, kNum},                          // 19 SL_hn_headings1919
    {u"mean (in words)", u"", 48, 2850, kNum, kLowPct, 2},       // 20 SL_hn_meaninwords1920
    {u"std.dev.", u"", 48, 2850, kNum, kLowPct, 2},              // 21 SL_hn_stddev1921
    {u"sections", u"", 48, 2850, kNum},                          // 22 SL_hn_sections1922
    {u"mean (in words)", u"", 48, 2850, kNum, kLowPct, 2},       // 23 SL_hn_meaninwords1923
    {u"std.dev.", u"", 48, 2850, kNum, kLowPct, 2},              // 24 SL_hn_stddev1924
    {u"numbers removed", u"", 48, 2850, kNum},                   // 25 SL_hn_numbersremoved1925
    {u"stoplist tokens removed", u"", 48, 2850, kNum},  // 26 SL_hn_stoplisttokensremoved1926
    {u"stoplist types removed", u"", 48, 2850, kNum},   // 27 SL_hn_stoplisttypesremoved1927
    {u"1-letter words", u"", 48, 2850, kNum},           // 28 SL_hn_letterwords1928
    {u"2-letter words", u"", 48, 2850, kNum},           // 29 SL_hn_letterwords1929
    {u"3-letter words", u"", 48, 2850, kNum},           // 30 SL_hn_letterwords1930
    {u"4-letter words", u"", 48, 2850, kNum},           // 31 SL_hn_letterwords1931
    {u"5-letter words", u"", 48, 2850, kNum},           // 32 SL_hn_letterwords1932
    {u"6-letter words", u"", 48, 2850, kNum},           // 33 SL_hn_letterwords1933
    {u"7-letter words", u"", 48, 2850, kNum},           // 34 SL_hn_letterwords1934
    {u"8-letter words", u"", 48, 2850, kNum},           // 35 SL_hn_letterwords1935
    {u"9-letter words", u"", 48, 2850, kNum},           // 36 SL_hn_letterwords1936
    {u"10-letter words", u"", 48, 2850, kNum},          // 37 SL_hn_letterwords1937
    {u"11-letter words", u"", 48, 2850, kNum},          // 38 SL_hn_letterwords1938
    {u"12-letter words", u"", 48, 2850, kNum},          // 39 SL_hn_letterwords1939
    {u"13-letter words", u"", 48, 2850, kNum},          // 40 SL_hn_letterwords1940
    {u"14-letter words", u"", 48, 2850, kNum},          // 41 SL_hn_letterwords1941
    {u"15-letter words", u"", 48, 2850, kNum},          // 42 SL_hn_letterwords1942
    {u"16-letter words", u"", 48, 2850, kNum},          // 43 SL_hn_letterwords1943
    {u"17-letter words", u"", 48, 2850, kNum},          // 44 SL_hn_letterwords1944
    {u"18-letter words", u"", 48, 2850, kNum},          // 45 SL_hn_letterwords1945
    {u"19-letter words", u"", 48, 2850, kNum},          // 46 SL_hn_letterwords1946
    {u"20-letter words", u"", 48, 2850, kNum},          // 47 SL_hn_letterwords1947
    {u"21-letter words", u"", 48, 2850, kNum},          // 48 SL_hn_letterwords1948
    {u"22-letter words", u"", 48, 2850, kNum},          // 49 SL_hn_letterwords1949
    {u"23-letter words", u"", 48, 2850, kNum},          // 50 SL_hn_letterwords1950
    {u"24-letter words", u"", 48, 2850, kNum},          // 51 SL_hn_letterwords1951
    {u"25-letter words", u"", 48, 2850, kNum},          // 52 SL_hn_letterwords1952
    {u"26-letter words", u"", 48, 2850, kNum},          // 53 SL_hn_letterwords1953
    {u"27-letter words", u"", 48, 2850, kNum},          // 54 SL_hn_letterwords1954
    {u"28-letter words", u"", 48, 2850, kNum},          // 55 SL_hn_letterwords1955
    {u"29-letter words", u"", 48, 2850, kNum},          // 56 SL_hn_letterwords1956
    {u"30-letter words", u"", 48, 2850, kNum},          // 57 SL_hn_letterwords1957
    {u"31-letter words", u"", 48, 2850, kNum},          // 58 SL_hn_letterwords1958
    {u"32-letter words", u"", 48, 2850, kNum},          // 59 SL_hn_letterwords1959
    {u"33-letter words", u"", 48, 2850, kNum},          // 60 SL_hn_letterwords1960
    {u"34-letter words", u"", 48, 2850, kNum},          // 61 SL_hn_letterwords1961
    {u"35-letter words", u"", 48, 2850, kNum},          // 62 SL_hn_letterwords1962
    {u"36-letter words", u"", 48, 2850, kNum},          // 63 SL_hn_letterwords1963
    {u"37-letter words", u"", 48, 2850, kNum},          // 64 SL_hn_letterwords1964
    {u"38-letter words", u"", 48, 2850, kNum},          // 65 SL_hn_letterwords1965
    {u"39-letter words", u"", 48, 2850, kNum},          // 66 SL_hn_letterwords1966
    {u"40-letter words", u"", 48, 2850, kNum},          // 67 SL_hn_letterwords1967
    {u"41-letter words", u"", 48, 2850, kNum},          // 68 SL_hn_letterwords1968
    {u"42-letter words", u"", 48, 2850, kNum},          // 69 SL_hn_letterwords1969
    {u"43-letter words", u"", 48, 2850, kNum},          // 70 SL_hn_letterwords1970
    {u"44-letter words", u"", 48, 2850, kNum},          // 71 SL_hn_letterwords1971
    {u"45-letter words", u"", 48, 2850, kNum},          // 72 SL_hn_letterwords1972
    {u"46-letter words", u"", 48, 2850, kNum},          // 73 SL_hn_letterwords1973
    {u"47-letter words", u"", 48, 2850, kNum},          // 74 SL_hn_letterwords1974
    {u"48-letter words", u"", 48, 2850, kNum},          // 75 SL_hn_letterwords1975
    {u"49-letter words", u"", 48, 2850, kNum},          // 76 SL_hn_letterwords1976
    {u"50-letter words", u"", 48, 2850, kNum},          // 77 SL_hn_letterwords1977
};

// List type 20, time line: heading numbers 2100 to 2106.
inline constexpr HeadingRow kTimelineListRows[] = {
    {u"N", u"", 48, 0, kNum},                                            // 0 TL_hn_N200
    {u"File", u"", 96, 5560, kCase},                                     // 1 TL_hn_File201
    {u"Words", u"running words in text", 48, 5560, kNum},                // 2 TL_hn_Words202
    {u"Hits", u"frequency in the text", 48, 5560, kNum},                 // 3 TL_hn_Hits203
    {u"per 1,000", u"per 1,000 words", 48, 5560, kNum, kLowPct, 2},      // 4 TL_hn_per204
    {u"Spread", u"amount of spread", 48, 4600, kNum, kLowNegative, 3},   // 5 TL_hn_Spread205
    {u"Timeline", u"text times & dates", 480, 5560, kCase, 0, 0, 4, 0},  // 6 TL_hn_Timeline206
};

// List type 21, Alignex list: heading numbers 2200 to 2202.
inline constexpr HeadingRow kAlignexListRows[] = {
    {u"N", u"", 48, 0, kNum},                                  // 0 AL_hn_N210
    {u"sentences", u"sentences", 480, 2600, kCase | kEdit},    // 1 AL_hn_Sentences211
    {u"paragraphs", u"paragraphs", 480, 2600, kCase | kEdit},  // 2 AL_hn_Paragraphs212
};

// List type 22, texts: heading numbers 2300 to 2301.
inline constexpr HeadingRow kTextListRows[] = {
    {u"N", u"", 48, 0, kNum},                               // 0 TL_hn_N220
    {u"Text", u"Text", 336, 2640, kCase | kEdit, 0, 0, 1},  // 1 TL_hn_Text221
};

// List type 24, key-words clusters: heading numbers 2500 to 2502.
inline constexpr HeadingRow kKeywordsClusterListRows[] = {
    {u"N", u"", 48, 4570, kNum},                               // 0 KWC_hn_N240
    {u"KW Cluster", u"KW Cluster", 384, 4570, kCase | kEdit},  // 1 KWC_hn_KWCluster241
    {u"Freq.", u"frequency in these KWs", 48, 4570, kNum},     // 2 KWC_hn_Freq242
};

// List type 28, relationships (mutual information): heading numbers 2900 to 2915.
inline constexpr HeadingRow kRelationshipsListRows[] = {
    {u"N", u"", 48, 0, kNum},                                               // 0 MIL_hn_N280
    {u"Word 1", u"", 144, 2820, kCase | kEdit},                             // 1 MIL_hn_Word281
    {u"Freq.", u"frequency word 1", 48, 2820, kNum | kEdit},                // 2 MIL_hn_Freq282
    {u"Word 2", u"", 144, 2820, kCase},                                     // 3 MIL_hn_Word283
    {u"Freq.", u"frequency word 2", 48, 2820, kNum | kEdit},                // 4 MIL_hn_Freq284
    {u"Texts", u"texts with pair", 48, 2820, kNum | kEdit},                 // 5 MIL_hn_Texts285
    {u"Gap", u"typical gap distance", 36, 2820, kNum | kEdit},              // 6 MIL_hn_Gap286
    {u"Joint", u"joint frequency", 48, 2820, kNum | kEdit},                 // 7 MIL_hn_Joint287
    {u"MI", u"mutual information score", 72, 2820, kNum, kLowNegative, 2},  // 8 MIL_hn_MI288
    {u"Z", u"Z score", 72, 2820, kNum, kLowNegative, 2},                    // 9 MIL_hn_Z289
    {u"MI3", u"MI3 score", 72, 2820, kNum, kLowNegative, 2},                // 10 MIL_hn_MI2810
    {u"Log L.", u"log likelihood score", 72, 2820, kNum, kLowNegative, 2},  // 11 MIL_hn_LogL2811
    {u"T score", u"T score", 72, 2820, kNum, kLowNegative, 2},              // 12 MIL_hn_TScore2812
    {u"Dice", u"dice coefficient", 72, 2820, kNum, kLowNegative, 2},        // 13 MIL_hn_Dice2813
    {u"Log Ratio", u"Log Ratio", 72, 2820, kNum, kLowNegative, 2},  // 14 MIL_hn_LogRatio2814
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},       // 15 MIL_hn_Set2815
};

// List type 33, character n-grams: heading numbers 3400 to 3408.
inline constexpr HeadingRow kChargramListRows[] = {
    {u"N", u"", 48, 0, kNum},                                          // 0 CL_hn_N330
    {u"Chargram", u"", 144, 2986, kCase | kEdit},                      // 1 CL_hn_Chargram331
    {u"Position", u"word-position", 144, 2986, kCase | kEdit},         // 2 CL_hn_Position332
    {u"Freq.", u"frequency", 48, 2986, kNum | kEdit},                  // 3 CL_hn_Freq333
    {u"Length", u"Length", 48, 2986, kNum | kEdit},                    // 4 CL_hn_Length334
    {u"Texts", u"number of texts", 48, 2986, kNum | kEdit},            // 5 CL_hn_Texts335
    {u"%", u"% of texts", 48, 2986, kNum | kPct, kLowPct, 2},          // 6 CL_hn_pc336
    {u"Contexts", u"typical contexts", 288, 2986, kCase, 0, 0, 2, 2},  // 7 CL_hn_Contexts337
    {u"Set", u"user-defined class", 24, 1950, kCase | kEdit},          // 8 CL_hn_Set338
};

// The rows of a list type; empty for a list type without a table of its own.
constexpr std::span<const HeadingRow> RowsOfListType(std::int32_t list_type) {
  switch (list_type) {
    case 0:
      return kWordListRows;
    case 1:
      return kKeyWordListRows;
    case 2:
      return kKeywordsDatabaseRows;
    case 3:
      return kDetailedConsistencyRelationsListRows;
    case 4:
      return kDetailedConsistencyListRows;
    case 5:
      return kCollocateListRows;
    case 10:
      return kConcordanceListRows;
    case 11:
      return kKeywordsPlotListRows;
    case 12:
      return kConcordancePlotListRows;
    case 13:
      return kConcordanceClusterListRows;
    case 14:
      return kConcordancePatternListRows;
    case 15:
      return kAssociateListRows;
    case 17:
      return kFilenameListRows;
    case 18:
      return kLinkListRows;
    case 19:
      return kStatisticsListRows;
    case 20:
      return kTimelineListRows;
    case 21:
      return kAlignexListRows;
    case 22:
      return kTextListRows;
    case 24:
      return kKeywordsClusterListRows;
    case 28:
      return kRelationshipsListRows;
    case 33:
      return kChargramListRows;
    default:
      return {};
  }
}

}  // namespace tx::heading_rows

#endif  // TX_COREKIT2_HEADING_ROWS_H_
