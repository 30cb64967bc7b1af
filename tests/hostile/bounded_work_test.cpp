// Files of ordinary size crafted so that naive work grows with the square of their size: the
// work stays in proportion to the input. Counters show it where the code can count; elsewhere the
// input is large enough that quadratic work runs into this executable's timeout.
#include "core/file_system.h"
#include "dict/sorting.h"
#include "present/entry_presenter.h"
#include "support/glossary_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace quodlet {
namespace {

using testing::TempDir;
using testing::U;

// The order that makes a sort pivoting on the middle element split off one element per level:
// each range's middle holds the smallest value of the range.
std::vector<uint32_t> MiddleIsSmallestOrder(uint32_t n) {
  std::vector<uint32_t> slots(n);  // original positions in the order the sort sees them
  for (uint32_t i = 0; i < n; ++i)
    slots[i] = i;
  std::vector<uint32_t> value(n);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t lo = k + 1, hi = n;  // the range left, 1-based
    const uint32_t mid = (lo + hi) / 2 - 1;
    value[slots[mid]] = k;
    // The partition puts the pivot first and keeps the others in their order.
    std::rotate(slots.begin() + k, slots.begin() + mid, slots.begin() + mid + 1);
  }
  return value;
}

TEST(BoundedWork, CraftedOrderSortsInNLogNComparisons) {
  for (uint32_t n : {1000u, 20000u}) {
    const std::vector<uint32_t> value = MiddleIsSmallestOrder(n);
    std::vector<uint32_t> items(n);
    for (uint32_t i = 0; i < n; ++i)
      items[i] = i;
    long long comparisons = 0;
    dict::StableQuickSortBy(items, [&](uint32_t a, uint32_t b) {
      ++comparisons;
      return value[a] < value[b] ? -1 : (value[a] > value[b] ? 1 : 0);
    });
    for (uint32_t i = 1; i < n; ++i)
      ASSERT_LT(value[items[i - 1]], value[items[i]]);
    EXPECT_LT(comparisons, 40.0 * n * std::log2(n)) << n;
  }
}

TEST(BoundedWork, EachFolderIsListedOnceForManyMissingNames) {
  TempDir dir;
  for (int i = 0; i < 50; ++i)
    dir.WriteBytes("present" + std::to_string(i) + ".dic", "");
  core::FileFinder finder;
  for (int i = 0; i < 200; ++i)
    EXPECT_FALSE(finder.Find(dir.folder(), U("missing" + std::to_string(i) + ".dic")));
  EXPECT_TRUE(finder.Find(dir.folder(), U("PRESENT7.DIC")));
  EXPECT_EQ(finder.listings_read(), 1);
}

// Loads that go through crafted files of a few megabytes.
TEST(BoundedWork, CraftedGlossaryFilesLoadInProportionToTheirSize) {
  struct Case {
    const char* what;
    std::string dir_lst;
    std::string dic;
  };
  constexpr int kNodes = 300000;
  std::string orphans, parents_after, dic = testing::kDicHeader;
  // Parents that are missing, and parents listed after their children: both used to be found by
  // scanning the whole list backwards from each node.
  for (int i = 0; i < kNodes; ++i)
    orphans += "/none" + std::to_string(i) + "/child\tx\r\n";
  for (int i = kNodes; i > 0; --i)
    parents_after += "/p" + std::to_string(i % 1000) + "/c" + std::to_string(i) + "\tx\r\n";
  for (int i = 0; i < 1000; ++i)
    parents_after += "/p" + std::to_string(i) + "\tx\r\n";
  dic += "#x\r\n";
  const Case cases[] = {
      {"orphans", orphans, dic},
      {"parents after their children", parents_after, dic},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
    dir.WriteSjis("g.inf", "#\r\ng.dic\tD\r\n");
    dir.WriteBytes("g.dic", c.dic);
    dir.WriteBytes("dir.lst", c.dir_lst);
    auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
    EXPECT_GT(lg->g.NodeCount(), 1000u) << c.what;
  }
}

// An entry whose reading and word information run over a great many lines.
TEST(BoundedWork, LongLeadOpensInProportionToItsLines) {
  TempDir dir;
  std::string dic = std::string(testing::kDicHeader) + "#長い\r\n        [よみ] 情報\r\n";
  for (int i = 0; i < 300000; ++i)
    dic += "         続き\r\n";
  dic += "        ・本文。\r\n";
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  dir.WriteSjis("g.inf", "#\r\ng.dic\tD\r\n");
  dir.WriteSjis("g.dic", dic);
  auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  settings::Settings settings;
  settings::RunState run;
  settings::SetDefaultSettings(settings, run, u"/");
  present::EntryPresenter presenter(lg->g, settings, run);
  ASSERT_NE(presenter.ShowEntry(U("・長い"), present::EntryKind::kResult), 0u);
  EXPECT_EQ(presenter.display().DispYomi, U("よみ"));
  EXPECT_GT(presenter.display().DispSub.size(), 300000u);
  EXPECT_EQ(presenter.display().DispBody, U("・本文。\r\n"));
}

}  // namespace
}  // namespace quodlet
