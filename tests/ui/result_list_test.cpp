#include "ui/result_list.h"

#include "core/text_fold.h"
#include "support/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quodlet::ui {
namespace {

using testing::U;
using testing::Us;

std::vector<std::u16string> Shown(std::vector<const char*> hits) {
  ResultList list;
  std::vector<std::u16string> batch;
  for (const char* h : hits)
    batch.push_back(U(h));
  list.AddSorted(std::move(batch));
  list.DoubleItemDelete();
  return list.items();
}

TEST(ResultList, KeepsItemsInListOrder) {
  ResultList list;
  list.AddSorted(Us({"b :x", "ＡＴＭ :y", "atm :z", "あ :x", "ア :y", "A :x", "b :x"}));
  // Case, width and kana type are ignored before the code units decide.
  EXPECT_EQ(list.items(), Us({"A :x", "ＡＴＭ :y", "atm :z", "b :x", "b :x", "あ :x", "ア :y"}));
}

// Hits arrive in batches while a search runs; the list is always in its order, and the end
// result is the same however the hits were split.
TEST(ResultList, BatchesMergeAsOneSortedList) {
  const std::vector<std::u16string> hits = Us(
      {"b :x", "ＡＴＭ :y", "atm :z", "あ :x", "ア :y", "A :x", "b :x", "A :x", "Ｂ :w", "a :v"});
  ResultList whole;
  whole.AddSorted(hits);
  for (size_t split = 1; split < hits.size(); ++split) {
    ResultList list;
    list.AddSorted({hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(split)});
    EXPECT_TRUE(std::is_sorted(list.items().begin(), list.items().end(),
                               [](const std::u16string& a, const std::u16string& b) {
                                 return core::ListOrderLess(a, b);
                               }));
    list.AddSorted({hits.begin() + static_cast<std::ptrdiff_t>(split), hits.end()});
    EXPECT_EQ(list.items(), whole.items()) << split;
  }
}

// Texts that agree in their first few characters, end early or hold U+0000 sort as a plain
// comparison of the whole folded texts (then the code units) sorts them.
TEST(ResultList, OrderAgreesWithTheWholeTextComparison) {
  const std::u16string alphabet(u"aAａb\0あア", 7);
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::vector<std::u16string> items;
  for (int i = 0; i < 2000; ++i) {
    std::u16string item;
    for (uint32_t k = next(8); k > 0; --k)
      item.push_back(alphabet[next(static_cast<uint32_t>(alphabet.size()))]);
    items.push_back(item);
  }
  std::vector<std::u16string> expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::u16string& a, const std::u16string& b) {
                     const int c = core::FoldText(a).compare(core::FoldText(b));
                     return c != 0 ? c < 0 : a < b;
                   });
  ResultList list;
  list.AddSorted(items);
  EXPECT_EQ(list.items(), expected);
}

TEST(ResultList, DoubleItemDelete) {
  EXPECT_EQ(Shown({"ATM :通信", "ISDN :通信", "ATM :電話"}),
            Us({"ATM :通信", "ATM :電話", "ISDN"}));
  EXPECT_EQ(Shown({"TCP (protocol) :net"}), Us({"TCP (protocol)"}));
  EXPECT_EQ(Shown({"TCP (protocol) :net", "TCP (company) :net", "UDP :net"}),
            Us({"TCP (company) :net", "TCP (protocol) :net", "UDP"}));
  EXPECT_EQ(Shown({"atm :a", "ATM :b"}), Us({"atm", "ATM"}));  // keys compare ordinally
  EXPECT_TRUE(Shown({}).empty());
}

TEST(ResultList, MoreThanThreeThousandItemsKeepTheirGroups) {
  auto items = [](int n) {
    std::vector<std::u16string> out;
    for (int i = 0; i < n; ++i)
      out.push_back(U("w" + std::to_string(i) + " :g"));
    return out;
  };
  ResultList list;
  list.AddSorted(items(3001));
  list.DoubleItemDelete();
  for (const auto& item : list.items())
    ASSERT_NE(item.find(u" :g"), std::u16string::npos);
  ResultList fewer;
  fewer.AddSorted(items(3000));
  fewer.DoubleItemDelete();
  EXPECT_EQ(fewer.items()[0].find(u" :"), std::u16string::npos);
}

}  // namespace
}  // namespace quodlet::ui
