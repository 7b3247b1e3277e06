#include "computed_columns.h"

#include <algorithm>
#include <cstdio>

#include "cli_common.h"
#include "host_text.h"
#include "tx7api.h"

namespace tx {

namespace {

std::string FormulaText(std::int32_t tool, std::int32_t n, std::int32_t what) {
  const std::int32_t length = TX7GetComputedColumnText(tool, n, what, nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetComputedColumnText(tool, n, what, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

std::string Cell(std::int32_t tool, std::int32_t n, std::int32_t index, bool by_frequency,
                 TRowFormat format) {
  double value = 0;
  if (TX7GetComputedValue(tool, n, index, by_frequency ? 1 : 0, &value) == 0)
    return format == TRowFormat::kJson ? "null" : "";
  // A cell is a single-precision number, good for about 7 digits: so many
  // are shown (a running total of 1014613 stays whole).
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return buffer;
}

}  // namespace

std::optional<TComputedColumnSpec> ParseComputedColumnSpec(std::string_view text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) return std::nullopt;
  return TComputedColumnSpec{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

bool AddComputedColumns(std::int32_t tool, const std::vector<TComputedColumnSpec>& specs) {
  for (const TComputedColumnSpec& spec : specs) {
    const std::u16string name = Wide(spec.name);
    const std::u16string formula = Wide(spec.formula);
    if (TX7AddComputedColumn(tool, name.c_str(), formula.c_str()) < 0) {
      std::string reason = LastLibraryError();
      for (char& c : reason)
        if (c == '\n') c = ' ';
      Fail("show: --column " + spec.name + ": " + reason);
      return false;
    }
  }
  return true;
}

TExtraColumns ComputedColumnCells(std::int32_t tool, const std::vector<std::int32_t>& indexes,
                                  bool by_frequency, TRowFormat format) {
  TExtraColumns extra;
  const std::int32_t count = TX7GetComputedColumnCount(tool);
  for (std::int32_t n = 0; n < count; ++n) {
    std::string name = FormulaText(tool, n, 0);
    extra.names.push_back(name.empty() ? "formula_" + std::to_string(n + 1) : name);
  }
  extra.cells.reserve(indexes.size());
  for (const std::int32_t index : indexes) {
    std::vector<std::string> row;
    for (std::int32_t n = 0; n < count; ++n)
      row.push_back(Cell(tool, n, index, by_frequency, format));
    extra.cells.push_back(std::move(row));
  }
  return extra;
}

void ReportFormulaProblems(std::int32_t tool) {
  const std::int32_t length = TX7GetFormulaProblems(tool, nullptr, 0);
  if (length <= 0) return;
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetFormulaProblems(tool, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  std::string lines = Narrow(text);
  std::size_t start = 0;
  while (start < lines.size()) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    std::fprintf(stderr, "tx7: warning: %s\n", lines.substr(start, end - start).c_str());
    start = end + 1;
  }
}

}  // namespace tx
