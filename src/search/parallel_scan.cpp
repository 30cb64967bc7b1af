#include "search/parallel_scan.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quodlet::search {

void ScanFilesInParallel(const std::vector<std::u16string>& paths, ScanKind kind,
                         std::u16string_view markers, const Matcher& matcher, char16_t anchor,
                         unsigned threads, std::stop_token stop,
                         const std::function<void(size_t, ScannedFile&)>& deliver,
                         const std::function<void()>& tick) {
  const size_t n = paths.size();
  std::vector<ScannedFile> files(n);
  std::vector<char> done(n, 0);
  std::mutex mu;
  std::condition_variable changed;
  std::atomic<size_t> next{0};
  auto work = [&] {
    Matcher m = matcher;  // the match test keeps buffers of its own
    const bool fold = !m.NeedsOriginals();
    for (size_t i = next++; i < n; i = next++) {
      ScannedFile file;
      EntryScanCallbacks callbacks{
          [&] {
            if (stop.stop_requested()) return EntryAction::kStop;
            ++file.entries;
            return EntryAction::kRead;
          },
          [&](const std::u16string& header, const std::u16string& subject) {
            if (subject.empty()) return;
            if (fold ? m.MatchFolded(subject) : m.MatchTest(subject)) {
              file.hits.push_back({file.entries - 1, header});
            }
          }};
      file.readable = anchor != 0
                          ? ScanDicEntriesNarrowed(paths[i], kind, markers, anchor, callbacks)
                          : ScanDicEntries(paths[i], kind, markers, fold, callbacks);
      {
        std::lock_guard lock(mu);
        files[i] = std::move(file);
        done[i] = 1;
      }
      changed.notify_all();
    }
  };
  const unsigned helpers =
      static_cast<unsigned>(std::min<size_t>(std::max(threads, 1u), std::max<size_t>(n, 1)));
  std::vector<std::jthread> pool;
  for (unsigned t = 0; t < helpers; ++t)
    pool.emplace_back(work);
  for (size_t i = 0; i < n; ++i) {
    std::unique_lock lock(mu);
    while (!done[i]) {
      changed.wait_for(lock, std::chrono::milliseconds(5));
      lock.unlock();
      if (tick) tick();
      lock.lock();
    }
    ScannedFile file = std::move(files[i]);
    lock.unlock();
    if (stop.stop_requested()) break;
    deliver(i, file);
  }
}

}  // namespace quodlet::search
