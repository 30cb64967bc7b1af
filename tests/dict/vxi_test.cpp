/*
 * Checks that loading in the vxi boot mode writes one index file per DIC file plus dir.vxi on the
 * first load, and that later loads read those files instead of scanning DIC files. Each test
 * builds the two-group glossary in a temporary folder and loads it. It then changes one thing: a
 * file stamp, dir.lst, the index bytes, the remake flag or the index folder. It loads again and
 * checks the loader's stats counters. VxiFilesCurrentIn runs only the loader's early steps to ask
 * the currentness check alone, and its answer is compared with whether a full load then writes an
 * index.
 */
#include "core/sjis.h"
#include "dict/loader.h"
#include "support/glossary_fixture.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace quodlet::dict {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;

// Moves the file's modification time ten seconds forward without changing its bytes, so only its
// stamp differs from what the index recorded.
void Touch(const std::filesystem::path& p) {
  std::filesystem::last_write_time(p,
                                   std::filesystem::last_write_time(p) + std::chrono::seconds(10));
}

// Titles in SortedIndex order, so two loads can be compared by what they hold and in what order,
// whatever their entry numbers.
std::vector<std::u16string> SortedTitles(const Glossary& g) {
  std::vector<std::u16string> out;
  for (EntryNo e : g.SortedIndex)
    out.emplace_back(g.Title(e));
  return out;
}

TEST(Vxi, FirstStartWritesTheIndexesAndTheSecondReadsNoDicFile) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  auto cold = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // The fixture's two DIC files are each scanned once, and each gets an index of its own beside
  // it, along with dir.vxi for the directory list.
  EXPECT_EQ(cold->stats.dic_files_scanned, 2);
  EXPECT_EQ(cold->stats.vxi_files_written, 2);
  EXPECT_TRUE(cold->stats.dir_vxi_written);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "dir.vxi"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "net.vxi"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "tel.vxi"));

  auto warm = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // Nothing changed between loads, so every counter is zero, yet the glossary read from the
  // indexes matches the scanned one.
  EXPECT_EQ(warm->stats.dic_files_scanned, 0);
  EXPECT_EQ(warm->stats.vxi_files_written, 0);
  EXPECT_FALSE(warm->stats.dir_vxi_written);
  EXPECT_EQ(SortedTitles(warm->g), SortedTitles(cold->g));
  // Group 1's first DIC file and its group-sorted list both hold four entries, rebuilt from index
  // data alone.
  EXPECT_EQ(warm->g.Group(1).Dicts[0].DicEntryCount, 4u);
  EXPECT_EQ(warm->g.Group(1).GroupSorted.size(), 4u);
}

TEST(Vxi, TouchingOneDicFileRebuildsOnlyItsIndex) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // Only tel.dic's stamp changes, so only its index is rescanned and rewritten; net.vxi and
  // dir.vxi are read as they are.
  Touch(dir.path() / "tel.dic");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(lg->stats.dic_files_scanned, 1);
  EXPECT_EQ(lg->stats.vxi_files_written, 1);
  EXPECT_FALSE(lg->stats.dir_vxi_written);
  // The index rewritten for tel.dic is current on the next load.
  EXPECT_EQ(LoadGlossaryIn(dir.folder(), core::BootMode::kVxi)->stats.dic_files_scanned, 0);
}

TEST(Vxi, EditingTheDirectoryListRebuildsEverythingOnce) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // The new list puts "/新設" ahead of the earlier nodes, renumbering them, so dir.vxi is rewritten
  // and both DIC files are scanned again.
  dir.WriteSjis("dir.lst", "/新設\t新設\r\n/通信\t通信\r\n/通信/方式\t方式\r\n/電話\t電話\r\n");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_TRUE(lg->stats.dir_vxi_written);
  EXPECT_EQ(lg->stats.dic_files_scanned, 2);
  EXPECT_EQ(lg->stats.vxi_files_written, 2);
  // The node numbers moved; the entries still point at the right directories.
  Glossary& g = lg->g;
  // The entry first in sorted order must still refer to exactly one node, and that node's path
  // must be "/通信" after the renumbering.
  EntryNo atm = g.SortedIndex[0];
  ASSERT_EQ(g.DirRefs(atm).size(), 1u);
  EXPECT_EQ(g.Node(g.DirRefs(atm)[0]).Path, U("/通信"));
  auto again = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(again->stats.dic_files_scanned, 0);
  EXPECT_FALSE(again->stats.dir_vxi_written);
}

TEST(Vxi, RemakeOptionRebuildsEverything) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // The fourth argument asks for a remake: every DIC file is scanned and dir.vxi written, though
  // all index files were current.
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi, {}, true);
  EXPECT_EQ(lg->stats.dic_files_scanned, 2);
  EXPECT_TRUE(lg->stats.dir_vxi_written);
}

TEST(Vxi, SeparateIndexFolderHoldsAllIndexFiles) {
  TempDir dir, vxi;
  testing::WriteTwoGroupGlossary(dir);
  // The third argument is a separate index folder: all index files go there and none beside the
  // DIC files, and a second load with that folder reads them.
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi, vxi.folder());
  EXPECT_TRUE(std::filesystem::exists(vxi.path() / "dir.vxi"));
  EXPECT_TRUE(std::filesystem::exists(vxi.path() / "net.vxi"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "net.vxi"));
  EXPECT_EQ(
      LoadGlossaryIn(dir.folder(), core::BootMode::kVxi, vxi.folder())->stats.dic_files_scanned, 0);
}

