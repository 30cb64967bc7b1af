#include "core/sjis.h"
#include "core/text_fold.h"
#include "dict/dic_file.h"
#include "generator.h"
#include "search/all_subjects.h"
#include "search/dic_scan.h"
#include "search/fulltext_search.h"
#include "search/search.h"
#include "support/glossary_fixture.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace quodlet::search {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;
using testing::U8;

// The six scans of the DIC-file search modes.
struct Scan {
  int mode;
  ScanKind kind;
  std::u16string_view markers;
};
constexpr Scan kScans[] = {
    {3, ScanKind::kMarkedBlocks, u"★◆"}, {4, ScanKind::kWordInformation, u""},
    {5, ScanKind::kFullText, u""},       {6, ScanKind::kMarkedBlocks, u"※"},
    {7, ScanKind::kMarkedBlocks, u"▼▽"}, {8, ScanKind::kMarkedBlocks, u"・"}};

// Entries that put the traps in one file: a column whose pieces join with nothing between them,
// half-width katakana with voiced marks inside and across pieces, trailing blanks, a
// continuation line with blanks after its marker column, a line too short for a marker.
constexpr char kTrapEntries[] =
    "#コラム\r\n"
    "        [こらむ] [名] 列\r\n"
    "        ・本文の段落。\r\n"
    "        ※コラム一\r\n"
    "         二行目\r\n"
    "          三行目  \r\n"
    "        【用例】例文。\r\n"
    "#ｶﾞｲﾄﾞ\r\n"
    "        [ｶﾞｲﾄﾞ] [名]\r\n"
    "        ・ｱﾅﾛｸﾞの説明。ﾃﾞｰﾀ TCP\r\n"
    "        ★ｶﾞｲﾄﾞ ﾌﾞｯｸ\r\n"
    "#分割\r\n"
    "        [ぶんかつ] [名] ｶ\r\n"
    "        ﾞﾀ\r\n"
    "        ・ﾊ\r\n"
    "         ﾟｿｺﾝ\r\n"
    "        ▼参考\r\n"
    "        ▽https://example.org/a  \r\n"
    "#短い\r\n"
    " x\r\n"
    "        ・Ａ１ａ1ｂ２\r\n"
    "#空\r\n";

// Writes a generated glossary with the trap entries added to its first DIC file.
void WriteGlossary(const TempDir& dir, uint32_t entries, bool rich = false) {
  tools::GeneratorOptions options;
  options.entries = entries;
  options.rich = rich;
  options.groups = 2;
  options.files_per_group = 2;
  tools::GenerateGlossary(dir.path().string(), options);
  std::string first = dir.ReadBytes("g1_1.dic");
  first += core::SjisEncode(U(kTrapEntries));
  dir.WriteBytes("g1_1.dic", first);
}

// What the program's scan hands over, and what the index gives for the same search.
class IndexedSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { Write(false); }
  void Write(bool rich) {
    WriteGlossary(dir_, 1500, rich);
    lg_ = LoadGlossaryIn(dir_.folder(), core::BootMode::kSearch);
    cache_ = (dir_.path() / "cache").string();
    store_ = std::make_unique<FulltextIndexStore>(std::u16string(), cache_);
  }

  struct Sink : SearchSink {
    explicit Sink(const dict::Glossary& g) : g(g) {}
    void AddHeadwordHit(dict::EntryNo) override {}
    void AddScanHit(std::u16string header, uint32_t group) override {
      items.push_back(ScanItemText(g, header, group));
    }
    void SetProgress(const std::u16string&) override {}
    const dict::Glossary& g;
    std::vector<std::u16string> items;
  };

  // The scan, through the program's search, reading every entry.
  std::vector<std::u16string> Scanned(const Scan& scan, std::u16string_view input) {
    Sink sink(lg_->g);
    request_.input = std::u16string(input);
    request_.mode = static_cast<core::SearchMode>(scan.mode);
    SearchContext ctx{lg_->g, sink, {}, nullptr, false};
    SearchDispatch(request_, ctx);
    return sink.items;
  }

  // The same search through the index of every file; nothing when the index is not used.
  std::optional<std::vector<std::u16string>> Indexed(const Scan& scan) {
    const Query q = InterpretInput(request_);
    Matcher matcher(q.text, MatchOptions{q.match_type, section_.Grep, section_.GrepMini});
    std::vector<std::u16string> items;
    for (uint32_t g = 1; g <= lg_->g.GroupCount(); ++g) {
      for (const dict::DictFile& d : lg_->g.Group(g).Dicts) {
        IndexedSearchCallbacks callbacks{
            [&](const std::u16string& header) { items.push_back(ScanItemText(lg_->g, header, g)); },
            {}};
        const IndexedSearch used =
            SearchDicFileIndexed(*store_, d.DicPath, scan.kind, scan.markers, matcher, callbacks);
        if (used == IndexedSearch::kNoIndexUse) return std::nullopt;
        EXPECT_EQ(used, IndexedSearch::kSearched) << U8(d.DicPath);
      }
    }
    return items;
  }

  // Random pieces of every kind of subject of random entries, mutated, searched for both ways.
  void CheckRandomTextsFromTheCorpus();

  TempDir dir_;
  std::unique_ptr<testing::LoadedGlossary> lg_;
  std::string cache_;
  std::unique_ptr<FulltextIndexStore> store_;
  SearchRequest request_;
  settings::SectionSettings& section_ = request_.section;
};

