/*
 * Tests for loading a glossary folder and decoding its directory list. Most tests write a small
 * glossary into a TempDir (file.gl, information files, DIC and tag files, dir.lst), load it with
 * LoadGlossaryIn in one boot mode, and check the Glossary's fields, its sorted order and the
 * problems list. Describe reduces a load to rows in sorted-index order, resolving index-mode
 * entries first, so loads in different modes can be compared with ==. ManualFileRule instead
 * drives a GlossaryLoader directly over a LoadedGlossary's own fields.
 */
#include "dict/loader.h"

#include "core/sjis.h"
#include "dict/dir_list.h"
#include "dict/lookup.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>

namespace quodlet::dict {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;
using testing::U8;

// An entry as every boot mode must agree on it, in sorted-index order.
struct Row {
  std::u16string title;
  uint16_t group = 0;
  uint16_t dic = 0;
  uint32_t body_pos = 0;
  std::vector<std::u16string> dirs;
  // Defaulted equality compares every field, the directory paths in their order too.
  bool operator==(const Row&) const = default;
};

std::vector<Row> Describe(testing::LoadedGlossary& lg) {
  Glossary& g = lg.g;
  std::vector<Row> rows;
  for (EntryNo e : g.SortedIndex) {
    // In index mode an entry has BodyPos 0 until ResolveTagEntry locates it; resolving before the
    // row is built makes its row equal the other modes' rows. The returned problem is ignored
    // here.
    if (g.entry(e).BodyPos == 0) ResolveTagEntry(g, e);
    Row r{std::u16string(g.Title(e)), g.entry(e).GroupNo, g.entry(e).DicNo, g.entry(e).BodyPos, {}};
    for (NodeNo n : g.DirRefs(e))
      r.dirs.push_back(g.Node(n).Path);
    rows.push_back(r);
  }
  return rows;
}

TEST(Loader, TwoGroupGlossaryInSearchMode) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  Glossary& g = lg->g;
  EXPECT_TRUE(lg->problems.empty());
  EXPECT_EQ(g.GlossaryName, U("テスト用語集"));
  EXPECT_EQ(g.GroupCount(), 2u);
  EXPECT_EQ(g.DicFileCount, 2u);
  EXPECT_EQ(g.EntryCount(), 7u);
  EXPECT_EQ(g.Group(1).Dicts[0].DicEntryCount, 4u);
  EXPECT_EQ(g.Group(2).Dicts[0].Ban, U("第2版 2001"));
  EXPECT_EQ(g.Group(1).Dicts[0].DicName, u"net");
  EXPECT_EQ(g.NewestDay, core::MakeDateTime({2003, 4, 5}));
  // Entries of one file have consecutive numbers in file order.
  for (EntryNo e = 1; e <= 4; ++e)
    EXPECT_EQ(g.entry(e).GroupNo, 1);
  // Entry 4, the last of group 1's file, has had the blank rule applied: its plain space became an
  // ideographic one.
  EXPECT_EQ(g.Title(4), U("Web　server"));
  // Sorted by key; equal keys in group order.
  std::vector<std::u16string> titles;
  for (EntryNo e : g.SortedIndex)
    titles.emplace_back(g.Title(e));
  // Both TCP titles have the key "TCP", so they keep load order although "company" would sort
  // before "protocol"; the two ATM entries are ordered by group.
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"ATM", u"ATM", u"ISDN", u"TCP (protocol)",
                                                 u"TCP (company)", U("Web　server"), U("かな")}));
  EXPECT_EQ(g.entry(g.SortedIndex[0]).GroupNo, 1);
  // Directory lines: unknown paths ignored, lines after the last headword dropped.
  std::vector<Row> rows = Describe(*lg);
  EXPECT_EQ(rows[0].dirs, (std::vector<std::u16string>{U("/通信")}));
  EXPECT_EQ(rows[3].dirs, (std::vector<std::u16string>{U("/通信/方式")}));
  EXPECT_TRUE(rows[5].dirs.empty());
  NodeNo tel = FindDirNode(g, U("/電話"));
  EXPECT_EQ(g.Node(tel).Members.size(), 1u);  // tel's ATM only, not net's trailing line
}

TEST(Loader, AllBootModesGiveTheSameOrderAndDirectories) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  // Four loads of one folder: the first kVxi load builds what the second one reads.
  auto index = LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  auto search = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  auto vxi_cold = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  auto vxi_warm = LoadGlossaryIn(dir.folder(), core::BootMode::kVxi);
  std::vector<Row> expected = Describe(*search);
  EXPECT_EQ(Describe(*index), expected);
  EXPECT_EQ(Describe(*vxi_cold), expected);
  EXPECT_EQ(Describe(*vxi_warm), expected);
  EXPECT_EQ(vxi_warm->stats.dic_files_scanned, 0);
}

