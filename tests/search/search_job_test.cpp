// Searches on their worker thread: the hits they hand over are the search's own, in its order;
// stopping ends them; two jobs one after the other, each stopped, share the scan memory safely.
// This file also runs under ThreadSanitizer in the test script.
#include "search/search_job.h"

#include "dict/loader.h"
#include "generator.h"
#include "search/fulltext_index.h"
#include "support/glossary_fixture.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>

namespace quodlet::search {
namespace {

using testing::LoadGlossaryIn;
using testing::TempDir;
using testing::U;

class SearchJobTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    tools::GeneratorOptions options;
    options.entries = 20000;
    tools::GenerateGlossary(dir_->path().string(), options);
    loaded_ = LoadGlossaryIn(dir_->folder(), core::BootMode::kSearch).release();
  }
  static void TearDownTestSuite() {
    delete loaded_;
    delete dir_;
  }
  static SearchRequest Request(core::SearchMode mode, const char* text) {
    return SearchRequest{U(text), mode, {}};
  }
  // The hits of a synchronous search, as items.
  static std::vector<std::u16string> Direct(const SearchRequest& r) {
    struct Sink : SearchSink {
      explicit Sink(const dict::Glossary& g) : g(g) {}
      void AddHeadwordHit(dict::EntryNo e) override { items.push_back(HeadwordItemText(g, e)); }
      void AddScanHit(std::u16string h, uint32_t group) override {
        items.push_back(ScanItemText(g, h, group));
      }
      void SetProgress(const std::u16string&) override {}
      const dict::Glossary& g;
      std::vector<std::u16string> items;
    } sink(loaded_->g);
    SearchDispatch(r, SearchContext{loaded_->g, sink});
    return sink.items;
  }
  static std::vector<std::u16string> Items(const std::vector<Hit>& hits) {
    std::vector<std::u16string> items;
    for (const Hit& h : hits) {
      items.push_back(h.entry != 0 ? HeadwordItemText(loaded_->g, h.entry)
                                   : ScanItemText(loaded_->g, h.header, h.group));
    }
    return items;
  }

  static TempDir* dir_;
  static testing::LoadedGlossary* loaded_;
};

TempDir* SearchJobTest::dir_ = nullptr;
testing::LoadedGlossary* SearchJobTest::loaded_ = nullptr;

TEST_F(SearchJobTest, BatchesTogetherAreTheSearchsHitsInOrder) {
  for (const SearchRequest& r : {Request(core::SearchMode::kFullText, tools::kCommonWord),
                                 Request(core::SearchMode::kHeadword, "ア")}) {
    std::atomic<int> wakes = 0;
    DicScanCache cache(1 << 30);
    SearchJob job(loaded_->g, &cache, r, [&] { ++wakes; });
    std::vector<Hit> hits;
    // Taken while the search runs, as the main window does when woken.
    for (;;) {
      SearchJob::Batch b = job.Take();
      hits.insert(hits.end(), b.hits.begin(), b.hits.end());
      if (b.finished) {
        EXPECT_FALSE(b.outcome.cancelled);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(wakes.load(), 1);
    const std::vector<std::u16string> direct = Direct(r);
    EXPECT_GT(direct.size(), 10u);
    EXPECT_EQ(Items(hits), direct);
  }
}

TEST_F(SearchJobTest, TwoScansStoppedOneAfterTheOther) {
  DicScanCache cache(1 << 30);
  std::vector<std::u16string> full = Direct(Request(core::SearchMode::kFullText, "の"));
  for (int round = 0; round < 2; ++round) {
    std::atomic<bool> woken = false;
    SearchJob job(loaded_->g, &cache, Request(core::SearchMode::kFullText, "の"),
                  [&] { woken = true; });
    // Stopped as soon as the first hits are there, well before the end of the files.
    while (!woken && !job.Finished())
      std::this_thread::yield();
    job.RequestStop();
    job.Wait();
    SearchJob::Batch b = job.Take();
    EXPECT_TRUE(b.finished);
    EXPECT_TRUE(b.outcome.cancelled) << round;
    EXPECT_LT(b.hits.size(), full.size()) << round;
    EXPECT_TRUE(b.outcome.problems.empty());
  }
  // A scan stopped while it read a file keeps nothing of it: a whole search afterwards finds
  // everything.
  SearchJob whole(loaded_->g, &cache, Request(core::SearchMode::kFullText, "の"), {});
  whole.Wait();
  EXPECT_EQ(Items(whole.Take().hits), full);
}

TEST_F(SearchJobTest, ProgressTextIsHandedOverBeforeTheIndexesAreBuilt) {
  // Building the indexes of a large glossary takes seconds without a hit or a tick: the owner
  // hears of the search first, so the progress title shows while the user waits.
  TempDir cache;
  FulltextIndexStore store({}, cache.path().string());
  std::vector<std::u16string> dics;
  for (uint32_t g = 1; g <= loaded_->g.GroupCount(); ++g) {
    for (const dict::DictFile& d : loaded_->g.Group(g).Dicts)
      dics.push_back(d.DicPath);
  }
  std::atomic<int> wakes = 0;
  std::atomic<bool> indexed_at_first_wake = true;
  SearchJob job(
      loaded_->g, nullptr, Request(core::SearchMode::kFullText, tools::kCommonWord),
      [&] {
        if (wakes++ > 0) return;
        bool any = false;
        for (const std::u16string& d : dics)
          any = any || std::filesystem::exists(store.IndexPathOf(d));
        indexed_at_first_wake = any;
      },
      true, &store);
  job.Wait();
  EXPECT_FALSE(indexed_at_first_wake);
  for (const std::u16string& d : dics)
    EXPECT_TRUE(std::filesystem::exists(store.IndexPathOf(d)));
  SearchJob::Batch b = job.Take();
  EXPECT_TRUE(b.finished);
  EXPECT_EQ(Items(b.hits), Direct(Request(core::SearchMode::kFullText, tools::kCommonWord)));
}

TEST_F(SearchJobTest, DestroyingARunningJobStopsItBeforeItGoes) {
  auto wakes = std::make_shared<std::atomic<int>>(0);
  auto job = std::make_unique<SearchJob>(
      loaded_->g, nullptr, Request(core::SearchMode::kFullText, "の"), [wakes] { ++*wakes; });
  job.reset();  // stops and joins: the worker is gone and wakes no one any more
  const int after = wakes->load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(wakes->load(), after);
}

}  // namespace
}  // namespace quodlet::search
