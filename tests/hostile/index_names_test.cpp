// File names read from the glossary never lead outside its folder, and the program's index
// files never take the name of a file the glossary is read from, nor each other's.
#include "dict/lookup.h"
#include "support/glossary_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace quodlet {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::U;

// Every file under the folder with its contents.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::string Dic(const char* headword) {
  return std::string(testing::kDicHeader) + "#" + headword + "\r\n        ・本文。\r\n";
}

TEST(IndexNames, NamesStayInTheirFolderAndIndexesNeverTakeAnInputsName) {
  TempDir root;
  root.WriteBytes("outside/x.dic", Dic("outside"));
  root.WriteBytes("outside/precious.vxi", "precious");
  root.WriteBytes("outside/victim.vxi", "victim");
  root.WriteSjis("glossary/file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  root.WriteSjis("glossary/g.inf",
                 "#\r\n"
                 "../outside/x.dic\tup\r\n"     // leaves the folder: not found
                 "a/b.dic\tsub\r\n"             // a folder in the name: not found
                 "ab\tbare\r\n"                 // no extension
                 "dir.dic\tbeside dir.lst\r\n"  // would share dir.lst's index name
                 "X.dic\tplain\r\n"
                 "X.vxi\ta DIC file named like an index\r\n");
  root.WriteBytes("glossary/a/b.dic", Dic("sub"));
  root.WriteBytes("glossary/ab", Dic("bare"));
  root.WriteBytes("glossary/dir.dic", Dic("dirdic"));
  root.WriteBytes("glossary/X.dic", Dic("plain"));
  root.WriteBytes("glossary/X.vxi", Dic("vxi"));
  root.WriteSjis("glossary/dir.lst", "/a\tA\r\n");
  const std::map<std::string, std::string> before = Tree(root.path());
  const std::u16string folder = root.folder() + u"glossary/";

  auto first = testing::LoadGlossaryIn(folder, core::BootMode::kVxi);
  EXPECT_EQ(first->g.EntryCount(), 4u);  // bare, dirdic, plain, vxi
  EXPECT_EQ(first->problems, (core::Problems{{core::ProblemKind::kFileMissing, u"../outside/x.dic"},
                                             {core::ProblemKind::kFileMissing, u"a/b.dic"}}));
  const std::map<std::string, std::string> after = Tree(root.path());
  // Every file there was before is there as it was; the new ones are the indexes, beside
  // their sources, each under a name of its own.
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    EXPECT_EQ(after.at(name), bytes) << name;
  }
  std::vector<std::string> added;
  for (const auto& [name, bytes] : after) {
    if (!before.count(name)) added.push_back(name);
  }
  EXPECT_EQ(added,
            (std::vector<std::string>{"glossary/X.dic.vxi", "glossary/X.vxi.vxi", "glossary/ab.vxi",
                                      "glossary/dir.dic.vxi", "glossary/dir.vxi"}));
  // The next start reads them all, as index files are meant to be read.
  auto second = testing::LoadGlossaryIn(folder, core::BootMode::kVxi);
  EXPECT_EQ(second->stats.dic_files_scanned, 0);
  EXPECT_FALSE(second->stats.dir_vxi_written);
  EXPECT_EQ(second->g.EntryCount(), 4u);
  EXPECT_EQ(Tree(root.path()), after);
}

