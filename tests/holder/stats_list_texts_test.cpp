// The texts of a statistics list as a chosen-texts list.
#include "holder/stats_list_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// Every record gets the same Julian date, so the conversion to day count can be checked against a
// known value.
TOne_text_stats_rec Text(std::u16string full_name, std::int32_t tokens, std::int32_t size) {
  TOne_text_stats_rec rec;
  rec.filename = std::move(full_name);
  rec.tokens = tokens;
  rec.textsize = size;
  rec.text_date = 2451545.0;  // 2000-01-01 12:00
  return rec;
}

TEST(StatsListTextsTest, TextsBecomeAChosenTextsList) {
  // Settings and process control are reset first, so state left by other tests does not reach the
  // details.
  ResetSettingsToDefaults();
  ResetProcessControl();
  TTXStatsList list;
  list.AddTextStats(Text(u"/data/one/a.txt", 11, 4000));
  list.AddTextStats(Text(u"/data/two/b.txt", 7, -5));

  // One file entry is made for each text record, in the order the records were added; index 1 is
  // the second text added.
  const std::unique_ptr<TTXFileDetails> details = BuildTXFileDetails(list);
  ASSERT_EQ(details->GetFileCount(), 2);
  EXPECT_EQ(details->FullFilename(0), u"/data/one/a.txt");
  EXPECT_EQ(details->FullFilename(1), u"/data/two/b.txt");
  EXPECT_EQ(details->File(0).size, 4000);
  EXPECT_EQ(details->File(0).words, 11);
  EXPECT_EQ(details->File(0).julian_date, 2451545.0);
  EXPECT_EQ(details->File(0).date_time, 36526.5);  // days since 1899-12-30
  // The second text's size of -5 is turned into 0, while its token count of 7 is kept as words.
  EXPECT_EQ(details->File(1).size, 0);             // a negative size is not kept
  EXPECT_EQ(details->File(1).words, 7);
}

}  // namespace
}  // namespace tx
