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

class RecordingSink : public SearchSink {
 public:
  explicit RecordingSink(const dict::Glossary& g) : g_(g) {}
  void AddHeadwordHit(dict::EntryNo e) override { items.push_back(HeadwordItemText(g_, e)); }
  void AddScanHit(std::u16string header, uint32_t group) override {
    items.push_back(ScanItemText(g_, header, group));
  }
  void SetProgress(const std::u16string& title) override { titles.push_back(title); }
  void Tick() override {
    if (on_tick) on_tick();
  }
  std::vector<std::u16string> items, titles;
  std::function<void()> on_tick;

 private:
  const dict::Glossary& g_;
};

SearchRequest Request(const char* input, int mode, int match_type = 0, bool grep = false) {
  SearchRequest r;
  r.input = U(input);
  r.mode = static_cast<core::SearchMode>(mode);
  r.section.IttiZenKo = static_cast<core::MatchType>(match_type);
  r.section.Grep = grep;
  return r;
}

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFixture(dir_);
    lg_ = LoadGlossaryIn(dir_.folder(), core::BootMode::kSearch);
  }
  std::vector<std::u16string> Run(const char* input, int mode, int match_type = 0,
                                  bool grep = false, DicScanCache* cache = nullptr) {
    sink_ = std::make_unique<RecordingSink>(lg_->g);
    if (on_tick_) sink_->on_tick = [this] { on_tick_(stop_); };
    SearchContext ctx{lg_->g, *sink_, stop_.get_token(), cache};
    outcome_ = SearchDispatch(Request(input, mode, match_type, grep), ctx);
    return sink_->items;
  }
  // The item of the exact hit the search would open, or empty.
  std::vector<std::u16string> Opened() const {
    if (outcome_.exact_hit == 0) return {};
    return {u"・" + HeadwordItemText(lg_->g, outcome_.exact_hit)};
  }

  TempDir dir_;
  std::unique_ptr<testing::LoadedGlossary> lg_;
  std::stop_source stop_;
  std::function<void(std::stop_source&)> on_tick_;
  SearchOutcome outcome_;
  std::unique_ptr<RecordingSink> sink_;
};

TEST_F(SearchTest, ExactHeadwordIsOpenedUnlessTwoGroupsHoldIt) {
  EXPECT_EQ(Run("ISDN", 0, 1), Us({"ISDN :tel"}));
  EXPECT_EQ(Opened(), Us({"・ISDN :tel"}));
  EXPECT_EQ(Run("ＩＳＤＮ", 0, 1), Us({"ISDN :tel"}));  // the half-width run of the first pass
  EXPECT_EQ(Opened(), Us({"・ISDN :tel"}));
  EXPECT_EQ(Run("isdn", 0, 1), Us({"ISDN :tel"}));  // found by the second pass, not opened
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Run("ATM", 0, 1), Us({"ATM :net", "ATM :tel"}));
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Run("isd", 0, 1), Us({"ISDN :tel"}));  // a prefix is no exact headword
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(Run("isdn", 0, 0), Us({"ISDN :tel"}));  // the full scan opens too
  EXPECT_EQ(Opened(), Us({"・ISDN :tel"}));
}

