// bench-search FOLDER: search speed on the glossary in FOLDER, in process, next to ripgrep and
// grep counting the same word in the same DIC files (whole processes) in the same run.
#include "bench_app.h"
#include "bench_util.h"
#include "core/sjis.h"
#include "core/utf.h"
#include "generator.h"
#include "search/dic_scan.h"
#include "search/search_job.h"
#include "ui/application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace quodlet;

struct CountingSink : search::SearchSink {
  void AddHeadwordHit(dict::EntryNo) override { ++hits; }
  void AddScanHit(std::u16string, uint32_t) override { ++hits; }
  void SetProgress(const std::u16string&) override {}
  long hits = 0;
};

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench-search FOLDER\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  bench::SilentPlatform platform;
  ui::Application app(platform);
  if (!bench::StartIn(folder, core::BootMode::kSearch, app)) return 1;
  const dict::Glossary& g = app.glossary;
  if (g.EntryCount() == 0) {  // the queries are taken from the glossary's own headwords
    std::fprintf(stderr, "bench-search: no entries in %s\n", folder.c_str());
    return 1;
  }
  const double dic_mb = static_cast<double>(g.DicBytesTotal) / 1e6;
  std::printf("Search on %s: %u entries, %.1f MB of DIC files (medians)\n", folder.c_str(),
              g.EntryCount(), dic_mb);

  auto request = [](int mode, int match_type, const std::u16string& text) {
    search::SearchRequest r{text, static_cast<core::SearchMode>(mode), {}};
    r.section.IttiZenKo = static_cast<core::MatchType>(match_type);
    return r;
  };
  auto run = [&](int mode, int match_type, const std::u16string& text, search::DicScanCache* cache,
                 bool narrow = true) {
    CountingSink sink;
    search::SearchDispatch(request(mode, match_type, text),
                           search::SearchContext{g, sink, {}, cache, narrow});
    return sink.hits;
  };

  // (a) headword prefix searches: 50 two-character prefixes taken across the index.
  std::vector<std::u16string> prefixes;
  for (int i = 0; i < 50; ++i) {
    std::u16string_view key =
        g.Key(g.SortedAt(1 + static_cast<uint32_t>(i) * (g.EntryCount() / 50)));
    prefixes.emplace_back(key.substr(0, 2));
  }
  std::vector<double> per_query;
  long max_hits = 0;
  for (const auto& p : prefixes) {
    long hits = 0;
    per_query.push_back(bench::MedianInProcess([&] { hits = run(0, 1, p, nullptr); }, 21));
    max_hits = std::max(max_hits, hits);
  }
  std::sort(per_query.begin(), per_query.end());
  std::printf(
      "  (a) headword prefix, 50 prefixes: median %.3f ms, slowest %.3f ms per query "
      "(up to %ld hits)\n",
      per_query[per_query.size() / 2] * 1e3, per_query.back() * 1e3, max_hits);

  // (b) a full scan of the headwords.
  long full_hits = 0;
  double full = bench::MedianInProcess([&] { full_hits = run(0, 0, u"ア", nullptr); }, 7);
  std::printf("  (b) full headword scan (match anywhere): %.1f ms, %ld hits\n", full * 1e3,
              full_hits);

  // (c) the DIC-file scans without memory of earlier searches (as quodlet-cli runs them):
  // reading every entry, and reading only the entries that hold the rarest character of the
  // text; and, as the program runs them, with the subjects kept in memory after the first
  // search of a mode.
  search::DicScanCache cache(search::DefaultScanCacheBudget(g.DicBytesTotal));
  const std::u16string words[2] = {core::Utf8ToUtf16(tools::kCommonWord),
                                   core::Utf8ToUtf16(tools::kRareWord)};
  std::printf("  (c) mode  word      hits   every entry   narrowed read   kept in memory\n");
  double mode5[2] = {0, 0}, mode5_first[2] = {0, 0}, mode5_cached[2] = {0, 0};
  for (int mode = 3; mode <= 8; ++mode) {
    for (int w = 0; w < 2; ++w) {
      long hits = 0;
      double all =
          bench::MedianInProcess([&] { hits = run(mode, 0, words[w], nullptr, false); }, 5);
      double first = bench::MedianInProcess([&] { run(mode, 0, words[w], nullptr); }, 5);
      run(mode, 0, words[w], &cache);  // the first search of a mode keeps the subjects
      double warm = bench::MedianInProcess([&] { run(mode, 0, words[w], &cache); }, 7);
      std::printf("      %d     %-7s %7ld  %9.1f ms  %10.1f ms  %12.1f ms\n", mode,
                  w == 0 ? "common" : "rare", hits, all * 1e3, first * 1e3, warm * 1e3);
      if (mode == 5) {
        mode5[w] = all;
        mode5_first[w] = first;
        mode5_cached[w] = warm;
      }
    }
  }
  std::printf("      memory: %.1f MB of kept subjects, %.1f MB resident (%.2fx the DIC bytes)\n",
              static_cast<double>(cache.bytes()) / 1e6, static_cast<double>(ResidentKb()) / 1024.0,
              static_cast<double>(ResidentKb()) * 1024.0 / static_cast<double>(g.DicBytesTotal));

  // (e) Esc during a full-text scan that reads every file: the time from the request to stop
  // to the end of the search on its worker thread.
  {
    std::vector<double> stops;
    for (int i = 0; i < 7; ++i) {
      search::SearchJob job(g, nullptr, request(5, 0, words[1]), {}, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + 10 * i));
      const auto esc = std::chrono::steady_clock::now();
      job.RequestStop();
      job.Wait();
      stops.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - esc).count());
    }
    std::sort(stops.begin(), stops.end());
    std::printf("  (e) Esc to stop during a mode-5 scan: median %.2f ms, slowest %.2f ms\n",
                stops[stops.size() / 2] * 1e3, stops.back() * 1e3);
  }

  // (d) the peers over the same files.
  std::vector<std::string> files = bench::FilesWithExtension(".", ".dic");
  std::printf("  (d) peers (whole processes) and the ratio of mode 5 to ripgrep:\n");
  for (int w = 0; w < 2; ++w) {
    std::string word = w == 0 ? tools::kCommonWord : tools::kRareWord;
    std::vector<std::string> rg = {"rg", "-c", "-F", "-i", "-E", "sjis", word};
    rg.insert(rg.end(), files.begin(), files.end());
    std::string sjis_word = core::SjisEncode(core::Utf8ToUtf16(word));
    std::vector<std::string> grep = {"grep", "-c", "-F", sjis_word};
    grep.insert(grep.end(), files.begin(), files.end());
    bench::Summary r = bench::MeasureCommand(rg, 7);
    bench::Summary gr = bench::MeasureCommand(grep, 7);
    std::printf(
        "      %-7s rg %.1f ms, grep %.1f ms; mode 5 to rg: every entry %.2fx, narrowed read "
        "%.2fx, kept in memory %.2fx\n",
        w == 0 ? "common" : "rare", r.median_seconds * 1e3, gr.median_seconds * 1e3,
        mode5[w] / r.median_seconds, mode5_first[w] / r.median_seconds,
        mode5_cached[w] / r.median_seconds);
  }
  return 0;
}