TEST_F(IndexedSearchTest, TrapsFindWhatTheScanFinds) {
  struct Case {
    const char* input;
    int mode;
    int match_type;
    bool grep;
    size_t hits;  // what the scan finds, so that each case tests something
  };
  const Case cases[] = {
      {"ム一二行目", 6, 0, false, 1},      // column pieces joined with nothing between them
      {"一二行目三行目", 6, 0, false, 0},  // the third piece begins with a blank
      {"目  ", 6, 2, false, 1},            // trailing blanks of a block piece
      {"二行目 三", 6, 0, false, 1},       // the blank after the marker column
      {"ガイド", 5, 0, false, 1},          // half-width kana with a voiced mark
      {"ｶﾞｲﾄﾞﾌﾞｯｸ", 3, 3, false, 0},       // the blank stays
      {"ｶﾞｲﾄﾞ ﾌﾞｯｸ", 3, 3, false, 1},
      {"が", 4, 0, false, 1},  // a mark that begins a piece joins the kana ending the one before
      {"ガタ", 4, 0, false, 1},
      {"か゛", 4, 0, false, 0},
      {"ぱそ", 8, 0, false, 1},
      {"ﾊﾟｿｺﾝ", 8, 3, false, 1},
      {"は゜そ", 8, 0, false, 0},
      {"あ", 5, 0, false, 0},  // one character
      {"ナ", 5, 0, false, 2},
      {"ﾅ", 8, 0, false, 1},
      {"一", 6, 1, false, 0},
      {"コ", 6, 1, false, 1},          // prefix
      {"例文。", 5, 2, false, 1},      // suffix
      {"ｶﾞｲﾄﾞ ﾌﾞｯｸ", 3, 3, false, 1},  // exact
      {"^コラム", 6, 0, true, 1},      // anchors
      {"目  $", 6, 0, true, 1},
      {"コ.ム一", 6, 0, true, 1},  // literal runs around a wildcard
      {"[こ]ラム[^x]二", 6, 0, true, 1},
      {"a\\01", 5, 0, true, 0},  // "\0" only matches full-width digits
      {"ａ\\0", 5, 0, true, 1},
      {"\\a1", 5, 0, true, 0},
      {"[ア-ン]ﾀ", 4, 0, true, 1},  // a range beside a literal
      {"[ア-ン].ﾀ", 4, 0, true, 1},
      {"https://example.org/a", 7, 0, false, 1},
      {"参考https", 7, 0, false, 1},  // two marker lines of one block, joined
      {"が[^0-9]", 4, 0, true, 1},    // a range: the subject folded whole joins ｶ and ﾞ
      {"ぱ[^0-9]", 8, 0, true, 1},
      {"x", 5, 0, false, 0},  // a line too short for a marker, not indented
  };
  for (const Case& c : cases) {
    section_.IttiZenKo = static_cast<core::MatchType>(c.match_type);
    section_.Grep = c.grep;
    section_.GrepMini = true;
    const Scan& scan = kScans[c.mode - 3];
    const std::vector<std::u16string> want = Scanned(scan, U(c.input));
    EXPECT_GE(want.size(), c.hits) << c.input << " mode " << c.mode;
    const std::optional<std::vector<std::u16string>> got = Indexed(scan);
    ASSERT_TRUE(got) << c.input << " mode " << c.mode;
    EXPECT_EQ(*got, want) << c.input << " mode " << c.mode << " type " << c.match_type;
  }
}

