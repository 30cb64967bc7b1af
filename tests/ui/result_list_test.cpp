#include "ui/result_list.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::ui {
namespace {

using testing::U;
using testing::Us;

std::vector<std::u16string> Shown(std::vector<const char*> hits) {
  ResultList list;
  for (const char* h : hits)
    list.Add(U(h));
  list.Sort();
  list.DoubleItemDelete();
  return list.items();
}

TEST(ResultList, KeepsItemsInListOrder) {
  ResultList list;
  for (const char* h : {"b :x", "ＡＴＭ :y", "atm :z", "あ :x", "ア :y", "A :x", "b :x"})
    list.Add(U(h));
  list.Sort();
  // Case, width and kana type are ignored before the code units decide.
  EXPECT_EQ(list.items(), Us({"A :x", "ＡＴＭ :y", "atm :z", "b :x", "b :x", "あ :x", "ア :y"}));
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
  ResultList list;
  for (int i = 0; i < 3001; ++i)
    list.Add(U("w" + std::to_string(i) + " :g"));
  list.DoubleItemDelete();
  for (const auto& item : list.items())
    ASSERT_NE(item.find(u" :g"), std::u16string::npos);
  ResultList fewer;
  for (int i = 0; i < 3000; ++i)
    fewer.Add(U("w" + std::to_string(i) + " :g"));
  fewer.DoubleItemDelete();
  EXPECT_EQ(fewer.items()[0].find(u" :"), std::u16string::npos);
}

}  // namespace
}  // namespace quodlet::ui