TEST(Loader, IndexModeEntriesAreLocatedWhenFirstShown) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  Glossary& g = lg->g;
  // Group 0 accepts any group.
  EntryNo e = FindEntryByKey(g, u"ISDN", 0);
  ASSERT_NE(e, 0u);
  // In index mode an entry starts unlocated: no body position, no DIC number, and the file's entry
  // count stays 0.
  EXPECT_EQ(g.entry(e).BodyPos, 0u);
  EXPECT_EQ(g.entry(e).DicNo, 0u);
  EXPECT_EQ(g.Group(1).Dicts[0].DicEntryCount, 0u);  // not counted in this mode
  // nullopt means the location was found without a problem, so the entry is not marked Broken;
  // DicPath still names tel.dic.
  EXPECT_EQ(ResolveTagEntry(g, e), std::nullopt);
  EXPECT_FALSE(g.entry(e).Broken);
  EXPECT_EQ(g.DicPath(e), dir.file("tel.dic"));
}

TEST(Loader, BadIndexLineMakesTheEntryBroken) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  // Three index lines that cannot be located: a file that does not exist, a number in parentheses
  // that is no headword line, and one past the end of tel.dic.
  dir.WriteSjis(
      "tel.tag",
      "nofile.dic(3)1#ATM [x]\r\ntel.dic(2)1#ISDN [x]\r\ntel.dic(999)1#かな [x] ⇒ カナ\r\n");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  Glossary& g = lg->g;
  for (const char* title : {"ATM :tel", "ISDN", "かな"}) {
    EntryNo e = FindEntryByKey(g, U(title), 2);
    ASSERT_NE(e, 0u) << title;
    EXPECT_EQ(ResolveTagEntry(g, e), core::Problem{core::ProblemKind::kTagLocationInvalid})
        << title;
    EXPECT_TRUE(g.entry(e).Broken) << title;  // no such file; not a headword line; past the end
  }
  // The text after ⇒ is kept for a broken entry, leading blank included.
  EXPECT_EQ(g.SeeText(FindEntryByKey(g, U("かな"), 2)), U(" カナ"));
}

TEST(Loader, MissingIndexFileIsReportedAndTheOtherGroupLoads) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  // With net.tag gone only group 2's three entries load, and they are numbered from 1.
  std::filesystem::remove(dir.path() / "net.tag");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  EXPECT_EQ(lg->problems, (core::Problems{{core::ProblemKind::kFileMissing, u"net.tag"}}));
  EXPECT_EQ(lg->g.EntryCount(), 3u);
  EXPECT_EQ(lg->g.entry(1).GroupNo, 2);
}

// An empty folder gives the same three problems in every mode, in this order, and a glossary that
// holds only the top directory node.
TEST(Loader, MissingSideFiles) {
  TempDir dir;
  for (core::BootMode mode : core::kAllBootModes) {
    auto lg = LoadGlossaryIn(dir.folder(), mode);
    EXPECT_EQ(
        lg->problems,
        (core::Problems{{core::ProblemKind::kFileGlMissing},
                        {core::ProblemKind::kDirLstMissing},
                        {core::ProblemKind::kFoldersSearched, u"  " + dir.folder() + u"\r\n"}}));
    EXPECT_EQ(lg->g.GroupCount(), 0u);
    EXPECT_EQ(lg->g.EntryCount(), 0u);
    EXPECT_EQ(lg->g.NodeCount(), 1u);
  }
}

