// The dictionary data window's content: rows, totals, the index mode's headword count and the
// selection sums, on the sample glossary in every boot mode.
#include "dict/dictionary_report.h"

#include "support/glossary_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace quodlet::dict {
namespace {

using testing::TempDir;
using testing::U;

// A source that hands its bytes over a few at a time, or fails after them.
class TrickleSource : public core::ByteSource {
 public:
  TrickleSource(std::string bytes, size_t step, bool fail_at_end = false)
      : bytes_(std::move(bytes)), step_(step), fail_(fail_at_end) {}
  long Read(char* buffer, size_t size) override {
    if (pos_ == bytes_.size()) return fail_ ? -1 : 0;
    const size_t n = std::min({size, step_, bytes_.size() - pos_});
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }
  bool Seek(uint64_t) override { return false; }

 private:
  std::string bytes_;
  size_t step_;
  bool fail_;
  size_t pos_ = 0;
};

TEST(DictionaryReport, HeadwordLinesAreThoseBeginningWithHash) {
  struct Case {
    const char* bytes;
    uint32_t count;
  };
  const Case cases[] = {
      {"", 0},
      {"#a", 1},
      {"#a\r\n#b\r\n", 2},
      {"x\n#a\r#b\r\n  #c\r\na#b", 2},  // LF, CR and CR LF end lines; an inner "#" does not count
      {"----\r\n#\r\n\r\n#x", 2},       // the header is counted from the first line on
      {"\x82\x23#a", 0},                // "#" after a lead byte is still no line start
  };
  for (const Case& c : cases) {
    for (size_t step : {size_t{1}, size_t{2}, size_t{4096}}) {
      TrickleSource source(c.bytes, step);
      EXPECT_EQ(CountHeadwordLines(source), std::optional<uint32_t>(c.count))
          << c.bytes << " in steps of " << step;
    }
  }
  TrickleSource failing("#a\r\n#b", 2, true);
  EXPECT_EQ(CountHeadwordLines(failing), std::nullopt);
}

TEST(DictionaryReport, RowKeysHaveThreeDigitsEach) {
  EXPECT_EQ(RowKey(2, 5), u"k002005");
  EXPECT_EQ(RowKey(12, 345), u"k012345");
  EXPECT_EQ(RowKey(1000, 1), u"k1000001");  // wider numbers are written whole
}

class DictionaryReportModes : public ::testing::TestWithParam<core::BootMode> {
 protected:
  void SetUp() override {
    std::filesystem::copy(testing::SampleDir(), dir_.path(),
                          std::filesystem::copy_options::recursive);
  }
  std::unique_ptr<testing::LoadedGlossary> Load() {
    return testing::LoadGlossaryIn(dir_.folder(), GetParam());
  }
  TempDir dir_;
};

TEST_P(DictionaryReportModes, RowsTotalsAndSelectionSums) {
  auto lg = Load();
  DictionaryReport report(lg->g);
  report.CountUncountedHeadwords();
  EXPECT_TRUE(report.problems().empty());
  ASSERT_EQ(report.rows().size(), 5u);
  const ReportRow& first = report.rows()[0];
  EXPECT_EQ(first.Key, u"k001001");
  EXPECT_EQ(first.Text(ReportColumn::Name), u"net::net1.dic");
  EXPECT_EQ(first.Text(ReportColumn::Group), U("通信・ネットワーク"));
  EXPECT_EQ(first.Text(ReportColumn::NameJ), U("通信手順辞書"));
  EXPECT_EQ(first.Text(ReportColumn::Kaisetu), U("プロトコルと通信方式の用語"));
  EXPECT_EQ(first.Text(ReportColumn::Day), u"2026/11/20");
  EXPECT_EQ(first.Text(ReportColumn::DICf), dir_.folder() + u"net/net1.dic");
  EXPECT_EQ(first.Text(ReportColumn::ByteSuu), u"6743");
  std::vector<std::u16string> keys;
  std::vector<uint32_t> counts;
  for (const ReportRow& r : report.rows()) {
    keys.push_back(r.Key);
    counts.push_back(r.DicEntryCount);
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"k001001", u"k001002", u"k002001", u"k002002",
                                               u"k003001"}));
  // The index mode counts what the other modes read: every mode agrees.
  EXPECT_EQ(counts, (std::vector<uint32_t>{34, 31, 38, 27, 36}));

  const ReportTotals& t = report.totals();
  EXPECT_EQ(t.GroupCount, 3u);
  EXPECT_EQ(t.DicFileCount, 5u);
  EXPECT_EQ(t.EntryCount, 166u);
  EXPECT_EQ(t.DicBytesTotal, 28670u);
  EXPECT_EQ(report.TitleText(), U("ヴェルノ・サンプル版\r\n2026年12月版（計算機用語 抜粋）"));
  EXPECT_EQ(report.DayText(), u"2026.12.01");  // the newest DIC file's date

  struct Case {
    std::vector<int> rows;
    SelectionTotals sum;
  };
  const Case cases[] = {
      {{}, {0, 0, 0}},
      {{0, 1, 2, 3, 4}, {5, 166, 28670}},
      {{1, 4}, {2, 31 + 36, 5621 + 5505}},
      {{4, 4, 9, -1}, {1, 36, 5505}},  // twice counts once; no such row counts nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(report.Sum(c.rows), c.sum) << c.rows.size() << " rows";
  EXPECT_EQ(report.FindRow(u"k003001"), 4);
  EXPECT_EQ(report.FindRow(u"k003002"), std::nullopt);
}

TEST_P(DictionaryReportModes, AFileGoneSinceStartUpCountsNothingAndIsNamedOnce) {
  auto lg = Load();
  std::filesystem::remove(dir_.path() / "net" / "net2.dic");
  DictionaryReport report(lg->g);
  report.CountUncountedHeadwords();
  if (GetParam() != core::BootMode::kIndex) {
    // Counted while loading: nothing is read again.
    EXPECT_TRUE(report.problems().empty());
    EXPECT_EQ(report.rows()[1].DicEntryCount, 31u);
    return;
  }
  EXPECT_EQ(report.rows()[1].DicEntryCount, 0u);
  EXPECT_EQ(report.problems(), (core::Problems{{core::ProblemKind::kFileUnreadable, u"net2.dic"}}));
  report.CountUncountedHeadwords();  // asked again: still named once
  EXPECT_EQ(report.problems().size(), 1u);
  EXPECT_EQ(report.Sum(std::vector<int>{0, 1}), (SelectionTotals{2, 34, 6743 + 5621}));
}

INSTANTIATE_TEST_SUITE_P(EveryBootMode, DictionaryReportModes,
                         ::testing::Values(core::BootMode::kIndex, core::BootMode::kSearch,
                                           core::BootMode::kVxi));

}  // namespace
}  // namespace quodlet::dict
