// A corpus of damaged glossary files: none of them may crash the loader or cost the other
// groups their entries.
#include "core/sjis.h"
#include "dict/loader.h"
#include "dict/lookup.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>
#include <random>

namespace quodlet::dict {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;

// A fixed seed gives the same bytes on every run, so any failure can be reproduced.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s)
    c = static_cast<char>(rng() & 0xFF);
  return s;
}

// Three groups: bad, with six damaged DIC files and an index that starts with random bytes; ok,
// with a sound DIC file and an index made from it; and junk, whose information file is random.
// dir.lst is random bytes, then one valid line, then a JIS escape cut off at the end of the file.
void WriteCorpus(const TempDir& dir) {
  dir.WriteSjis("file.gl",
                "[INFO]\r\nNAME=壊れた用語集\r\n#\r\n"
                "bad\tbad.inf\t壊れたグループ\r\nok\tok.inf\t正常なグループ\r\n"
                "junk\tjunk.inf\tゴミ\r\n");
  dir.WriteSjis("bad.inf",
                "INDEX=bad.tag\r\n#\r\n"
                "garbage.dic\tごみ\r\ntruncated.dic\t途切れ\r\nhuge.dic\t巨大\r\n"
                "norule.dic\t区切りなし\r\nempty.dic\t空\r\nonerule.dic\t区切り一本\r\n");
  dir.WriteBytes("junk.inf", RandomBytes(5000, 7));
  dir.WriteBytes("garbage.dic", RandomBytes(200000, 1));
  dir.WriteBytes(
      "truncated.dic",
      core::SjisEncode(U(std::string(testing::kDicHeader) + "#途中\r\n        ・本文")) + "\x82");
  // A headword of ten million characters, followed by a normal entry that must still be read.
  dir.WriteBytes("huge.dic", std::string(testing::kDicHeader) + "#" +
                                 std::string(10 * 1000 * 1000, 'x') +
                                 "\r\n        body\r\n#small\r\n");
  dir.WriteSjis("norule.dic", "#区切りなし\r\n        ・本文\r\n");
  dir.WriteBytes("empty.dic", "");
  dir.WriteSjis("onerule.dic", "----------------------------------\r\n#一本\r\n");
  dir.WriteBytes("bad.tag",
                 RandomBytes(3000, 3) + core::SjisEncode(U("\r\ngarbage.dic(99999999)#見出し [\r\n"
                                                           "garbage.dic(#括弧なし\r\n#\r\n")));
  // One string feeds both ok.dic and MakeIndexTag, so the index matches the file exactly.
  const std::string ok = std::string(testing::kDicHeader) + "#正常\r\n        ・本文。\r\n";
  dir.WriteSjis("ok.inf", "INDEX=ok.tag\r\n#\r\nok.dic\t正常\r\n");
  dir.WriteSjis("ok.dic", ok);
  dir.WriteSjis("ok.tag", testing::MakeIndexTag("ok.dic", ok));
  dir.WriteBytes("dir.lst", RandomBytes(4000, 5) + "\r\n/ok\tOK\r\n\x1b$B\x21");
}

TEST(Malformed, EveryBootModeLoadsWithoutLosingTheGoodGroup) {
  TempDir dir;
  WriteCorpus(dir);
  for (core::BootMode mode : core::kAllBootModes) {
    // For kVxi the body runs twice, building and then reading; the other modes leave after one
    // pass.
    for (int start = 0; start < 2; ++start) {  // vxi: building, then reading
      auto lg = LoadGlossaryIn(dir.folder(), mode);
      Glossary& g = lg->g;
      // The ok group's entry must be found in every mode.
      EntryNo e = FindEntryByKey(g, U("正常 :ok"), 0);
      ASSERT_NE(e, 0u) << "mode " << core::NumberOf(mode);
      // Index mode takes its entries from the tag files, so the DIC-only headwords are checked
      // only in the other modes.
      if (mode != core::BootMode::kIndex) {
        EXPECT_NE(FindEntryByKey(g, U("区切りなし"), 0), 0u)
            << core::NumberOf(mode);  // read from line one
        EXPECT_NE(FindEntryByKey(g, U("一本"), 0), 0u)
            << core::NumberOf(mode);  // read after the rule
        EXPECT_NE(FindEntryByKey(g, U("small"), 0), 0u) << core::NumberOf(mode);
        EXPECT_NE(FindEntryByKey(g, U("途中"), 0), 0u) << core::NumberOf(mode);
      }
      // The sorted index must hold exactly as many items as there are entries, whatever was
      // skipped.
      EXPECT_EQ(g.SortedIndex.size(), g.EntryCount());
      if (mode != core::BootMode::kVxi) break;
    }
  }
}

TEST(Malformed, IndexModeLineNumbersPastTheEndMarkTheEntryBroken) {
  TempDir dir;
  WriteCorpus(dir);
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kIndex);
  EntryNo e = FindEntryByKey(lg->g, U("見出し"), 0);
  ASSERT_NE(e, 0u);
  EXPECT_EQ(ResolveTagEntry(lg->g, e), core::Problem{core::ProblemKind::kTagLocationInvalid});
  EXPECT_TRUE(lg->g.entry(e).Broken);
}

}  // namespace
}  // namespace quodlet::dict
