// The three boot modes must build the same sorted index and directory references, on the
// bundled sample glossary and on a generated one.
#include "dict/loader.h"
#include "generator.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>

namespace quodlet::dict {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;

// One entry reduced to what the boot modes must agree on; the defaulted == compares all five
// fields, with the directory paths in their order, and PrintTo lets a failed comparison print the
// rows in UTF-8.
struct Row {
  std::u16string title;
  uint16_t group = 0, dic = 0;
  uint32_t body_pos = 0;
  std::vector<std::u16string> dirs;
  bool operator==(const Row&) const = default;
  friend void PrintTo(const Row& r, std::ostream* os) {
    *os << testing::U8(r.title) << " g" << r.group << " d" << r.dic << " @" << r.body_pos;
    for (const auto& d : r.dirs)
      *os << " " << testing::U8(d);
  }
};

// Rows follow SortedIndex order. An entry with BodyPos 0 is resolved inside the EXPECT before its
// row is built, so an index-mode row carries the located position and can equal a search-mode row;
// the expectation also requires resolving to report no problem.
std::vector<Row> Describe(testing::LoadedGlossary& lg) {
  std::vector<Row> rows;
  for (EntryNo e : lg.g.SortedIndex) {
    if (lg.g.entry(e).BodyPos == 0) {
      EXPECT_EQ(ResolveTagEntry(lg.g, e), std::nullopt);
    }
    Row r{std::u16string(lg.g.Title(e)),
          lg.g.entry(e).GroupNo,
          lg.g.entry(e).DicNo,
          lg.g.entry(e).BodyPos,
          {}};
    for (NodeNo n : lg.g.DirRefs(e))
      r.dirs.push_back(lg.g.Node(n).Path);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Search mode gives the reference rows. The other modes are checked against them: the index mode
// row by row, so a failure names the first differing position, then a first and a second kVxi
// load.
void ExpectModesAgree(const std::u16string& folder, size_t expected_entries) {
  auto search = LoadGlossaryIn(folder, core::BootMode::kSearch);
  std::vector<Row> expected = Describe(*search);
  ASSERT_EQ(expected.size(), expected_entries);
  EXPECT_TRUE(search->problems.empty());
  auto index = LoadGlossaryIn(folder, core::BootMode::kIndex);
  std::vector<Row> by_index = Describe(*index);
  ASSERT_EQ(by_index.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(by_index[i], expected[i]) << i;
  auto cold = LoadGlossaryIn(folder, core::BootMode::kVxi);
  EXPECT_EQ(Describe(*cold), expected);
  // The second kVxi load must take everything from what the first one built, scanning no DIC file
  // at all.
  auto warm = LoadGlossaryIn(folder, core::BootMode::kVxi);
  EXPECT_EQ(warm->stats.dic_files_scanned, 0);
  EXPECT_EQ(Describe(*warm), expected);
  // Directories list their entries in the same order in every mode.
  auto members = [](testing::LoadedGlossary& lg) {
    std::vector<std::vector<std::u16string>> out;
    for (const DirNode& node : lg.g.DirNodes) {
      std::vector<std::u16string> titles;
      for (EntryNo e : node.Members)
        titles.emplace_back(lg.g.Title(e));
      out.push_back(titles);
    }
    return out;
  };
  EXPECT_EQ(members(*warm), members(*search));
  EXPECT_EQ(members(*cold), members(*search));
  EXPECT_EQ(members(*index), members(*search));
}

TEST(BootModes, AgreeOnTheSampleGlossary) {
  TempDir dir;
  // The loads run on a copy in a temporary folder, so the sample directory itself is left as it
  // was.
  std::filesystem::copy(testing::SampleDir(), dir.path(), std::filesystem::copy_options::recursive);
  ExpectModesAgree(dir.folder(), 166);
}

TEST(BootModes, AgreeOnAGeneratedGlossary) {
  TempDir dir;
  tools::GeneratorOptions options;
  // 3000 entries over three groups of three files each, so the expected count is options.entries.
  options.entries = 3000;
  options.groups = 3;
  options.files_per_group = 3;
  tools::GenerateGlossary(dir.path().string(), options);
  ExpectModesAgree(dir.folder(), 3000);
}

}  // namespace
}  // namespace quodlet::dict
