// What the dictionary data window lists: one row per DIC file with its group, names, date,
// edition, path and size, the glossary's totals, and the totals of a selection of rows.
//
// In the index boot mode the loader does not count a DIC file's headwords; the report counts
// them once, from the lines that begin with "#", so the selection totals have them.
#pragma once

#include "core/byte_source.h"
#include "core/problem.h"
#include "dict/tables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quodlet::dict {

// The list's columns, in order; their keys are what the command line's JSON uses.
enum class ReportColumn { Name, Group, NameJ, Kaisetu, Day, Ban, DICf, ByteSuu };
inline constexpr int kReportColumnCount = 8;
std::u16string_view ReportColumnKey(ReportColumn column);
std::u16string_view ReportColumnCaption(ReportColumn column);

struct ReportRow {
  std::u16string Key;  // "k002005": group 2, DIC file 5
  std::array<std::u16string, kReportColumnCount> Columns;
  uint32_t GroupNo = 0;
  uint32_t DicNo = 0;
  core::DateTime Day;
  uint64_t ByteSuu = 0;
  uint32_t DicEntryCount = 0;

  const std::u16string& Text(ReportColumn c) const { return Columns[static_cast<int>(c)]; }
};

// "k" and the group and DIC file numbers in three digits each: (2, 5) => "k002005".
std::u16string RowKey(uint32_t group, uint32_t dic);

struct ReportTotals {
  uint64_t GroupCount = 0;
  uint64_t DicFileCount = 0;
  uint64_t EntryCount = 0;
  uint64_t DicBytesTotal = 0;
};

struct SelectionTotals {
  uint64_t DicFileCount = 0;
  uint64_t EntryCount = 0;
  uint64_t DicBytesTotal = 0;
  bool operator==(const SelectionTotals&) const = default;
};

class DictionaryReport {
 public:
  // The rows in group and file order; headwords as the loader counted them.
  explicit DictionaryReport(const Glossary& g);

  // Counts the headwords of every DIC file the loader did not count. A file that cannot be
  // read counts 0 and is reported once.
  void CountUncountedHeadwords();

  const std::vector<ReportRow>& rows() const { return rows_; }
  const ReportTotals& totals() const { return totals_; }
  const core::Problems& problems() const { return problems_; }
  // The title label: the glossary's name, CR LF, its edition.
  std::u16string TitleText() const;
  // The newest DIC file date as "2026.10.15"; empty when no file has a date.
  std::u16string DayText() const;

  // Sums of the rows at these positions (0-based; each counted once, others ignored).
  SelectionTotals Sum(std::span<const int> rows) const;
  // The row with this key, or nothing.
  std::optional<int> FindRow(std::u16string_view key) const;

 private:
  const Glossary& g_;
  std::vector<ReportRow> rows_;
  ReportTotals totals_;
  core::Problems problems_;
};

// The number of lines that begin with "#", from the first line on; nothing when the source
// fails. "#" is never the second byte of a Shift-JIS character, so the bytes are counted as
// they are.
std::optional<uint32_t> CountHeadwordLines(core::ByteSource& source);

}  // namespace quodlet::dict
