#ifndef TX_COREKIT2_HEADING_NUMBERS_H_
#define TX_COREKIT2_HEADING_NUMBERS_H_

#include <cstdint>

namespace tx {

// The column numbers of every list type's standard columns, by name: list
// code refers to its columns through these. Each enumeration has one value
// per standard column, in column order, from 0. They are plain enumerations
// on purpose: the values are used as column numbers (integers) throughout
// the list code. Every name carries its list's prefix and digits, so the
// names do not collide.

// List type 0, word list.
enum THeaderNumWord_list : std::int32_t {
  W_hn_N00 = 0,
  W_hn_Word01,
  W_hn_Freq02,
  W_hn_pc03,
  W_hn_Texts04,
  W_hn_pc05,
  W_hn_Dispersion06,
  W_hn_Lemmas07,
  W_hn_Set08,
};

// List type 1, key-word list.
enum THeaderNumKey_word_list : std::int32_t {
  K_hn_N10 = 0,
  K_hn_Keyword11,
  K_hn_Freq12,
  K_hn_pc13,
  K_hn_Texts14,
  K_hn_RCFreq15,
  K_hn_RCpc16,
  K_hn_BIC17,
  K_hn_LogL18,
  K_hn_LogR19,
  K_hn_P110,
  K_hn_Lemmas111,
  K_hn_Set112,
};

// List type 2, key-words database.
enum THeaderNumKeywords_Database : std::int32_t {
  KD_hn_N20 = 0,
  KD_hn_KW21,
  KD_hn_Texts22,
  KD_hn_pc23,
  KD_hn_OverallFreq24,
  KD_hn_NoAss25,
  KD_hn_Associates26,
  KD_hn_Set27,
};

// List type 3, detailed-consistency relations.
enum THeaderNumDetailed_Consistency_Relations_List : std::int32_t {
  DCRL_hn_N30 = 0,
  DCRL_hn_File31,
  DCRL_hn_Count32,
  DCRL_hn_File33,
  DCRL_hn_Count34,
  DCRL_hn_Joint35,
  DCRL_hn_Relation36,
  DCRL_hn_Set37,
};

// List type 4, detailed consistency.
enum THeaderNumDetailed_Consistency_List : std::int32_t {
  DCL_hn_N40 = 0,
  DCL_hn_Word41,
  DCL_hn_Total42,
  DCL_hn_Texts43,
  DCL_hn_NoofLemmas44,
  DCL_hn_Set45,
};

// List type 5, collocates.
enum THeaderNumCollocate_List : std::int32_t {
  CL_hn_N50 = 0,
  CL_hn_Word51,
  CL_hn_With52,
  CL_hn_Dice53,
  CL_hn_MI54,
  CL_hn_MI55,
  CL_hn_Z56,
  CL_hn_LogL57,
  CL_hn_T58,
  CL_hn_LogR59,
  CL_hn_Set510,
  CL_hn_Texts511,
  CL_hn_Total512,
  CL_hn_TotalLeft513,
  CL_hn_TotalRight514,
};

// List type 10, concordance.
enum THeaderNumConcordance_list : std::int32_t {
  C_hn_N100 = 0,
  C_hn_Concordance101,
  C_hn_Set102,
  C_hn_Tag103,
  C_hn_Word104,
  C_hn_Sent105,
  C_hn_SentPos106,
  C_hn_Para107,
  C_hn_ParaPos108,
  C_hn_Head109,
  C_hn_HeadPos1010,
  C_hn_Sect1011,
  C_hn_SectPos1012,
  C_hn_File1013,
  C_hn_Date1014,
  C_hn_pc1015,
};

// List type 11, key-words plot.
enum THeaderNumKeyWords_Plot_list : std::int32_t {
  KWP_hn_N110 = 0,
  KWP_hn_Keyword111,
  KWP_hn_Dispersion112,
  KWP_hn_Keyness113,
  KWP_hn_Linktokens114,
  KWP_hn_Hits115,
  KWP_hn_Plot116,
};

// List type 12, concordance plot.
enum THeaderNumConcordance_Plot_list : std::int32_t {
  CP_hn_N120 = 0,
  CP_hn_File121,
  CP_hn_Words122,
  CP_hn_Hits123,
  CP_hn_per124,
  CP_hn_Dispersion125,
  CP_hn_Plot126,
};

// List type 13, concordance clusters.
enum THeaderNumConcordance_Cluster_List : std::int32_t {
  CCL_hn_N130 = 0,
  CCL_hn_Cluster131,
  CCL_hn_Freq132,
  CCL_hn_Set133,
  CCL_hn_Length134,
  CCL_hn_Related135,
};

// List type 14, concordance patterns.
enum THeaderNumConcordance_Pattern_List : std::int32_t {
  CPL_hn_N140 = 0,
  CPL_hn_L141,
  CPL_hn_L142,
  CPL_hn_L143,
  CPL_hn_L144,
  CPL_hn_L145,
  CPL_hn_Centre146,
  CPL_hn_R147,
  CPL_hn_R148,
  CPL_hn_R149,
  CPL_hn_R1410,
  CPL_hn_R1411,
};

// List type 15, associates.
enum THeaderNumAssociate_List : std::int32_t {
  AL_hn_N150 = 0,
  AL_hn_Associate151,
  AL_hn_Strength152,
  AL_hn_Texts153,
  AL_hn_pc154,
  AL_hn_Set155,
};

// List type 17, file names.
enum THeaderNumFilename_List : std::int32_t {
  FL_hn_N170 = 0,
  FL_hn_Filename171,
};

// List type 18, links.
enum THeaderNumLink_List : std::int32_t {
  LL_hn_N180 = 0,
  LL_hn_Keyword181,
  LL_hn_Linktypes182,
  LL_hn_Hits183,
  LL_hn_LinkedKWs184,
};

// List type 19, statistics.
enum THeaderNumStatistics_List : std::int32_t {
  SL_hn_N190 = 0,
  SL_hn_textfile191,
  SL_hn_filesize192,
  SL_hn_tokensrunningwordsintext193,
  SL_hn_tokensusedforwordlist194,
  SL_hn_sumofentries195,
  SL_hn_typesdistinctwords196,
  SL_hn_typetokenratioTTR197,
  SL_hn_standardisedTTR198,
  SL_hn_STTRstddev199,
  SL_hn_STTRbasis1910,
  SL_hn_meanwordlengthincharacters1911,
  SL_hn_wordlengthstddev1912,
  SL_hn_sentences1913,
  SL_hn_meaninwords1914,
  SL_hn_stddev1915,
  SL_hn_paragraphs1916,
  SL_hn_meaninwords1917,
  SL_hn_stddev1918,
  SL_hn_headings1919,
  SL_hn_meaninwords1920,
  SL_hn_stddev1921,
  SL_hn_sections1922,
  SL_hn_meaninwords1923,
  SL_hn_stddev1924,
  SL_hn_numbersremoved1925,
  SL_hn_stoplisttokensremoved1926,
  SL_hn_stoplisttypesremoved1927,
  SL_hn_letterwords1928,
  SL_hn_letterwords1929,
  SL_hn_letterwords1930,
  SL_hn_letterwords1931,
  SL_hn_letterwords1932,
  SL_hn_letterwords1933,
  SL_hn_letterwords1934,
  SL_hn_letterwords1935,
  SL_hn_letterwords1936,
  SL_hn_letterwords1937,
  SL_hn_letterwords1938,
  SL_hn_letterwords1939,
  SL_hn_letterwords1940,
  SL_hn_letterwords1941,
  SL_hn_letterwords1942,
  SL_hn_letterwords1943,
  SL_hn_letterwords1944,
  SL_hn_letterwords1945,
  SL_hn_letterwords1946,
  SL_hn_letterwords1947,
  SL_hn_letterwords1948,
  SL_hn_letterwords1949,
  SL_hn_letterwords1950,
  SL_hn_letterwords1951,
  SL_hn_letterwords1952,
  SL_hn_letterwords1953,
  SL_hn_letterwords1954,
  SL_hn_letterwords1955,
  SL_hn_letterwords1956,
  SL_hn_letterwords1957,
  SL_hn_letterwords1958,
  SL_hn_letterwords1959,
  SL_hn_letterwords1960,
  SL_hn_letterwords1961,
  SL_hn_letterwords1962,
  SL_hn_letterwords1963,
  SL_hn_letterwords1964,
  SL_hn_letterwords1965,
  SL_hn_letterwords1966,
  SL_hn_letterwords1967,
  SL_hn_letterwords1968,
  SL_hn_letterwords1969,
  SL_hn_letterwords1970,
  SL_hn_letterwords1971,
  SL_hn_letterwords1972,
  SL_hn_letterwords1973,
  SL_hn_letterwords1974,
  SL_hn_letterwords1975,
  SL_hn_letterwords1976,
  SL_hn_letterwords1977,
};

// List type 20, time line.
enum THeaderNumTimeline_List : std::int32_t {
  TL_hn_N200 = 0,
  TL_hn_File201,
  TL_hn_Words202,
  TL_hn_Hits203,
  TL_hn_per204,
  TL_hn_Spread205,
  TL_hn_Timeline206,
};

// List type 21, Alignex list.
enum THeaderNumAlignex_List : std::int32_t {
  AL_hn_N210 = 0,
  AL_hn_Sentences211,
  AL_hn_Paragraphs212,
};

// List type 22, texts.
enum THeaderNumText_List : std::int32_t {
  TL_hn_N220 = 0,
  TL_hn_Text221,
};

// List type 24, key-words clusters.
enum THeaderNumKeyWords_Cluster_list : std::int32_t {
  KWC_hn_N240 = 0,
  KWC_hn_KWCluster241,
  KWC_hn_Freq242,
};

// List type 28, relationships (mutual information).
enum THeaderNumMutual_Information_List : std::int32_t {
  MIL_hn_N280 = 0,
  MIL_hn_Word281,
  MIL_hn_Freq282,
  MIL_hn_Word283,
  MIL_hn_Freq284,
  MIL_hn_Texts285,
  MIL_hn_Gap286,
  MIL_hn_Joint287,
  MIL_hn_MI288,
  MIL_hn_Z289,
  MIL_hn_MI2810,
  MIL_hn_LogL2811,
  MIL_hn_TScore2812,
  MIL_hn_Dice2813,
  MIL_hn_LogRatio2814,
  MIL_hn_Set2815,
};

// List type 33, character n-grams.
enum THeaderNumChargram_List : std::int32_t {
  CL_hn_N330 = 0,
  CL_hn_Chargram331,
  CL_hn_Position332,
  CL_hn_Freq333,
  CL_hn_Length334,
  CL_hn_Texts335,
  CL_hn_pc336,
  CL_hn_Contexts337,
  CL_hn_Set338,
};

// List type 6, key words as a word list: the nine word-list columns.
enum THeaderNumKeyWords_as_WordList : std::int32_t {
  KWWL_hn_N60 = 0,
  KWWL_hn_Word61,
  KWWL_hn_Freq62,
  KWWL_hn_pc63,
  KWWL_hn_Texts64,
  KWWL_hn_pc65,
  KWWL_hn_Dispersion66,
  KWWL_hn_Lemmas67,
  KWWL_hn_Set68,
};

// List type 7, key-words database as a word list: the nine word-list columns.
enum THeaderNumKWDBase_as_WordList : std::int32_t {
  KWDBWL_hn_N70 = 0,
  KWDBWL_hn_Word71,
  KWDBWL_hn_Freq72,
  KWDBWL_hn_pc73,
  KWDBWL_hn_Texts74,
  KWDBWL_hn_pc75,
  KWDBWL_hn_Dispersion76,
  KWDBWL_hn_Lemmas77,
  KWDBWL_hn_Set78,
};

// List type 8, associates as a word list: the nine word-list columns.
enum THeaderNumAssociates_as_WordList : std::int32_t {
  AWL_hn_N80 = 0,
  AWL_hn_Word81,
  AWL_hn_Freq82,
  AWL_hn_pc83,
  AWL_hn_Texts84,
  AWL_hn_pc85,
  AWL_hn_Dispersion86,
  AWL_hn_Lemmas87,
  AWL_hn_Set88,
};

// List type 9, clumps as a word list: the nine word-list columns.
enum THeaderNumClumps_as_WordList : std::int32_t {
  CWL_hn_N90 = 0,
  CWL_hn_Word91,
  CWL_hn_Freq92,
  CWL_hn_pc93,
  CWL_hn_Texts94,
  CWL_hn_pc95,
  CWL_hn_Dispersion96,
  CWL_hn_Lemmas97,
  CWL_hn_Set98,
};

// List type 23, word list index: the nine word-list columns.
enum THeaderNumWordlist_Index_List : std::int32_t {
  WIL_hn_N230 = 0,
  WIL_hn_Word231,
  WIL_hn_Freq232,
  WIL_hn_pc233,
  WIL_hn_Texts234,
  WIL_hn_pc235,
  WIL_hn_Dispersion236,
  WIL_hn_Lemmas237,
  WIL_hn_Set238,
};

}  // namespace tx

#endif  // TX_COREKIT2_HEADING_NUMBERS_H_