TEST(Vxi, DamagedIndexFilesAreRebuiltNotTrusted) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  auto first = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  std::string net = dir.ReadBytes("net.vxi");
  struct Damage {
    const char* name;
    std::string bytes;
  };
  // Four kinds of damage to net.vxi: half the bytes, a last field replaced by a node number the
  // list lacks, the first two bytes replaced by "10", and an empty file.
  const Damage damages[] = {
      {"cut short", net.substr(0, net.size() / 2)},
      {"node out of range", net.substr(0, net.rfind("\t") + 1) + "999,\r\n"},
      {"wrong version", "10" + net.substr(2)},
      {"empty", ""},
  };
  for (const Damage& d : damages) {
    dir.WriteBytes("net.vxi", d.bytes);
    // Keep the stamps valid where the damage left them, so only the content is wrong.
    auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
    // Each damaged index makes the load rescan just its one DIC file and still give the first
    // load's titles.
    EXPECT_EQ(lg->stats.dic_files_scanned, 1) << d.name;
    EXPECT_EQ(SortedTitles(lg->g), SortedTitles(first->g)) << d.name;
    // The rebuilt net.vxi matches the original byte for byte, so rebuilding is repeatable.
    EXPECT_EQ(dir.ReadBytes("net.vxi"), net) << d.name;
  }
}

// Whether a load of `folder` would find every vxi file current by its first lines.
bool VxiFilesCurrentIn(const std::u16string& folder, const std::u16string& vxi_folder = {},
                       bool remake = false) {
  testing::LoadedGlossary out;
  out.folders = {folder};
  out.vxi_folder = vxi_folder;
  out.remake_vxi = remake;
  LoaderEnvironment env{out.folders, out.vxi_folder, out.remake_vxi, out.problems, out.progress};
  GlossaryLoader loader(out.g, env);
  // Locating side files and reading the glossary list come first, so the check has the DIC files
  // and index locations to compare; no entries are loaded.
  loader.LocateSideFiles();
  loader.LoadGlossaryList();
  return loader.VxiFilesCurrent();
}

TEST(Vxi, CurrentFilesAreToldByTheirFirstLinesAsTheLoadTellsThem) {
  struct Case {
    const char* name;
    std::function<void(TempDir&)> change;
    bool remake;
    bool current;
  };
  // Each case starts from a fresh, fully indexed folder and applies one change; remake and every
  // change but "as written" must make the check say not current.
  const Case cases[] = {
      {"as written", [](TempDir&) {}, false, true},
      {"remake asked for", [](TempDir&) {}, true, false},
      {"DIC file touched", [](TempDir& d) { Touch(d.path() / "tel.dic"); }, false, false},
      {"DIC file grown",
       [](TempDir& d) { d.WriteBytes("tel.dic", d.ReadBytes("tel.dic") + "\r\n"); }, false, false},
      {"dir.lst touched", [](TempDir& d) { Touch(d.path() / "dir.lst"); }, false, false},
      {"index removed", [](TempDir& d) { std::filesystem::remove(d.path() / "net.vxi"); }, false,
       false},
      {"dir.vxi removed", [](TempDir& d) { std::filesystem::remove(d.path() / "dir.vxi"); }, false,
       false},
      {"other version",
       [](TempDir& d) { d.WriteBytes("net.vxi", "10" + d.ReadBytes("net.vxi").substr(2)); }, false,
       false},
      {"cut in its first lines",
       [](TempDir& d) { d.WriteBytes("net.vxi", d.ReadBytes("net.vxi").substr(0, 20)); }, false,
       false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing::WriteTwoGroupGlossary(dir);
    LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
    c.change(dir);
    EXPECT_EQ(VxiFilesCurrentIn(dir.folder(), {}, c.remake), c.current) << c.name;
    // Where they are not current, a load writes an index again.
    auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi, {}, c.remake);
    // Writing either kind of index file counts, whether a DIC file's index or dir.vxi.
    const bool written = lg->stats.vxi_files_written > 0 || lg->stats.dir_vxi_written;
    EXPECT_EQ(written, !c.current) << c.name;
  }
}

TEST(Vxi, CurrentFilesInTheIndexFolder) {
  TempDir dir, vxi;
  testing::WriteTwoGroupGlossary(dir);
  // Before any load the index folder is empty, so nothing is current there.
  EXPECT_FALSE(VxiFilesCurrentIn(dir.folder(), vxi.folder()));
  LoadGlossaryIn(dir.folder(), core::BootMode::kVxi, vxi.folder());
  EXPECT_TRUE(VxiFilesCurrentIn(dir.folder(), vxi.folder()));
  // Asked without the index folder, the check looks beside the DIC files, where the load wrote
  // nothing.
  EXPECT_FALSE(VxiFilesCurrentIn(dir.folder()));  // none beside the DIC files
}

TEST(Vxi, EntryWithoutDirectoriesEndsAfterTheThirdTab) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // The index file is Shift JIS and is decoded to UTF-16 before searching for entry lines.
  std::u16string text = core::SjisDecode(dir.ReadBytes("net.vxi"));
  // An entry with no directories ends with the tab after its third field, then CRLF.
  EXPECT_NE(text.find(U("\tWeb　server\tWeb　server\t\r\n")), std::u16string::npos);
  EXPECT_NE(text.find(u"\tTCP (protocol)\tTCP\t"), std::u16string::npos);
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  // Entry numbers run from 1 to EntryCount inclusive; the entry read back from the index keeps an
  // empty directory list.
  for (EntryNo e = 1; e <= lg->g.EntryCount(); ++e) {
    if (lg->g.Title(e) == U("Web　server")) {
      EXPECT_TRUE(lg->g.DirRefs(e).empty());
    }
  }
}

}  // namespace
}  // namespace quodlet::dict
