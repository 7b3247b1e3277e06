/*
 * Turns each row of a statistics list into a chosen-file record, in row order, and adds it with
 * its folder to a new details list of the running tool.
 */
#include "holder/stats_list_texts.h"

#include <algorithm>
#include <utility>

#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// Days from the Julian day number to the day count from 1899-12-30.
constexpr double kJulianDayOf18991230 = 2415018.5;

}  // namespace

std::unique_ptr<TTXFileDetails> BuildTXFileDetails(const TTXStatsList& stats) {
  auto details = std::make_unique<TTXFileDetails>(false, CurrentTool());
  for (std::int32_t row = 0; row < stats.Count(); ++row) {
    const TOne_text_stats_rec& rec = stats.StatsEntry(row).fdata;
    TChosenFileRec d;
    d.folder_index = -1;
    d.filename = rec.filename;
    // A negative text size is stored as 0.
    d.size = std::max(rec.textsize, 0);
    d.words = rec.tokens;
    d.julian_date = rec.text_date;
    // A zero Julian date stays zero; otherwise, for example, 2415019.5 becomes 1.0, one day after
    // the base date.
    d.date_time = rec.text_date != 0 ? rec.text_date - kJulianDayOf18991230 : 0;
    details->AddedAFile(std::move(d), stats.FolderOf(rec.folder_index));
  }
  return details;
}

}  // namespace tx