TEST(Loader, FileListRules) {
  TempDir dir;
  dir.WriteSjis("file.gl",
                "[INFO]\r\nNAME= 名前\r\nno equals sign\r\n#\r\n"
                "a\ta.inf\tGroup\tA\r\n"  // three TABs: the name keeps the third
                "b\tmissing.inf\tB\r\n"   // no information file: the group is dropped
                "short\tline\r\n"         // fewer than two TABs: skipped
                "c\tc.inf\tC\r\n");
  dir.WriteSjis("a.inf",
                "INDEX=a.tag\r\n#\r\n"
                "a1.dic\tA1\tdesc\tnot a date\t1\t2\r\n"
                "a2.dic\tA2\r\n"  // missing fields keep the line before's
                "gone.dic\tGone\r\n");
  dir.WriteSjis("c.inf", "#\r\n");
  dir.WriteSjis("a1.dic", std::string(testing::kDicHeader) + "#x\r\n");
  dir.WriteSjis("A2.DIC", std::string(testing::kDicHeader) + "#y\r\n");  // found in any case
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  Glossary& g = lg->g;
  // The NAME value keeps the blank that follows "=".
  EXPECT_EQ(g.GlossaryName, U(" 名前"));
  ASSERT_EQ(g.GroupCount(), 2u);
  // Everything after the second TAB is the group name, including a third TAB.
  EXPECT_EQ(g.Group(1).GroupName, u"Group\tA");
  // Group c stays although its information file lists no DIC file, and it becomes group 2 because
  // group b was dropped.
  EXPECT_EQ(g.Group(2).Folder, u"c");
  ASSERT_EQ(g.Group(1).Dicts.size(), 2u);
  // A Day field that does not parse leaves the date zero.
  EXPECT_TRUE(g.Group(1).Dicts[0].Day.IsZero());
  // a2.dic inherits a1.dic's description, and the two trailing fields are joined by a space into
  // Ban.
  EXPECT_EQ(g.Group(1).Dicts[1].Kaisetu, u"desc");
  EXPECT_EQ(g.Group(1).Dicts[1].Ban, u"1 2");
  // The file is found with its name in another case, and DicPath keeps the name as it is on disk.
  EXPECT_EQ(g.Group(1).Dicts[1].DicPath, dir.file("A2.DIC"));
  EXPECT_EQ(g.EntryCount(), 2u);
  // file.gl exists, so only dir.lst is reported missing; gone.dic is named but costs the other
  // files nothing.
  EXPECT_EQ(lg->problems,
            (core::Problems{{core::ProblemKind::kDirLstMissing},
                            {core::ProblemKind::kFoldersSearched, u"  " + dir.folder() + u"\r\n"},
                            {core::ProblemKind::kFileMissing, u"gone.dic"}}));
}

TEST(Loader, MarkerFilesAddGroupFoldersOnce) {
  TempDir dir;
  dir.WriteSjis("file.gl", "[INFO]\r\nNAME=x\r\n#\r\nsub\tsub.inf\tSub\r\nsub\tsub.inf\tAgain\r\n");
  dir.WriteBytes("sub/marker.WLF", "");
  dir.WriteSjis("sub/sub.inf", "#\r\nsub.dic\tS\r\n");
  dir.WriteSjis("sub/sub.dic", std::string(testing::kDicHeader) + "#z\r\n");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  // sub/ is added to the searched folders once, although two file.gl lines name it.
  EXPECT_EQ(lg->folders, (std::vector<std::u16string>{dir.folder(), dir.folder() + u"sub/"}));
  // Two entries: sub.dic's single headword, once for each of the two group lines.
  EXPECT_EQ(lg->g.EntryCount(), 2u);
}

// A group's folder may lie deeper below file.gl's, written with either separator; a path that
// leaves that folder is never looked in, even where a marker file waits there.
TEST(Loader, MarkerFilesInGroupFoldersBelowFileGl) {
  struct Case {
    const char* folder;  // as file.gl names it
    bool found;
  };
  // Only a relative path with single separators, no trailing separator, no ".." and no leading
  // slash reaches gl/dics/sub; every other case must load nothing.
  const Case cases[] = {{"dics\\sub", true}, {"dics/sub", true},          {"dics\\sub\\", false},
                        {"../out", false},   {"dics/../dics/sub", false}, {"/dics/sub", false},
                        {"dics//sub", false}};
  for (const Case& c : cases) {
    TempDir dir;
    dir.WriteSjis("gl/file.gl",
                  std::string("[INFO]\r\nNAME=x\r\n#\r\n") + c.folder + "\tsub.inf\tSub\r\n");
    // The same group files lie both where the path should lead and in out/ beside gl/, so a path
    // that escaped to out/ would load an entry.
    for (const char* place : {"gl/dics/sub/", "out/"}) {
      dir.WriteBytes(std::string(place) + "marker.wlf", "");
      dir.WriteSjis(std::string(place) + "sub.inf", "#\r\nsub.dic\tS\r\n");
      dir.WriteSjis(std::string(place) + "sub.dic", std::string(testing::kDicHeader) + "#z\r\n");
    }
    // file.gl sits in gl/, so group folders are taken relative to gl/ and not to the TempDir root.
    auto lg = LoadGlossaryIn(dir.folder() + u"gl/", core::BootMode::kSearch);
    EXPECT_EQ(lg->g.EntryCount(), c.found ? 1u : 0u) << c.folder;
    if (c.found) {
      EXPECT_EQ(lg->folders.back(), dir.folder() + u"gl/dics/sub/") << c.folder;
    }
  }
}

