/*
 * Builds the dictionary list's rows once from the glossary and answers queries on them: column
 * keys and captions, the title and date labels, selection totals and look-up by row key. The
 * report holds a reference to the glossary, which must outlive it, and CountUncountedHeadwords
 * goes back to it to find each row's DIC file. Headwords are counted by scanning raw bytes, chunk
 * by chunk, for "#" at the start of a line.
 */
#include "dict/dictionary_report.h"

#include "core/file_system.h"
#include "core/helpers.h"

#include <algorithm>
#include <cstring>

namespace quodlet::dict {
namespace {

struct ColumnNames {
  std::u16string_view key;
  std::u16string_view caption;
};
// Indexed by ReportColumn, so the entries must stay in the enum's order.
constexpr ColumnNames kColumns[kReportColumnCount] = {
    {u"Name", u"Title"},        {u"Group", u"辞書グループ"}, {u"NameJ", u"辞書名"},
    {u"Kaisetu", u"解説"},      {u"Day", u"日付"},           {u"Ban", u"版"},
    {u"DICf", u"収録フォルダ"}, {u"ByteSuu", u"バイト数"},
};

std::u16string Pad3(uint32_t n) {
  std::u16string digits = core::ToText(n);
  // Numbers of four or more digits are kept whole, so 1234 stays "1234" and the row key grows past
  // seven characters.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), u'0');
  return digits;
}

}  // namespace

std::u16string_view ReportColumnKey(ReportColumn column) {
  return kColumns[static_cast<int>(column)].key;
}

std::u16string_view ReportColumnCaption(ReportColumn column) {
  return kColumns[static_cast<int>(column)].caption;
}

std::u16string RowKey(uint32_t group, uint32_t dic) {
  return u"k" + Pad3(group) + Pad3(dic);
}

DictionaryReport::DictionaryReport(const Glossary& g) : g_(g) {
  // The totals come from the glossary's own counts, not from the rows, so filling in rows later
  // does not change them.
  totals_ = {g.GroupCount(), g.DicFileCount, g.EntryCount(), g.DicBytesTotal};
  for (uint32_t gno = 1; gno <= g.GroupCount(); ++gno) {
    const DictGroup& group = g.Group(gno);
    for (uint32_t dno = 1; dno <= group.Dicts.size(); ++dno) {
      const DictFile& d = group.Dicts[dno - 1];
      ReportRow row;
      row.Key = RowKey(gno, dno);
      row.GroupNo = gno;
      row.DicNo = dno;
      row.Day = d.Day;
      row.ByteSuu = d.ByteSuu;
      row.DicEntryCount = d.DicEntryCount;
      // The Name column joins the group's folder and the DIC file name with "::"; the DICf column
      // shows the resolved path.
      row.Columns = {group.Folder + u"::" + d.DICf,
                     group.GroupName,
                     d.NameJ,
                     d.Kaisetu,
                     d.Day.IsZero() ? std::u16string() : core::FormatDate(d.Day),
                     d.Ban,
                     d.DicPath,
                     core::ToText(static_cast<long long>(d.ByteSuu))};
      rows_.push_back(std::move(row));
    }
  }
}

void DictionaryReport::CountUncountedHeadwords() {
  for (ReportRow& row : rows_) {
    // Zero means not yet counted, so a file that truly has no headwords is read again on every
    // call.
    if (row.DicEntryCount != 0) continue;
    const DictFile& d = g_.Group(row.GroupNo).Dicts[row.DicNo - 1];
    std::optional<uint32_t> count;
    // An empty path opens nothing and is handled like a file that cannot be read.
    if (std::unique_ptr<core::FileByteSource> file =
            d.DicPath.empty() ? nullptr
                              : core::FileByteSource::Open(core::ToNativePath(d.DicPath))) {
      count = CountHeadwordLines(*file);
    }
    if (count) {
      row.DicEntryCount = *count;
    } else {
      const core::Problem p{core::ProblemKind::kFileUnreadable, d.DICf};
      // Duplicates are matched by kind and file name, so a name shared by two groups is listed
      // once.
      if (std::find(problems_.begin(), problems_.end(), p) == problems_.end())
        problems_.push_back(p);
    }
  }
}

std::u16string DictionaryReport::TitleText() const {
  return g_.GlossaryName + u"\r\n" + g_.GlossaryEdition;
}

std::u16string DictionaryReport::DayText() const {
  // Year, month and day: the dates of DIC files carry no time of day, so hour and minute in
  // their place would read "2026.00.00" for every glossary; no date at all shows nothing.
  if (g_.NewestDay.IsZero()) return {};
  std::u16string text = core::FormatDate(g_.NewestDay);  // "2026/10/15"
  std::replace(text.begin(), text.end(), u'/', u'.');
  return text;
}

SelectionTotals DictionaryReport::Sum(std::span<const int> rows) const {
  std::vector<bool> taken(rows_.size());
  SelectionTotals sum;
  for (int r : rows) {
    // Positions outside the rows, negative ones included, are skipped; with three rows and the
    // positions {0, 0, 5}, only row 0 counts, and only once.
    if (r < 0 || r >= static_cast<int>(rows_.size()) || taken[r]) continue;
    taken[r] = true;
    ++sum.DicFileCount;
    sum.EntryCount += rows_[r].DicEntryCount;
    sum.DicBytesTotal += rows_[r].ByteSuu;
  }
  return sum;
}

std::optional<int> DictionaryReport::FindRow(std::u16string_view key) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Key == key) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<uint32_t> CountHeadwordLines(core::ByteSource& source) {
  // Reads in 64 KiB chunks; a "#" at a chunk's first byte is judged by the last byte of the chunk
  // before it.
  std::vector<char> buffer(1 << 16);
  uint32_t count = 0;
  char before_chunk = '\n';  // the first line begins with the file
  for (;;) {
    const long n = source.Read(buffer.data(), buffer.size());
    // A failed read discards the count made so far.
    if (n < 0) return std::nullopt;
    if (n == 0) return count;
    const char* begin = buffer.data();
    const char* end = begin + n;
    // A line begins after CR, after LF and after CR LF alike.
    for (const char* p = begin;
         (p = static_cast<const char*>(std::memchr(p, '#', static_cast<size_t>(end - p)))); ++p) {
      const char before = p == begin ? before_chunk : p[-1];
      if (before == '\r' || before == '\n') ++count;
    }
    // n is at least 1 here, so end[-1] lies inside the buffer.
    before_chunk = end[-1];
  }
}

}  // namespace quodlet::dict
