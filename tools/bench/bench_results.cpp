// bench-results FOLDER: the result list of a full-text search for common words in the glossary
// in FOLDER: making the items' texts from the hits, sorting them into the list in one batch (as
// quodlet-cli does) and in batches of a tenth (as the main window takes them while the search
// runs), and writing the list as UTF-8. Each timed run starts from hits made afresh in the
// order the search gave them, so their texts lie in memory as a search leaves them.
#include "bench_app.h"
#include "bench_util.h"
#include "core/utf.h"
#include "search/fulltext_search.h"
#include "search/search.h"
#include "search/search_job.h"
#include "ui/application.h"
#include "ui/result_list.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace quodlet;

struct GatheringSink : search::SearchSink {
  void AddHeadwordHit(dict::EntryNo e) override { hits.push_back({e, {}, 0}); }
  void AddScanHit(std::u16string header, uint32_t group) override {
    hits.push_back({0, std::move(header), group});
  }
  void SetProgress(const std::u16string&) override {}
  std::vector<search::Hit> hits;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench-results FOLDER\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  bench::SilentPlatform platform;
  ui::Application app(platform);
  if (!bench::StartIn(folder, core::BootMode::kVxi, app)) return 1;
  const dict::Glossary& g = app.glossary;
  std::printf("Result lists on %s: %u entries (medians of 5)\n", folder.c_str(), g.EntryCount());
  std::printf("  %-12s %8s %10s %12s %14s %10s\n", "word", "items", "texts ms", "one batch ms",
              "ten batches ms", "UTF-8 ms");
  for (const char* word : {"データ", "計算機", "を記録する"}) {
    GatheringSink sink;
    search::SearchDispatch(
        search::SearchRequest{core::Utf8ToUtf16(word), core::SearchMode::kFullText, {}},
        search::SearchContext{g, sink, {}, nullptr, true, app.fulltext.get()});
    const std::vector<search::Hit>& hits = sink.hits;
    if (hits.empty()) continue;
    std::vector<std::u16string> items;
    const double texts = bench::MedianInProcess([&] { items = search::HitItemTexts(g, hits); }, 5);
    const double one = bench::MedianInProcess(
                           [&] {
                             ui::ResultList list;
                             list.AddSorted(search::HitItemTexts(g, hits));
                           },
                           5) -
                       texts;
    const double ten =
        bench::MedianInProcess(
            [&] {
              ui::ResultList list;
              const size_t step = (hits.size() + 9) / 10;
              for (size_t from = 0; from < hits.size(); from += step) {
                const std::vector<search::Hit> part(
                    hits.begin() + static_cast<long>(from),
                    hits.begin() + static_cast<long>(std::min(hits.size(), from + step)));
                list.AddSorted(search::HitItemTexts(g, part));
              }
            },
            5) -
        texts;
    ui::ResultList sorted;
    sorted.AddSorted(search::HitItemTexts(g, hits));
    const double utf8 =
        bench::MedianInProcess([&] { const std::string out = core::Utf8Lines(sorted.items()); }, 5);
    std::printf("  %-12s %8zu %10.1f %12.1f %14.1f %10.1f\n", word, hits.size(), texts * 1e3,
                one * 1e3, ten * 1e3, utf8 * 1e3);
  }
  return 0;
}