// The program's search with the indexes, and with the files read on several threads, hands over
// what the scan on one thread does, in the same order and with the same progress texts.
TEST_F(IndexedSearchTest, ProgramSearchWithIndexesAndThreadsEqualsTheScan) {
  struct Recorder : SearchSink {
    explicit Recorder(const dict::Glossary& g) : g(g) {}
    void AddHeadwordHit(dict::EntryNo) override {}
    void AddScanHit(std::u16string header, uint32_t group) override {
      items.push_back(ScanItemText(g, header, group));
    }
    void SetProgress(const std::u16string& title) override { titles.push_back(title); }
    const dict::Glossary& g;
    std::vector<std::u16string> items, titles;
  };
  // The second DIC file's index cannot be had: a folder stands where it would be written.
  std::filesystem::create_directories(store_->IndexPathOf(lg_->g.Group(1).Dicts[1].DicPath));
  size_t searched = 0;
  for (const char* text : {tools::kCommonWord, tools::kRareWord, "ム一二行目", "ガイド", "。",
                           "[ア-ン]ﾀ", "...", "ｶﾞｲﾄﾞ ﾌﾞｯｸ"}) {
    for (const Scan& scan : kScans) {
      for (int type : {0, 1, 3}) {
        request_.input = U(text);
        request_.mode = static_cast<core::SearchMode>(scan.mode);
        section_.IttiZenKo = static_cast<core::MatchType>(type);
        section_.Grep = text[0] == '[' || text[0] == '.';
        Recorder one(lg_->g), indexed(lg_->g), threaded(lg_->g), both(lg_->g);
        SearchDispatch(request_, SearchContext{lg_->g, one, {}, nullptr, true, nullptr, 1});
        SearchDispatch(request_,
                       SearchContext{lg_->g, indexed, {}, nullptr, true, store_.get(), 1});
        SearchDispatch(request_, SearchContext{lg_->g, threaded, {}, nullptr, true, nullptr, 3});
        SearchDispatch(request_, SearchContext{lg_->g, both, {}, nullptr, true, store_.get(), 3});
        EXPECT_EQ(indexed.items, one.items) << text << " mode " << scan.mode << " type " << type;
        EXPECT_EQ(threaded.items, one.items) << text << " mode " << scan.mode << " type " << type;
        EXPECT_EQ(both.items, one.items) << text << " mode " << scan.mode << " type " << type;
        EXPECT_EQ(threaded.titles, one.titles) << text << " mode " << scan.mode;
        EXPECT_EQ(both.titles, indexed.titles) << text << " mode " << scan.mode;
        searched += one.items.size();
      }
    }
  }
  EXPECT_GT(searched, 1000u);
  EXPECT_EQ(store_->Get(lg_->g.Group(1).Dicts[1].DicPath, false), nullptr);
  EXPECT_NE(store_->Get(lg_->g.Group(1).Dicts[0].DicPath, false), nullptr);
}

TEST_F(IndexedSearchTest, StopEndsAnIndexedOrThreadedSearchAtOnce) {
  for (FulltextIndexStore* store : {store_.get(), static_cast<FulltextIndexStore*>(nullptr)}) {
    struct Stopping : SearchSink {
      explicit Stopping(std::stop_source& stop) : stop(stop) {}
      void AddHeadwordHit(dict::EntryNo) override {}
      void AddScanHit(std::u16string, uint32_t) override {
        if (++hits == 3) stop.request_stop();
      }
      void SetProgress(const std::u16string&) override {}
      std::stop_source& stop;
      int hits = 0;
    };
    std::stop_source stop;
    Stopping sink(stop);
    request_.input = U("。");
    request_.mode = core::SearchMode::kFullText;
    const SearchOutcome outcome = SearchDispatch(
        request_, SearchContext{lg_->g, sink, stop.get_token(), nullptr, true, store, 3});
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LE(sink.hits, 4) << (store ? "indexed" : "threaded");
  }
}

