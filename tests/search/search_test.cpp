#include "search/search.h"

#include "core/sjis.h"
#include "core/text_fold.h"
#include "dict/loader.h"
#include "generator.h"
#include "search/dic_scan.h"
#include "support/glossary_fixture.h"

#include <gtest/gtest.h>

namespace quodlet::search {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;
using testing::Us;

void WriteFixture(const TempDir& dir) {
  dir.WriteSjis("file.gl",
                "[INFO]\r\nNAME=検索用\r\n#\r\nnet\tnet.inf\t通信\r\ntel\ttel.inf\t電話\r\n");
  dir.WriteSjis("net.inf", "#\r\nnet.dic\t通信辞書\r\n");
  dir.WriteSjis("tel.inf", "#\r\ntel.dic\t電話辞書\r\n");
  dir.WriteSjis("net.dic", std::string(testing::kDicHeader) +
                               "#ATM\r\n"
                               "        [えーてぃーえむ] [名] 非同期転送\r\n"
                               "        ・本文の段落。\r\n"
                               "        ★ISDN\r\n"
                               "        ※コラム一\r\n"
                               "         二行目\r\n"
                               "         三行目\r\n"
                               "        【用例】例文。\r\n"
                               "#アクセス\r\n        ・接続。\r\n"
                               "#ｱﾅﾛｸﾞ\r\n        ・半角。\r\n"
                               "#あいう\r\n        ・ひらがな。\r\n"
                               "#ＡＢＣ\r\n        ・全角。\r\n"
                               "#abc\r\n        ・半角英字。\r\n"
                               "#TCP (protocol)\r\n        ・手順。\r\n        ▼参考\r\n"
                               "        ▽https://example.org/tcp\r\n"
                               "#データベース\r\n        ・データの集まり。\r\n"
                               "#パケット\r\n        ・データの小包。\r\n"
                               "#プロトコル\r\n        ・手順。\r\n"
                               "#テレビ\r\n        ・受像機。\r\n"
                               "#!bang\r\n        ・先頭。\r\n"
                               "#￥yen\r\n        ・末尾。\r\n");
  dir.WriteSjis("tel.dic", std::string(testing::kDicHeader) +
                               "#ATM\r\n        [えーてぃーえむ] [名] 現金\r\n        ・機械。\r\n"
                               "#ISDN\r\n        [] [名]\r\n        ・網。\r\n        ◆ATM\r\n"
                               "#かな\r\n        ・文字。\r\n");
}

class RecordingHost : public SearchHost {
 public:
  explicit RecordingHost(const dict::Glossary& g) : g_(g) {}
  void FindAddItem(dict::EntryNo e) override {
    items.push_back(ItemText(g_.Title(e), g_.Group(g_.entry(e).GroupNo).Folder));
  }
  void FindAddItemS(const std::u16string& header, uint32_t group) override {
    items.push_back(ItemText(header, g_.Group(group).Folder));
  }
  void SetSearchTitle(const std::u16string& title) override { titles.push_back(title); }
  void OpenExactHit(const std::u16string& key) override { opened.push_back(key); }
  std::vector<std::u16string> items, titles, opened;

 private:
  const dict::Glossary& g_;
};

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFixture(dir_);
    lg_ = LoadGlossaryIn(dir_.folder(), 1);
  }
  std::vector<std::u16string> Run(const char* input, int mode, int match_type = 0,
                                  bool grep = false, DicScanCache* cache = nullptr) {
    section_.IttiZenKo = match_type;
    section_.Grep = grep;
    host_ = std::make_unique<RecordingHost>(lg_->g);
    SearchContext ctx{lg_->g, section_, mode, state_, *host_, platform_, cache};
    EXPECT_TRUE(SearchDispatch(ctx, U(input)));
    return host_->items;
  }

  TempDir dir_;
  std::unique_ptr<testing::LoadedGlossary> lg_;
  settings::SectionSettings section_;
  SearchState state_;
  testing::FakePlatform platform_;
  std::unique_ptr<RecordingHost> host_;
};