TEST_F(SearchTest, FastPathWalksEveryFormOfTheFirstCharacter) {
  // あ, then ア and its half-width form.
  EXPECT_EQ(Run("あ", 0, 1), Us({"あいう :net", "アクセス :net", "ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(Run("ア", 0, 1), Us({"アクセス :net", "ｱﾅﾛｸﾞ :net", "あいう :net"}));
  // A half-width letter is widened: ａ, a, then Ａ and A.
  EXPECT_EQ(Run("a", 0, 1), Us({"abc :net", "ＡＢＣ :net", "ATM :net", "ATM :tel"}));
  EXPECT_EQ(Run("ｱﾅ", 0, 1), Us({"ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(Run("ｱﾅﾛｸﾞ", 0, 1), Us({"ｱﾅﾛｸﾞ :net"}));
  EXPECT_EQ(Opened(), Us({"・ｱﾅﾛｸﾞ :net"}));  // half-width runs keep the exact rule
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
  EXPECT_EQ(Opened(), Us({"・パケット :net"}));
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

TEST(InterpretInput, AnchorsWithThePatternOption) {
  struct Case {
    const char* input;
    int mode, match_type;
    bool grep;
    const char* text;
    core::MatchType want;
  };
  using core::MatchType;
  const Case cases[] = {
      {"^abc$", 0, 0, true, "abc", MatchType::kExact},
      {"^abc", 0, 0, true, "abc", MatchType::kPrefix},
      {"abc＄", 0, 0, true, "abc", MatchType::kSuffix},  // full-width dollar
      {"＾abc", 0, 2, true, "abc", MatchType::kExact},
      {"^", 0, 2, true, "", MatchType::kExact},  // "^" alone is no "$"
      {"$", 0, 0, true, "", MatchType::kSuffix},
      {"^abc", 0, 0, false, "^abc", MatchType::kAnywhere},  // without the option: as typed
      {"abc", 9, 0, false, "abc", MatchType::kPrefix},      // the standard mode: the start
      {"abc", 9, 2, false, "abc", MatchType::kExact},
      {"abc$", 5, 0, true, "abc", MatchType::kSuffix},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InterpretInput(Request(c.input, c.mode, c.match_type, c.grep)),
              (Query{U(c.text), c.want}))
        << c.input;
  }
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

TEST_F(SearchTest, StopEndsTheSearchAtOnceAndIsReported) {
  int ticks = 0;
  on_tick_ = [&](std::stop_source& stop) {
    if (++ticks == 2) stop.request_stop();
  };
  std::vector<std::u16string> items = Run("a", 0, 1);
  EXPECT_EQ(items.size(), 2u);  // the key being looked at when the stop came is the last
  EXPECT_TRUE(outcome_.cancelled);
  EXPECT_TRUE(Opened().empty());  // a stopped search opens nothing
  ticks = 0;
  stop_ = std::stop_source();
  items = Run("a", 5);
  EXPECT_LE(items.size(), 1u);
  EXPECT_TRUE(outcome_.cancelled);
}

TEST_F(SearchTest, VanishedDicFileIsReportedOnceAndTheOthersAreSearched) {
  std::filesystem::remove(dir_.path() / "net.dic");
  EXPECT_EQ(Run("ATM", 5), Us({"ATM :tel", "ISDN :tel"}));
  EXPECT_EQ(outcome_.problems, (core::Problems{{core::ProblemKind::kFileUnreadable, u"net.dic"}}));
}

TEST(DicScanCache, NarrowedAndKeptScansAgreeWithReadingEveryEntry) {
  TempDir dir;
  tools::GeneratorOptions options;
  options.entries = 4000;
  tools::GenerateGlossary(dir.path().string(), options);
  // Half-width kana, with and without voiced marks, in the first file of the first group; in
  // the second entry a mark begins a continuation line and joins the kana ending the line above.
  std::string first = dir.ReadBytes("g1_1.dic");
  first +=
      core::SjisEncode(U("#ｶﾞｲﾄﾞ\r\n        ・ｱﾅﾛｸﾞの説明。ｶﾞｲﾄﾞ TCP\r\n        ★ｶﾞｲﾄﾞ\r\n"
                         "#分割ﾂ\r\n        ・ﾂ\r\n         ﾞﾐ\r\n"));
  dir.WriteBytes("g1_1.dic", first);
  auto lg = LoadGlossaryIn(dir.folder(), core::BootMode::kSearch);
  DicScanCache cache(1 << 30);
  const char* words[] = {
      tools::kCommonWord, tools::kRareWord, "ア",   "す。", "ｱ", "ｶﾞ", "ガ", "a", "TCP", "。",
      "https://example",  "存在しない語",   "ヅミ", "づ"};
  for (int mode = 3; mode <= 8; ++mode) {
    for (const char* text : words) {
      for (int type = 0; type < 4; type += 3) {
        const SearchRequest request = Request(text, mode, type);
        RecordingSink every(lg->g), narrowed(lg->g), kept(lg->g);
        SearchDispatch(request, SearchContext{lg->g, every, {}, nullptr, false});
        SearchDispatch(request, SearchContext{lg->g, narrowed, {}, nullptr, true});
        SearchDispatch(request, SearchContext{lg->g, kept, {}, &cache});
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