// In both orders the result is the first listed folder's other .man file and never vrnoall.man: a
// gives wave.man, b gives vrno.man.
TEST(Loader, ManualFileRule) {
  TempDir a, b;
  a.WriteBytes("vrnoall.man", "");
  a.WriteBytes("wave.man", "");
  b.WriteBytes("vrnoall.man", "");
  b.WriteBytes("vrno.man", "");
  auto lg = std::make_unique<testing::LoadedGlossary>();
  lg->folders = {a.folder(), b.folder()};
  // The second LocateSideFiles call must see the new folder order assigned to lg->folders.
  GlossaryLoader loader(lg->g,
                        {lg->folders, lg->vxi_folder, lg->remake_vxi, lg->problems, lg->progress});
  loader.LocateSideFiles();
  EXPECT_EQ(lg->g.ManFile, a.file("wave.man"));
  lg->folders = {b.folder(), a.folder()};
  loader.LocateSideFiles();
  EXPECT_EQ(lg->g.ManFile, b.file("vrno.man"));
}

// CR LF, bare LF, and leading or repeated blank lines with no final line end all give the same two
// lines.
TEST(DirList, LineEndsAndBlankLinesGiveTheSameNodes) {
  std::vector<std::string> variants = {"/a\tA\r\n/a/b\tB\r\n", "/a\tA\n/a/b\tB\n",
                                       "\r\n/a\tA\r\n\r\n\n/a/b\tB"};
  for (const std::string& v : variants) {
    std::vector<DirLine> lines = DecodeDirLst(v);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, u"/a\tA");
    EXPECT_EQ(lines[1].text, u"/a/b\tB");
  }
}

// ESC $ B opens a JIS run and ESC ( B returns to Shift-JIS.
TEST(DirList, JisRunsDecodeIntoTheName) {
  // "/通" in Shift-JIS, then 信 (JIS 0x3F2E) in a JIS run, then a TAB and a plain name.
  std::string bytes = core::SjisEncode(U("/通")) + "\x1b$B\x3f\x2e\x1b(B" +
                      "\tx\x1b"
                      "y\r\n";
  std::vector<DirLine> lines = DecodeDirLst(bytes);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, U("/通信\txy"));  // a stray ESC is dropped
}

// The lead byte 0x82 before a space becomes U+FFFD, and the space is kept as its own character.
TEST(DirList, LeadByteBeforeANonTrailByteGivesTwoCharacters) {
  std::vector<DirLine> lines = DecodeDirLst("a\x82 b");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, u"a\uFFFD b");
}

TEST(DirList, TreeParentsLinksAndCarriedNames) {
  TempDir dir;
  testing::WriteTwoGroupGlossary(dir);
  // Nodes 2 to 7 are these lines in file order; node 1 is the top node.
  dir.WriteSjis("dir.lst",
                "/通信\t通信\r\n/通信/方式\t方式\r\n/通信/方式/詳細\r\n"
                "/電話\t電話\r\n/通信/電話へ\t/電話\t電話へ\r\n/孤立/子\t子\r\n");
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  Glossary& g = lg->g;
  ASSERT_EQ(g.NodeCount(), 7u);
  EXPECT_EQ(g.Node(1).Name, U("トップ"));
  // Node 4 is "/通信/方式/詳細", which has one field, and its parent is node 3, "/通信/方式".
  EXPECT_EQ(g.Node(4).Name, U("方式"));  // a line with one field takes the previous name
  EXPECT_EQ(g.Node(4).Parent, 3u);
  // Node 6 has three fields: its second is a link path, resolved to node 5.
  EXPECT_EQ(g.Node(6).LinkPath, U("/電話"));
  EXPECT_EQ(g.Node(6).LinkTarget, 5u);
  // "/孤立" has no line, so node 7 gets no parent and appears in no Children list.
  EXPECT_EQ(g.Node(7).Parent, 0u);  // no such parent
  EXPECT_EQ(g.Node(1).Children, (std::vector<NodeNo>{2, 5}));
  EXPECT_EQ(g.Node(2).Children, (std::vector<NodeNo>{3, 6}));
  EXPECT_EQ(g.DirOrder[0], 1u);
  // After the top node, DirOrder lists nodes in strictly increasing path order.
  for (size_t i = 1; i < g.DirOrder.size(); ++i) {
    EXPECT_LT(g.Node(g.DirOrder[i - 1]).Path, g.Node(g.DirOrder[i]).Path);
  }
}

}  // namespace
}  // namespace quodlet::dict