TEST_F(IndexedSearchTest, FilesBuiltAtOnceEqualFilesBuiltOneByOne) {
  std::vector<std::u16string> dics;
  for (uint32_t g = 1; g <= lg_->g.GroupCount(); ++g) {
    for (const dict::DictFile& d : lg_->g.Group(g).Dicts)
      dics.push_back(d.DicPath);
  }
  FulltextIndexStore together({}, cache_ + "-together");
  together.Prepare(dics, 3);
  for (const std::u16string& d : dics) {
    ASSERT_NE(together.Get(d, false), nullptr) << U8(d);
    ASSERT_TRUE(store_->Rebuild(d));
    const std::optional<std::string> one =
        core::ReadWholeFile(core::FromNativePath(store_->IndexPathOf(d)));
    const std::optional<std::string> all =
        core::ReadWholeFile(core::FromNativePath(together.IndexPathOf(d)));
    ASSERT_TRUE(one && all);
    EXPECT_EQ(*one, *all) << U8(d);
  }
}

TEST_F(IndexedSearchTest, PatternsWithoutLiteralTextAreLeftToTheScan) {
  section_.Grep = true;
  section_.GrepMini = true;
  for (const char* input : {"", ".", "[ア-ン]", "\\a\\0", "^$", "[^x].", "[\\]]"}) {
    Scanned(kScans[2], U(input));
    EXPECT_FALSE(Indexed(kScans[2])) << input;
  }
  section_.Grep = false;
  Scanned(kScans[2], u"");
  EXPECT_FALSE(Indexed(kScans[2]));
}

// Texts taken from the glossary's own subjects, changed the ways a user types them.
std::u16string Mutate(std::u16string text, std::mt19937& rng, bool& grep) {
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
  switch (pick(9)) {
    case 0:
      text = core::ToFullWidth(text);
      break;
    case 1:
      text = core::ToKatakana(text);
      break;
    case 2:
      text = core::ToUpper(text);
      break;
    case 3: {  // half-width katakana, voiced marks as separate characters
      std::u16string half;
      for (char16_t c : core::ToKatakana(text)) {
        const char16_t base = core::HalfWidthBaseChar(c);
        if (base == 0) {
          half.push_back(c);
          continue;
        }
        half.push_back(base);
        const std::u16string back = core::ToFullWidth(half.substr(half.size() - 1));
        if (core::FoldChar(back[0]) != core::FoldChar(c)) {
          half.push_back(core::FoldText(std::u16string{base, 0xFF9E}) ==
                                 std::u16string(1, core::FoldChar(c))
                             ? 0xFF9E
                             : 0xFF9F);
        }
      }
      text = half;
      break;
    }
    case 4:  // a wildcard
      grep = true;
      text[pick(static_cast<uint32_t>(text.size()))] = u'.';
      break;
    case 5:  // a class
      grep = true;
      text.insert(pick(static_cast<uint32_t>(text.size())), u"[ア-ンー]");
      break;
    case 6:
      grep = true;
      text = u"^" + text;
      break;
    case 7:
      grep = true;
      text += u"$";
      break;
    default:
      break;
  }
  return text;
}

void IndexedSearchTest::CheckRandomTextsFromTheCorpus() {
  // Candidate texts: pieces of every kind of subject of random entries.
  std::vector<std::u16string> corpus;
  for (uint32_t g = 1; g <= lg_->g.GroupCount(); ++g) {
    for (const dict::DictFile& d : lg_->g.Group(g).Dicts) {
      for (const Scan& scan : kScans) {
        EntryScanCallbacks callbacks{[] { return EntryAction::kRead; },
                                     [&](const std::u16string&, const std::u16string& subject) {
                                       if (!subject.empty()) corpus.push_back(subject);
                                     }};
        ScanDicEntries(d.DicPath, scan.kind, scan.markers, false, callbacks);
      }
    }
  }
  std::mt19937 rng(20240611);
  int used = 0, runs = 0;
  for (int i = 0; i < 400; ++i) {
    const std::u16string& subject = corpus[rng() % corpus.size()];
    const size_t length = 1 + rng() % 6;
    const size_t at = rng() % subject.size();
    bool grep = false;
    std::u16string text = Mutate(subject.substr(at, length), rng, grep);
    const Scan& scan = kScans[rng() % std::size(kScans)];
    section_.IttiZenKo = static_cast<core::MatchType>(rng() % 4);
    section_.Grep = grep;
    section_.GrepMini = rng() % 2 == 0;
    const std::vector<std::u16string> want = Scanned(scan, text);
    const std::optional<std::vector<std::u16string>> got = Indexed(scan);
    ++runs;
    if (!got) continue;
    ++used;
    EXPECT_EQ(*got, want) << U8(text) << " mode " << scan.mode << " type "
                          << core::NumberOf(section_.IttiZenKo) << " grep " << grep;
  }
  EXPECT_GT(used, runs * 3 / 4);  // most searches have literal text to narrow with
}

