#include "texts/tx_file_details.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// Large enough for millions of texts; a bigger file is not a chosen-texts
// list and is not read into memory.
constexpr std::uint64_t kMaxChosenTextsFileBytes = 1ull << 30;

// Reads between min_digits and max_digits decimal digits at pos.
bool ReadNumber(std::u16string_view text, std::size_t& pos, std::size_t min_digits,
                std::size_t max_digits, int& value) {
  std::size_t digits = 0;
  value = 0;
  while (pos < text.size() && digits < max_digits && text[pos] >= u'0' && text[pos] <= u'9') {
    value = value * 10 + (text[pos] - u'0');
    ++pos;
    ++digits;
  }
  return digits >= min_digits;
}

bool Expect(std::u16string_view text, std::size_t& pos, char16_t c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil).
long long DaysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<long long>(era) * 146097 + doe - 719468;
}

// A date as a user writes it in a list: "YYYY-MM-DD" or "DD/MM/YYYY",
// optionally followed by a space (or 'T') and "HH:MM" or "HH:MM:SS". Gives
// days since 1899-12-30 with the time as the fraction.
std::optional<double> ParseListDate(std::u16string_view text) {
  std::size_t pos = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  int first = 0;
  if (!ReadNumber(text, pos, 1, 4, first)) return std::nullopt;
  if (pos == 4 && Expect(text, pos, u'-')) {
    year = first;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, u'-') ||
        !ReadNumber(text, pos, 1, 2, day))
      return std::nullopt;
  } else if (pos <= 2 && Expect(text, pos, u'/')) {
    day = first;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, u'/') ||
        !ReadNumber(text, pos, 4, 4, year))
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (pos < text.size()) {
    if (text[pos] != u' ' && text[pos] != u'T') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, u':') ||
        !ReadNumber(text, pos, 2, 2, minute))
      return std::nullopt;
    if (pos < text.size() && (!Expect(text, pos, u':') || !ReadNumber(text, pos, 2, 2, second)))
      return std::nullopt;
    if (pos != text.size()) return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  constexpr long long kDays1899To1970 = 25569;
  const double seconds = hour * 3600.0 + minute * 60.0 + second;
  return static_cast<double>(DaysFromCivil(year, month, day) + kDays1899To1970) + seconds / 86400.0;
}

// The existing file a list names: as written, or relative to the list's
// own folder.
std::optional<std::u16string> ExistingListedFile(std::u16string_view part,
                                                 std::u16string_view list_folder) {
  if (part.empty()) return std::nullopt;
  if (FileExists(part)) return std::u16string(part);
  if (part.front() != kPathDelimiter && !list_folder.empty()) {
    std::u16string beside_list = std::u16string(list_folder) + std::u16string(part);
    if (FileExists(beside_list)) return beside_list;
  }
  return std::nullopt;
}

}  // namespace

TTXFileDetails::TTXFileDetails(bool restrict_to_3_letter_extensions, int tool,
                               ChosenErrorEvent on_error)
    : TSharedChosenFilesClass(restrict_to_3_letter_extensions, std::move(on_error), tool) {}

TVLFileReadMode TTXFileDetails::ReadChosenFromFile(std::u16string_view a_filename) {
  ClearThem();
  if (EqualIgnoringCase(ExtractFileExt(a_filename), u".txt"))
    return ReadChosenFromPlainTextFile(a_filename);
  if (!FileExists(a_filename)) return TVLFileReadMode::tvl_failed;
  const std::optional<std::vector<std::uint8_t>> bytes =
      ReadWholeFile(a_filename, kMaxChosenTextsFileBytes);
  if (!bytes) return TVLFileReadMode::tvl_failed;
  ByteReader in(*bytes);
  return ReadFromStream(in) ? TVLFileReadMode::tvl_TX_Format : TVLFileReadMode::tvl_failed;
}

TVLFileReadMode TTXFileDetails::ReadChosenFromPlainTextFile(std::u16string_view a_filename) {
  const std::optional<std::u16string> text = ReadTextFile(a_filename);
  if (!text) return TVLFileReadMode::tvl_failed;
  const std::u16string list_folder = ExtractFilePath(a_filename);
  long long loaded = 0;
  for (const std::u16string& raw_line : SplitLines(*text)) {
    const std::u16string_view line = Trimmed(raw_line);
    if (line.empty()) continue;
    std::optional<std::u16string> file;
    std::optional<double> date;
    std::size_t start = 0;
    while (start <= line.size()) {
      std::size_t tab = line.find(u'\t', start);
      if (tab == std::u16string_view::npos) tab = line.size();
      const std::u16string_view part = Trimmed(line.substr(start, tab - start));
      bool names_the_file = false;
      if (!file) {
        file = ExistingListedFile(part, list_folder);
        names_the_file = file.has_value();
      }
      if (!names_the_file && !date) date = ParseListDate(part);
      start = tab + 1;
    }
    if (!file) {
      // The line names no text that exists: say so rather than drop it.
      NoteNotChosen(std::u16string(Trimmed(line.substr(0, line.find(u'\t')))),
                    TNotReadReason::kMissing);
      continue;
    }
    const std::optional<std::int64_t> size = FileSize(*file);
    TChosenFileRec d;
    d.folder_index = -1;
    d.zip_entry = 0;
    d.date_time = FileDateTime(*file).value_or(0.0);
    d.julian_date = (date ? *date : d.date_time) + kJulianDayOfDateZero;
    d.size = size.value_or(0);
    d.words = -1;
    d.filename = ExtractFileName(*file);
    if (AddIfNotInAlready(std::move(d), ExcludeTrailingDelimiter(ExtractFilePath(*file)))) ++loaded;
  }
  fNotes.push_back(ToU16(loaded) + u" texts loaded from " + std::u16string(a_filename));
  return GetFileCount() > 0 ? TVLFileReadMode::tvl_txt : TVLFileReadMode::tvl_failed;
}

bool TTXFileDetails::SaveAllChosenToFile(std::u16string_view a_filename) const {
  ByteWriter out;
  return SaveToStream(out) && WriteFileAtomically(a_filename, out.Bytes());
}

bool TTXFileDetails::WriteAllChosenToFileAsPlainText(std::u16string_view a_filename) const {
  std::u16string text;
  for (std::int32_t i = 0; i < GetFileCount(); ++i) {
    text += FullFilename(i);
    text += u"\r\n";
  }
  return WriteUtf16TextFile(a_filename, text);
}

std::u16string TTXFileDetails::TempFilename() const {
  return PrivateTempFolder() + ToolName(Tool()) + u".chosen_texts";
}

bool TTXFileDetails::SavedToTempFile() const {
  try {
    const std::u16string name = TempFilename();
    const bool saved = SaveAllChosenToFile(name);
    if (saved && LoggingOn()) Log(ToUtf8(name) + " saved YES");
    return saved;
  } catch (const std::exception& e) {
    Log(std::string("saving the chosen texts to the temporary file failed: ") + e.what());
    return false;
  }
}

bool TTXFileDetails::LoadedChosenFromTempFile() {
  try {
    return ReadChosenFromFile(TempFilename()) == TVLFileReadMode::tvl_TX_Format;
  } catch (const std::exception& e) {
    Log(std::string("reading the chosen texts from the temporary file failed: ") + e.what());
    return false;
  }
}

}  // namespace tx