// An index file whose stamps match but whose lines are out of key order is not trusted.
TEST(IndexNames, IndexFileOutOfKeyOrderIsRebuilt) {
  TempDir dir;
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  dir.WriteSjis("g.inf", "#\r\ng.dic\tD\r\n");
  dir.WriteBytes("g.dic",
                 std::string(testing::kDicHeader) + "#b\r\n        ・2\r\n#a\r\n        ・1\r\n");
  testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  std::string index = dir.ReadBytes("g.vxi");
  // Swap the two entry lines: the stamps still match.
  const size_t a = index.find("\ta\ta\t");
  const size_t b = index.find("\tb\tb\t");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  const size_t a_start = index.rfind('\n', a) + 1, b_start = index.rfind('\n', b) + 1;
  const std::string line_a = index.substr(a_start, index.find('\n', a) + 1 - a_start);
  const std::string line_b = index.substr(b_start, index.find('\n', b) + 1 - b_start);
  index.replace(a_start, line_a.size(), line_b);
  index.replace(index.find(line_b, a_start + line_b.size()), line_b.size(), line_a);
  dir.WriteBytes("g.vxi", index);
  auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(lg->stats.dic_files_scanned, 1);  // rebuilt from the DIC file
  ASSERT_EQ(lg->g.EntryCount(), 2u);
  EXPECT_EQ(lg->g.Title(lg->g.SortedAt(1)), u"a");
  EXPECT_NE(dict::FindEntryByKey(lg->g, u"a", 0), 0u);
}

// A DIC file that cannot be read while its index is built gets no index: it is named once, and
// once it can be read again its headwords are there.
TEST(IndexNames, UnreadableDicFileGetsNoIndexAndIsReadOnceItCanBe) {
  TempDir dir;
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  dir.WriteSjis("g.inf", "#\r\ng.dic\tD\r\nok.dic\tE\r\n");
  dir.WriteBytes("ok.dic", Dic("fine"));
  // A file every read of which fails, for anyone, root included.
  fs::create_symlink("/proc/self/mem", dir.path() / "g.dic");
  auto first = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(first->problems,
            (core::Problems{{core::ProblemKind::kDirLstMissing},
                            {core::ProblemKind::kFoldersSearched, u"  " + dir.folder() + u"\r\n"},
                            {core::ProblemKind::kFileUnreadable, u"g.dic"}}));
  EXPECT_FALSE(fs::exists(dir.path() / "g.vxi"));
  EXPECT_TRUE(fs::exists(dir.path() / "ok.vxi"));
  EXPECT_EQ(first->g.EntryCount(), 1u);
  // The file is fixed: the next start reads it, as no index stands for it.
  fs::remove(dir.path() / "g.dic");
  dir.WriteBytes("g.dic", Dic("back"));
  auto second = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  EXPECT_EQ(second->problems.size(), 2u);  // only the missing dir.lst and where it was sought
  EXPECT_EQ(second->g.EntryCount(), 2u);
  EXPECT_NE(dict::FindEntryByKey(second->g, u"back", 0), 0u);
}

// In the index boot mode a DIC file that cannot be read is said to be unreadable, not to be a
// bad index line, and the entry opens once the file is back.
TEST(IndexNames, IndexModeNamesAnUnreadableDicFile) {
  TempDir dir;
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\ng\tg.inf\tG\r\n");
  dir.WriteSjis("g.inf", "INDEX=g.tag\r\n#\r\ng.dic\tD\r\n");
  dir.WriteBytes("g.dic", Dic("word"));
  dir.WriteBytes("g.tag", testing::MakeIndexTag("g.dic", Dic("word")));
  auto lg = testing::LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  const dict::EntryNo e = dict::FindEntryByKey(lg->g, u"word", 0);
  ASSERT_NE(e, 0u);
  const std::string bytes = dir.ReadBytes("g.dic");
  fs::remove(dir.path() / "g.dic");
  fs::create_symlink("/proc/self/mem", dir.path() / "g.dic");
  EXPECT_EQ(dict::ResolveTagEntry(lg->g, e),
            (core::Problem{core::ProblemKind::kFileUnreadable, u"g.dic"}));
  EXPECT_FALSE(lg->g.entry(e).Broken);
  fs::remove(dir.path() / "g.dic");
  dir.WriteBytes("g.dic", bytes);
  EXPECT_EQ(dict::ResolveTagEntry(lg->g, e), std::nullopt);
}

}  // namespace
}  // namespace quodlet