TEST_F(IndexedSearchTest, RandomTextsFromTheCorpusFindWhatTheScanFinds) {
  CheckRandomTextsFromTheCorpus();
}

// Running text: most character pairs are in a few entries and share their lists.
class RichIndexedSearchTest : public IndexedSearchTest {
 protected:
  void SetUp() override { Write(true); }
};

TEST_F(RichIndexedSearchTest, RandomTextsFromTheCorpusFindWhatTheScanFinds) {
  CheckRandomTextsFromTheCorpus();
}

// The subjects read in one pass are the ones each scan reads on its own.
TEST(AllSubjects, EqualTheSubjectsOfEachScan) {
  TempDir dir;
  WriteGlossary(dir, 300);
  for (const char* name : {"g1_1.dic", "g2_2.dic"}) {
    const std::u16string path = dir.file(name);
    std::vector<AllSubjects> all;
    core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
    dict::SkipDicHeader(reader, false);
    ASSERT_TRUE(ScanAllSubjects(reader, [&](const AllSubjects& a) { all.push_back(a); }));
    for (const Scan& scan : kScans) {
      size_t i = 0;
      EntryScanCallbacks callbacks{
          [] { return EntryAction::kRead; },
          [&](const std::u16string& header, const std::u16string& subject) {
            ASSERT_LT(i, all.size());
            EXPECT_EQ(all[i].header, header);
            EXPECT_EQ(all[i].Subject(scan.kind, scan.markers), subject)
                << name << " entry " << i << " mode " << scan.mode;
            ++i;
          }};
      ASSERT_TRUE(ScanDicEntries(path, scan.kind, scan.markers, true, callbacks));
      EXPECT_EQ(i, all.size());
    }
  }
}

TEST(RequiredTexts, LiteralRunsOfPatterns) {
  struct Case {
    const char* text;
    bool grep, mini;
    std::vector<std::string> runs;  // empty: no index use
  };
  const Case cases[] = {
      {"ＡＢ", false, false, {"ab"}},
      {"", false, false, {}},
      {"a.b", false, false, {"a.b"}},
      {"ab.cd", true, false, {"ab", "cd"}},
      {"a[xy]b", true, false, {"a", "b"}},
      {"a[^xy]bc", true, false, {"a", "bc"}},
      {"ab[x-z]cd", true, false, {"ab", "cd"}},
      {"ab[x\\]]cd", true, false, {"ab"}},  // where such a class ends depends on the subject
      {"ab[x-]cd]e", true, false, {"ab"}},
      {"ab[cd", true, false, {"ab"}},
      {"a\\ab", true, true, {"a", "b"}},
      {"a\\0b", true, true, {"a", "b"}},
      {"a\\\\b", true, true, {"a\\b"}},
      {"a\\xb", true, true, {"a\\xb"}},
      {"a\\", true, true, {"a\\"}},
      {"a\\b", true, false, {"a\\b"}},
      {"...", true, false, {}},
      {"\\a", true, true, {}},
  };
  for (const Case& c : cases) {
    Matcher matcher(U(c.text), MatchOptions{core::MatchType::kAnywhere, c.grep, c.mini});
    const std::optional<std::vector<std::u16string>> runs = RequiredTexts(matcher);
    if (c.runs.empty()) {
      EXPECT_FALSE(runs) << c.text;
      continue;
    }
    ASSERT_TRUE(runs) << c.text;
    std::vector<std::string> got;
    for (const std::u16string& r : *runs)
      got.push_back(U8(r));
    EXPECT_EQ(got, c.runs) << c.text;
  }
}

