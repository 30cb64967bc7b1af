/*
 * Tests for headword text rules, sorting and lookups on small Glossary objects built in memory.
 * WithTitles adds titles through the blank rule, numbering entries from 1 in the order given, then
 * sorts them and resets the directory tree; its three groups have the folders net, 電話 and other.
 * The sort is checked against std::stable_sort, with a CountingProgress recording what it reports.
 * FindDirNode is tested on a node list built by hand.
 */
#include "dict/tables.h"

#include "dict/lookup.h"
#include "dict/sorting.h"
#include "support/glossary_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace quodlet::dict {
namespace {

using testing::U;

TEST(Headword, BlankRuleAndKey) {
  struct Case {
    const char* text;
    const char* title;
    const char* key;
  };
  const Case cases[] = {
      {"ABC (xyz)", "ABC (xyz)", "ABC"},
      {"ABC DEF", "ABC　DEF", "ABC　DEF"},
      {"A B (C)", "A　B (C)", "A　B"},
      {"TCP (protocol)", "TCP (protocol)", "TCP"},
      {"Web server", "Web　server", "Web　server"},
      {"A B C", "A　B C", "A　B"},
      {"trailing ", "trailing　", "trailing　"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::u16string title = ApplyHeadwordBlankRule(U(c.text));
    EXPECT_EQ(title, U(c.title)) << c.text;
    EXPECT_EQ(HeadwordKey(title), U(c.key)) << c.text;
  }
}

// Keeps only each report's value and maximum, for the sort tests to inspect.
class CountingProgress : public core::LoadProgress {
 public:
  void SetPhase(core::LoadPhase) override {}
  void ReportProgress(long long value, long long maximum, long long, long long) override {
    calls.push_back({value, maximum});
  }
  void SetGlossaryTitle(const std::u16string&) override {}
  void ShowIndexLabel(bool) override {}
  std::vector<std::pair<long long, long long>> calls;
};

TEST(StableQuickSort, SameOrderAsAStableSortAndEqualKeysKeepTheirOrder) {
  std::mt19937 rng(42);
  const std::u16string alphabet = u"ab" + U("あア漢");
  // 5000 keys of zero to two characters drawn from five, so there are many equal keys to test
  // stability on.
  std::vector<std::u16string> keys(5000);
  for (auto& k : keys) {
    int len = static_cast<int>(rng() % 3);
    for (int i = 0; i < len; ++i)
      k.push_back(alphabet[rng() % alphabet.size()]);
  }
  std::vector<uint32_t> items(keys.size());
  for (uint32_t i = 0; i < items.size(); ++i)
    items[i] = i;
  std::vector<uint32_t> expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  CountingProgress progress;
  SortProgress sp{&progress, 5, 16, 1, 1, 0};
  StableQuickSort(
      items, [&](uint32_t i) { return std::u16string_view(keys[i]); }, sp);
  // Items are the original indices, so equality with the stable_sort result also checks that equal
  // keys kept their order.
  EXPECT_EQ(items, expected);
  // Calls at depth five are counted up to at most 16 (two branches per level).
  ASSERT_FALSE(progress.calls.empty());
  EXPECT_LE(progress.calls.back().first, 16);
  for (auto [value, maximum] : progress.calls)
    EXPECT_EQ(maximum, 16);
}

TEST(StableQuickSort, TwoElementRangesReportWhileThereAreEntries) {
  std::vector<std::u16string> keys = {u"b", u"a"};
  std::vector<uint32_t> items = {0, 1};
  CountingProgress progress;
  StableQuickSort(
      items, [&](uint32_t i) { return std::u16string_view(keys[i]); },
      SortProgress{&progress, 0, 0, 1, 1, 7});
  EXPECT_EQ(items, (std::vector<uint32_t>{1, 0}));
  // Sorting the pair gives a single report, with value 2 and maximum 7.
  EXPECT_EQ(progress.calls, (std::vector<std::pair<long long, long long>>{{2, 7}}));
}

Glossary WithTitles(std::vector<std::pair<const char*, uint16_t>> titles) {
  Glossary g;
  g.Groups.resize(3);
  g.Groups[0].Folder = u"net";
  g.Groups[1].Folder = U("電話");
  g.Groups[2].Folder = u"other";
  for (auto [t, group] : titles)
    g.AddEntry(ApplyHeadwordBlankRule(U(t)), group);
  core::NullProgress p;
  SortEntries(g, p);
  g.ResetDirTree();
  return g;
}

TEST(MergeSortedLists, TiesTakeTheFirstListFirst) {
  // Entries: 1 "a", 2 "b", 3 "a", 4 "c". Merging {1,2} with {3,4} puts 1 before 3 on the tie on
  // "a"; swapping the lists puts 3 first.
  Glossary g = WithTitles({{"a", 1}, {"b", 1}, {"a", 2}, {"c", 2}});
  EXPECT_EQ(MergeSortedLists(g, {1, 2}, {3, 4}), (std::vector<EntryNo>{1, 3, 2, 4}));
  EXPECT_EQ(MergeSortedLists(g, {3, 4}, {1, 2}), (std::vector<EntryNo>{3, 1, 2, 4}));
  EXPECT_EQ(MergeSortedLists(g, {}, {1}), (std::vector<EntryNo>{1}));
}

TEST(SortEntries, EqualKeysStayInLoadOrder) {
  // The keys are TCP, ATM, TCP and ATM, so the ATM entries 2 and 4 come first, then TCP 1 and 3,
  // each pair in the order added.
  Glossary g = WithTitles({{"TCP (b)", 2}, {"ATM", 1}, {"TCP (a)", 1}, {"ATM", 2}});
  EXPECT_EQ(g.SortedIndex, (std::vector<EntryNo>{2, 4, 1, 3}));
}

TEST(KeyPos, FirstOfEqualKeysAndTheEnds) {
  Glossary g = WithTitles({{"b", 1}, {"a", 1}, {"b", 2}, {"z", 1}});
  // The sorted order is a(2), b(1), b(3), z(4); positions count from 1 and name the first of equal
  // keys.
  EXPECT_EQ(KeyPos(g, u"b"), 2u);
  EXPECT_EQ(KeyPos(g, u"a"), 1u);
  EXPECT_EQ(KeyPos(g, u"z"), 4u);
  // A missing key gives 0, not the place where it would be inserted.
  EXPECT_EQ(KeyPos(g, u"c"), 0u);
  EXPECT_EQ(FirstCharPos(g, u'a'), 1u);
  EXPECT_EQ(FirstCharPos(g, u'z'), 4u);
  EXPECT_EQ(FirstCharPos(g, u'b'), 2u);
  EXPECT_EQ(FirstCharPos(g, u'y'), 0u);
  Glossary empty = WithTitles({});
  EXPECT_EQ(KeyPos(empty, u"a"), 0u);
  EXPECT_EQ(FirstCharPos(empty, u'a'), 0u);
}

TEST(FindEntryByKey, ItemTexts) {
  // Entry numbers follow the order of this list.
  Glossary g = WithTitles({{"TCP (protocol)", 1},    // 1
                           {"TCP (company)", 1},     // 2
                           {"ATM", 1},               // 3
                           {"ATM", 2},               // 4
                           {"Web server", 1},        // 5
                           {"ISDN", 2},              // 6
                           {"A B C", 1},             // 7: title "A　B C", key "A　B"
                           {"A B D", 1},             // 8
                           {"OSI 参照モデル", 1}});  // 9
  struct Case {
    const char* item;
    uint32_t group;
    EntryNo expected;
  };
  const Case cases[] = {
      {"ATM :net", 0, 3},
      {"ATM :電話", 0, 4},
      {"ATM :ＮＥＴ", 0, 3},  // group names compare with the text comparison
      {"ATM", 0, 3},          // no group: the first in the index
      {"ATM :other", 0, 0},
      {"ISDN :net", 0, 0},  // exists only in another group
      {"TCP (company) :net", 0, 2},
      {"TCP (protocol)", 0, 1},
      {"TCP (nothing) :net", 0, 0},
      {"TCP :net", 0, 1},  // no qualifier: any entry with the key
      {"Web　server :net", 0, 5},
      {"ATM", 2, 4},       // a group number decides alone
      {"ATM :net", 2, 4},  // ... whatever the group name says
      {"ISDN", 1, 0},
      {"nothing", 0, 0},
      {"A　B D :net", 0, 8},  // more after the key: the whole title decides
      {"A　B C", 0, 7},
      {"A B D", 0, 8},  // plain blanks as a redirect writes them
      {"OSI 参照モデル :net", 0, 9},
      {"A　B", 0, 7},  // the key alone names the first with that key
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindEntryByKey(g, U(c.item), c.group), c.expected) << c.item;
}

TEST(FindDirNode, TopNodeOnlyWithoutADirectoryList) {
  Glossary g;
  g.ResetDirTree();
  // With only the top node, "/" and the empty path both give node 1.
  EXPECT_EQ(FindDirNode(g, u"/"), 1u);
  EXPECT_EQ(FindDirNode(g, u""), 1u);
  EXPECT_EQ(FindDirNode(g, u"/x"), 0u);
  EXPECT_EQ(FindDirNode(g, u"/x", 1, -1), 0u);
}

TEST(FindDirNode, BinaryAndCircularFormsAgree) {
  Glossary g;
  g.ResetDirTree();
  // Seven nodes after the top node, added in unsorted order; DirOrder is then rebuilt sorted by
  // path.
  std::vector<std::u16string> paths = {u"/b", u"/a", u"/a/x", u"/c", u"/b/y", u"/a/b", u"/d"};
  for (const auto& p : paths)
    g.DirNodes.push_back(DirNode{p, p});
  g.DirOrder.clear();
  for (NodeNo i = 1; i <= g.NodeCount(); ++i)
    g.DirOrder.push_back(i);
  std::sort(g.DirOrder.begin(), g.DirOrder.end(),
            [&](NodeNo a, NodeNo b) { return g.Node(a).Path < g.Node(b).Path; });
  // Each node must be found by the binary form and by the circular form from every start node,
  // with either sign of the last argument.
  for (NodeNo i = 1; i <= g.NodeCount(); ++i) {
    const std::u16string& path = g.Node(i).Path;
    EXPECT_EQ(FindDirNode(g, path), i) << testing::U8(path);
    for (NodeNo start = 1; start <= g.NodeCount(); ++start) {
      EXPECT_EQ(FindDirNode(g, path, start, -1), i);
      if (start != 1) {
        EXPECT_EQ(FindDirNode(g, path, start, 1), i);
      }
    }
  }
  EXPECT_EQ(FindDirNode(g, u"/zz"), 0u);
  EXPECT_EQ(FindDirNode(g, u"/zz", 3, -1), 0u);
  // "/a/a" is missing although it would sort between existing paths.
  EXPECT_EQ(FindDirNode(g, u"/a/a"), 0u);
}

}  // namespace
}  // namespace quodlet::dict
