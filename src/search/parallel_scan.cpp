/*
 * Hands out file indices to worker threads through an atomic counter and stores each result in its
 * own slot under a mutex. The calling thread waits for the slots in index order, so delivery
 * follows file order however the workers finish. ScanOneFile is one file's work: it counts entries
 * as they are met and records the 0-based number of each that matches.
 */
#include "search/parallel_scan.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quodlet::search {

void RunFilesInParallel(size_t count, unsigned threads, std::stop_token stop,
                        const std::function<ScannedFile(size_t)>& work,
                        const std::function<void(size_t, ScannedFile&)>& deliver,
                        const std::function<void()>& tick) {
  std::vector<ScannedFile> files(count);
  std::vector<char> done(count, 0);
  std::mutex mu;
  std::condition_variable changed;
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < count; i = next++) {
      // Once stopped, the remaining indices are still taken and marked done, empty, so the waiting
      // loop below is never stuck on them.
      ScannedFile file = stop.stop_requested() ? ScannedFile{} : work(i);
      {
        std::lock_guard lock(mu);
        files[i] = std::move(file);
        done[i] = 1;
      }
      changed.notify_all();
    }
  };
  // At least one thread and no more than there are files; zero files start none.
  const size_t helpers = std::min<size_t>(std::max(threads, 1u), count);
  // The pool is declared after the state it shares, so leaving the function joins the jthreads
  // before files, done and the mutex are destroyed.
  std::vector<std::jthread> pool;
  for (size_t t = 0; t < helpers; ++t)
    pool.emplace_back(run);
  for (size_t i = 0; i < count; ++i) {
    std::unique_lock lock(mu);
    while (!done[i]) {
      changed.wait_for(lock, std::chrono::milliseconds(5));
      // The lock is let go around tick so workers can store results meanwhile; the 5 ms timeout
      // keeps tick coming when nothing finishes.
      lock.unlock();
      if (tick) tick();
      lock.lock();
    }
    ScannedFile file = std::move(files[i]);
    lock.unlock();
    // A stop seen after taking the slot drops this file and all later ones.
    if (stop.stop_requested()) break;
    deliver(i, file);
  }
}

ScannedFile ScanOneFile(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                        Matcher& matcher, char16_t anchor, std::stop_token stop) {
  ScannedFile file;
  const bool fold = !matcher.NeedsOriginals();
  EntryScanCallbacks callbacks{
      [&] {
        if (stop.stop_requested()) return EntryAction::kStop;
        // Counted before the subject is read, so entries - 1 is this entry's 0-based number.
        ++file.entries;
        return EntryAction::kRead;
      },
      [&](const std::u16string& header, const std::u16string& subject) {
        if (subject.empty()) return;
        if (fold ? matcher.MatchFolded(subject) : matcher.MatchTest(subject)) {
          file.hits.push_back({file.entries - 1, header});
        }
      }};
  // A nonzero anchor chooses the narrowed read, which takes no fold flag.
  file.readable = anchor != 0 ? ScanDicEntriesNarrowed(path, kind, markers, anchor, callbacks)
                              : ScanDicEntries(path, kind, markers, fold, callbacks);
  return file;
}

}  // namespace quodlet::search