// The index files themselves: kept in step with the DIC file, never trusted when damaged.
class FulltextStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteSjis("a.dic", std::string(testing::kDicHeader) +
                                "#ATM\r\n        ・転送の方式。\r\n"
                                "#ISDN\r\n        ・デジタル網。\r\n");
    dic_ = dir_.file("a.dic");
    cache_ = (dir_.path() / "cache").string();
  }
  std::vector<std::u16string> Find(FulltextIndexStore& store, const char* text,
                                   IndexedSearch expect = IndexedSearch::kSearched) {
    Matcher matcher(U(text), MatchOptions{});
    std::vector<std::u16string> hits;
    IndexedSearchCallbacks callbacks{[&](const std::u16string& h) { hits.push_back(h); }, {}};
    EXPECT_EQ(SearchDicFileIndexed(store, dic_, ScanKind::kFullText, u"", matcher, callbacks),
              expect)
        << text;
    return hits;
  }
  void Touch(int seconds_later) {
    const auto p = dir_.path() / "a.dic";
    std::filesystem::last_write_time(
        p, std::filesystem::last_write_time(p) + std::chrono::seconds(seconds_later));
  }

  TempDir dir_;
  std::u16string dic_;
  std::string cache_;
};

TEST_F(FulltextStoreTest, ChangedDicFileIsIndexedAgain) {
  FulltextIndexStore store({}, cache_);
  EXPECT_EQ(Find(store, "方式"), std::vector<std::u16string>{u"ATM"});
  const std::string path = store.IndexPathOf(dic_);
  ASSERT_TRUE(std::filesystem::exists(path));
  // Same size, new date-time: the old index's entry offsets would still look valid.
  dir_.WriteSjis("a.dic", std::string(testing::kDicHeader) +
                              "#ISDN\r\n        ・デジタル網。\r\n"
                              "#ATM\r\n        ・転送の方式。\r\n");
  Touch(10);
  EXPECT_EQ(Find(store, "方式"), std::vector<std::u16string>{u"ATM"});
  EXPECT_EQ(Find(store, "網"), std::vector<std::u16string>{u"ISDN"});
  // A new process finds the rebuilt file valid.
  FulltextIndexStore again({}, cache_);
  ASSERT_NE(again.Get(dic_, false), nullptr);
  EXPECT_EQ(again.Get(dic_, false)->EntryStart(0), store.Get(dic_, false)->EntryStart(0));
}

TEST_F(FulltextStoreTest, DamagedIndexIsBuiltAgain) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"truncated", [](std::string& b) { b.resize(b.size() - 3); }},
      {"cut to the header", [](std::string& b) { b.resize(100); }},
      {"zeroed", [](std::string& b) { std::fill(b.begin(), b.end(), '\0'); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"other version", [](std::string& b) { b[8] = static_cast<char>(b[8] + 1); }},
      {"foreign", [](std::string& b) { b.replace(0, 8, "PK\x03\x04xxxx"); }},
      {"table byte", [](std::string& b) { b[130] = static_cast<char>(b[130] ^ 1); }},
      {"list bytes",
       [](std::string& b) {
         uint64_t lists = 0;
         std::memcpy(&lists, b.data() + 64, 8);
         for (size_t i = lists; i < b.size(); ++i)
           b[i] = static_cast<char>(b[i] ^ 0x40);
       }},
  };
  for (const Case& c : cases) {
    FulltextIndexStore store({}, cache_);
    ASSERT_EQ(Find(store, "方式"), std::vector<std::u16string>{u"ATM"}) << c.what;
    const std::string path = store.IndexPathOf(dic_);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    ASSERT_TRUE(WriteIndexFileAtomically(path, bytes));
    FulltextIndexStore fresh({}, cache_);
    if (c.what == std::string("list bytes")) {
      // Only the list that is read can tell: that search goes to the scan, the next rebuilds.
      Find(fresh, "網", IndexedSearch::kUnavailable);
    } else {
      EXPECT_EQ(fresh.Get(dic_, false), nullptr) << c.what;
    }
    EXPECT_EQ(Find(fresh, "網"), std::vector<std::u16string>{u"ISDN"}) << c.what;
    EXPECT_EQ(Find(fresh, "転送"), std::vector<std::u16string>{u"ATM"}) << c.what;
  }
}