TEST_F(SearchTest, ExactHeadwordIsOpenedUnlessTwoGroupsHoldIt) {
  EXPECT_EQ(Run("ISDN", 0, 1), Us({"ISDN :tel"}));
  EXPECT_EQ(host_->opened, Us({"・ISDN :tel"}));
  EXPECT_EQ(Run("ＩＳＤＮ", 0, 1), Us({"ISDN :tel"}));  // the half-width run of the first pass
  EXPECT_EQ(host_->opened, Us({"・ISDN :tel"}));
  EXPECT_EQ(Run("isdn", 0, 1), Us({"ISDN :tel"}));  // found by the second pass, not opened
  EXPECT_TRUE(host_->opened.empty());
  EXPECT_EQ(Run("ATM", 0, 1), Us({"ATM :net", "ATM :tel"}));
  EXPECT_TRUE(host_->opened.empty());
  EXPECT_EQ(Run("isd", 0, 1), Us({"ISDN :tel"}));  // a prefix is no exact headword
  EXPECT_TRUE(host_->opened.empty());
  EXPECT_EQ(Run("isdn", 0, 0), Us({"ISDN :tel"}));  // the full scan opens too
  EXPECT_EQ(host_->opened, Us({"・ISDN :tel"}));
}

TEST_F(SearchTest, FastPathWalksEveryFormOfTheFirstCharacter) {
  // あ, then ア and its half-width form.
  EXPECT_EQ(Run("あ", 0, 1), Us({"あいう :net", "アクセス :net", "ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(Run("ア", 0, 1), Us({"アクセス :net", "ｱﾅﾛｸﾞ :net", "あいう :net"}));
  // A half-width letter is widened: ａ, a, then Ａ and A.
  EXPECT_EQ(Run("a", 0, 1), Us({"abc :net", "ＡＢＣ :net", "ATM :net", "ATM :tel"}));
  EXPECT_EQ(Run("ｱﾅ", 0, 1), Us({"ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(Run("ｱﾅﾛｸﾞ", 0, 1), Us({"ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(host_->opened, Us({"・ｱﾅﾛｸﾞ :net"}));  // half-width runs keep the exact rule
  EXPECT_EQ(Run("アナログ", 0, 3), Us({"ｱﾅﾛｸﾞ :net"}));
}

// A half-width katakana with its voiced or semi-voiced mark counts as one character in every
// mode and match type, also as the first character of a headword search.
TEST_F(SearchTest, HalfWidthKanaWithMarksFindWhatFullWidthFinds) {
  struct Case {
    const char* half;
    const char* full;
    int mode;
    int match_type;
    bool grep;
  };
  const Case cases[] = {
      {"ﾃﾞｰﾀ", "データ", 9, 0, false},            // voiced mark first, standard mode
      {"ﾃﾞｰﾀ", "データ", 0, 1, false},            // prefix
      {"ﾃﾞｰﾀﾍﾞｰｽ", "データベース", 0, 3, false},  // exact
      {"ﾃﾞｰﾀ", "データ", 0, 0, false},            // anywhere
      {"ｰﾀﾍﾞｰｽ", "ータベース", 0, 2, false},      // suffix, mark inside
      {"ﾊﾟｹ", "パケ", 9, 0, false},               // semi-voiced mark first
      {"ﾊﾟｹｯﾄ", "パケット", 0, 3, false},
      {"ﾌﾟﾛﾄ", "プロト", 0, 1, false},
      {"ﾌﾟﾛﾄ", "ぷろと", 0, 1, false},  // hiragana: the second pass
      {"ﾃﾚﾋﾞ", "テレビ", 0, 1, false},  // mark at the end
      {"ﾃﾚﾋﾞ", "テレビ", 0, 2, false},
      {"ﾃﾞｰﾀ", "データ", 5, 0, false},  // full-text scan
      {"ﾃﾞｰﾀ", "データ", 8, 1, false},  // body scan, prefix
      {"ﾃﾞ.ﾀ", "デ.タ", 0, 1, true},    // a pattern: one element per character
      {"ﾃﾞ.ﾀ", "デ.タ", 0, 0, true},
      {"[ﾀﾃﾞ]ｰﾀ", "[タデ]ータ", 0, 1, true},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> want = Run(c.full, c.mode, c.match_type, c.grep);
    EXPECT_FALSE(want.empty()) << c.full << " mode " << c.mode << " type " << c.match_type;
    EXPECT_EQ(Run(c.half, c.mode, c.match_type, c.grep), want)
        << c.half << " mode " << c.mode << " type " << c.match_type;
  }
  // The exact headword typed in half width opens it, as the full-width text does.
  Run("ﾊﾟｹｯﾄ", 0, 1);
  EXPECT_EQ(host_->opened, Us({"・パケット :net"}));
}

TEST_F(SearchTest, FirstAndLastKeysAreReached) {
  EXPECT_EQ(Run("!", 0, 1), Us({"!bang :net"}));
  EXPECT_EQ(Run("￥", 0, 1), Us({"￥yen :net"}));
  EXPECT_TRUE(Run("ん", 0, 1).empty());
}

TEST_F(SearchTest, ModesAndMatchTypes) {
  // The full scan hands hits over in key order (code units).
  EXPECT_EQ(Run("c", 0, 0), Us({"TCP (protocol) :net", "abc :net", "ＡＢＣ :net"}));
  EXPECT_EQ(Run("bc", 0, 2), Us({"abc :net", "ＡＢＣ :net"}));
  EXPECT_EQ(Run("a", 9, 0), Us({"abc :net", "ＡＢＣ :net", "ATM :net", "ATM :tel"}));  // prefix
  EXPECT_EQ(Run("ab", 9, 2), Us({}));  // mode 9 with suffix: exact
  EXPECT_EQ(Run("abc", 9, 2), Us({"abc :net", "ＡＢＣ :net"}));
  for (int mode : {1, 2, 10, 11})
    EXPECT_TRUE(Run("a", mode, 0).empty()) << mode;
  EXPECT_EQ(Run("", 0, 0).size(), lg_->g.EntryCount());  // empty text: every entry
  EXPECT_TRUE(Run("", 0, 3).empty());
}

TEST_F(SearchTest, AnchorsWithThePatternOption) {
  Run("^abc$", 0, 0, true);
  EXPECT_EQ(state_.SearchText, u"abc");
  EXPECT_EQ(state_.MatchType, 3);
  Run("^abc", 0, 0, true);
  EXPECT_EQ(state_.MatchType, 1);
  Run("abc＄", 0, 0, true);  // full-width dollar
  EXPECT_EQ(state_.MatchType, 2);
  EXPECT_EQ(state_.SearchText, u"abc");
  Run("^", 0, 2, true);
  EXPECT_EQ(state_.SearchText, u"");
  EXPECT_EQ(state_.MatchType, 3);
  Run("$", 0, 0, true);
  EXPECT_EQ(state_.SearchText, u"");
  EXPECT_EQ(state_.MatchType, 2);
  Run("^abc", 0, 0, false);
  EXPECT_EQ(state_.SearchText, u"^abc");
  EXPECT_EQ(state_.MatchType, 0);
}

TEST_F(SearchTest, ScanSubjectsByKind) {
  EXPECT_EQ(Run("一二行目三", 6), Us({"ATM :net"}));  // column lines from their tenth character
  EXPECT_TRUE(Run("ATM", 6).empty());                 // no header in a column subject
  EXPECT_TRUE(Run("段落", 6).empty());
  EXPECT_EQ(Run("非同期", 4), Us({"ATM :net"}));  // word information: before the ・ line
  EXPECT_TRUE(Run("段落", 4).empty());
  EXPECT_EQ(Run("段落", 8), Us({"ATM :net"}));
  EXPECT_EQ(Run("ATM", 5), Us({"ATM :net", "ATM :tel", "ISDN :tel"}));  // header and body
  EXPECT_EQ(Run("一二行目", 5), Us({"ATM :net"}));
  EXPECT_EQ(Run("isdn", 3), Us({"ATM :net"}));  // related-word links
  EXPECT_EQ(Run("atm", 3), Us({"ISDN :tel"}));
  EXPECT_EQ(Run("example", 7), Us({"TCP (protocol) :net"}));
}

TEST_F(SearchTest, CachedScansFindTheSameAsReadingTheFiles) {
  DicScanCache cache(1 << 30);
  for (int mode = 3; mode <= 8; ++mode) {
    for (const char* text : {"ATM", "一二行目", "段落", "非同期", "example", "。", "isdn"}) {
      std::vector<std::u16string> direct = Run(text, mode);
      EXPECT_EQ(Run(text, mode, 0, false, &cache), direct) << mode << " " << text;
      EXPECT_EQ(Run(text, mode, 1, false, &cache), Run(text, mode, 1)) << mode << " " << text;
      EXPECT_EQ(Run(text, mode, 0, true, &cache), Run(text, mode, 0, true)) << mode << " " << text;
    }
  }
  EXPECT_GT(cache.bytes(), 0u);
}

TEST_F(SearchTest, EscapeCancelsARunningScanAndAnEarlierEscapeDoesNot) {
  state_.SearchCancel = true;  // Esc while nothing ran
  EXPECT_EQ(Run("a", 0, 1).size(), 4u);
  int yields = 0;
  platform_.on_yield = [&] {
    if (++yields == 2) state_.SearchCancel = true;
  };
  std::vector<std::u16string> items = Run("a", 0, 1);
  EXPECT_EQ(items.size(), 1u);  // stopped after the first hit's yield
  EXPECT_TRUE(state_.SearchCancel);
}

TEST_F(SearchTest, ASecondSearchIsRefusedWhileOneRuns) {
  bool second = true;
  platform_.on_yield = [&] {
    RecordingHost other(lg_->g);
    SearchContext ctx{lg_->g, section_, 0, state_, other, platform_, nullptr};
    second = SearchDispatch(ctx, u"x");
  };
  Run("a", 0, 1);
  EXPECT_FALSE(second);
  EXPECT_EQ(state_.SearchText, u"a");
}

TEST_F(SearchTest, VanishedDicFileIsReportedOnceAndTheOthersAreSearched) {
  std::filesystem::remove(dir_.path() / "net.dic");
  EXPECT_EQ(Run("ATM", 5), Us({"ATM :tel", "ISDN :tel"}));
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_NE(platform_.messages[0].find(u"net.dic"), std::u16string::npos);
}

TEST(DicScanCache, NarrowedAndKeptScansAgreeWithReadingEveryEntry) {
  TempDir dir;
  tools::GeneratorOptions options;
  options.entries = 4000;
  tools::GenerateGlossary(dir.path().string(), options);
  // Half-width kana, with and without voiced marks, in the first file of the first group.
  std::string first = dir.ReadBytes("g1_1.dic");
  first += core::SjisEncode(U("#ｶﾞｲﾄﾞ\r\n        ・ｱﾅﾛｸﾞの説明。ｶﾞｲﾄﾞ TCP\r\n        ★ｶﾞｲﾄﾞ\r\n"));
  dir.WriteBytes("g1_1.dic", first);
  auto lg = LoadGlossaryIn(dir.folder(), 1);
  DicScanCache cache(1 << 30);
  settings::SectionSettings section;
  SearchState state;
  testing::FakePlatform platform;
  const char* words[] = {
      tools::kCommonWord, tools::kRareWord, "ア", "す。", "ｱ", "ｶﾞ", "ガ", "a", "TCP", "。",
      "https://example",  "存在しない語"};
  for (int mode = 3; mode <= 8; ++mode) {
    for (const char* text : words) {
      for (int type = 0; type < 4; type += 3) {
        section.IttiZenKo = type;
        RecordingHost every(lg->g), narrowed(lg->g), kept(lg->g);
        SearchContext a{lg->g, section, mode, state, every, platform, nullptr, false};
        SearchContext b{lg->g, section, mode, state, narrowed, platform, nullptr, true};
        SearchContext c{lg->g, section, mode, state, kept, platform, &cache};
        SearchDispatch(a, U(text));
        SearchDispatch(b, U(text));
        SearchDispatch(c, U(text));
        EXPECT_EQ(narrowed.items, every.items) << mode << " " << text << " " << type;
        EXPECT_EQ(kept.items, every.items) << mode << " " << text << " " << type;
        EXPECT_EQ(narrowed.titles, every.titles) << mode << " " << text;
        EXPECT_EQ(kept.titles, every.titles) << mode << " " << text;
      }
    }
  }
}

TEST(DicScan, AnchorIsTheCharacterWithTheFewestEncodings) {
  EXPECT_EQ(AnchorCharOf(core::FoldText(U("データ"))), core::FoldChar(U("デ")[0]));
  EXPECT_EQ(AnchorCharOf(core::FoldText(U("abc漢"))), U("漢")[0]);
  EXPECT_EQ(AnchorCharOf(u""), 0);
  // Every encoding of a character folds back to it, half-width kana with marks included.
  for (const char* c : {"が", "a", "ー", "ヴ"}) {
    const char16_t folded = core::FoldChar(U(c)[0]);
    const std::vector<std::string>& encodings = FoldedEncodings(folded);
    EXPECT_GE(encodings.size(), 2u) << c;
    for (const std::string& e : encodings)
      EXPECT_EQ(core::FoldText(core::SjisDecode(e)), std::u16string(1, folded)) << c;
  }
}

}  // namespace
}  // namespace quodlet::search