TEST_F(FulltextStoreTest, StoppedBuildLeavesNoIndexAndNoNote) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(BuildFulltextIndex(dic_, stop.get_token()));
  FulltextIndexStore store({}, cache_);
  store.Prepare({dic_}, 2, stop.get_token());
  EXPECT_FALSE(std::filesystem::exists(store.IndexPathOf(dic_)));
  EXPECT_EQ(store.Get(dic_, false), nullptr);
  EXPECT_TRUE(store.TakeNote().empty());
  // Not stopped, the same store builds it.
  ASSERT_TRUE(BuildFulltextIndex(dic_));
  EXPECT_EQ(Find(store, "方式"), std::vector<std::u16string>{u"ATM"});
  EXPECT_TRUE(std::filesystem::exists(store.IndexPathOf(dic_)));
}

TEST_F(FulltextStoreTest, UnwritableCacheFallsBackToTheScanWithOneNote) {
  dir_.WriteBytes("not-a-folder", "x");
  FulltextIndexStore store({}, (dir_.path() / "not-a-folder" / "cache").string());
  Find(store, "方式", IndexedSearch::kUnavailable);
  EXPECT_FALSE(store.TakeNote().empty());
  Find(store, "網", IndexedSearch::kUnavailable);
  EXPECT_TRUE(store.TakeNote().empty());
}

// Two builders writing one index at once (two processes on one glossary): a reader finds the
// one file or the other whole, never a mix or a part, and no temporary file is left behind.
TEST_F(FulltextStoreTest, WritersAtOnceLeaveOneWholeFile) {
  const std::optional<std::string> built = BuildFulltextIndex(dic_);
  ASSERT_TRUE(built);
  const std::string first = *built;
  const std::string second = first + std::string(first.size(), 'x');
  std::filesystem::create_directories(cache_);
  const std::string path = cache_ + "/a.qfti";
  ASSERT_TRUE(WriteIndexFileAtomically(path, first));
  std::atomic<bool> done{false};
  std::atomic<int> failed_writes{0};
  auto writer = [&](const std::string& bytes) {
    for (int i = 0; i < 200; ++i) {
      if (!WriteIndexFileAtomically(path, bytes)) ++failed_writes;
    }
  };
  std::thread a(writer, std::cref(first));
  std::thread b(writer, std::cref(second));
  int mixed = 0, reads = 0;
  std::thread reader([&] {
    while (!done) {
      std::ifstream in(path, std::ios::binary);
      const std::string got((std::istreambuf_iterator<char>(in)), {});
      mixed += got != first && got != second;
      ++reads;
    }
  });
  a.join();
  b.join();
  done = true;
  reader.join();
  EXPECT_EQ(failed_writes, 0);
  EXPECT_EQ(mixed, 0) << reads << " reads";
  for (const auto& entry : std::filesystem::directory_iterator(cache_))
    EXPECT_EQ(entry.path().filename(), "a.qfti");
}

TEST_F(FulltextStoreTest, IndexGoesBesideTheVxiFilesOrToTheCacheNamedByTheFullPath) {
  FulltextIndexStore cached({}, cache_);
  FulltextIndexStore beside(dir_.folder() + u"vxi/", cache_);
  const std::string in_cache = cached.IndexPathOf(dic_);
  EXPECT_EQ(in_cache.rfind(cache_ + "/a-", 0), 0u) << in_cache;
  EXPECT_EQ(beside.IndexPathOf(dic_).rfind((dir_.path() / "vxi" / "a-").string(), 0), 0u);
  // Two DIC files of one name in two folders.
  EXPECT_NE(cached.IndexPathOf(dir_.folder() + u"x/a.dic"), in_cache);
  std::filesystem::create_directories(dir_.path() / "vxi");
  EXPECT_EQ(Find(beside, "方式"), std::vector<std::u16string>{u"ATM"});
  EXPECT_TRUE(std::filesystem::exists(beside.IndexPathOf(dic_)));
}

TEST_F(FulltextStoreTest, LinkInPlaceOfTheIndexIsNotFollowed) {
  FulltextIndexStore store({}, cache_);
  const std::string path = store.IndexPathOf(dic_);
  std::filesystem::create_directories(cache_);
  dir_.WriteBytes("victim", "keep");
  std::filesystem::create_symlink(dir_.path() / "victim", path);
  EXPECT_EQ(Find(store, "方式"), std::vector<std::u16string>{u"ATM"});
  EXPECT_EQ(dir_.ReadBytes("victim"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  // Nothing is left behind by the writes.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(cache_))
    files += e.path().string().find(".tmp-") == std::string::npos ? 1 : 100;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace quodlet::search
