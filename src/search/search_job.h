// A search on a worker thread. The worker hands its hits over in batches: whenever it has
// something new (at most every few milliseconds, and once at the end) it calls `wake`, and the
// owner takes what has gathered on its own thread. So the result list grows while the search
// runs, and a request to stop ends it within one entry.
#pragma once

#include "search/search.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quodlet::search {

// One hit as the worker found it: a headword hit names its entry, a scan hit its header and
// group. Item texts are made by the owner.
struct Hit {
  dict::EntryNo entry = 0;
  std::u16string header;
  uint32_t group = 0;
};

// The result items of HITS, in their order.
std::vector<std::u16string> HitItemTexts(const dict::Glossary& g, const std::vector<Hit>& hits);

class SearchJob {
 public:
  // Called on the worker thread; it must only arrange for Take() to be called soon.
  using Wake = std::function<void()>;

  // Starts the search. The glossary and the cache must outlive the job, and nothing else may
  // use the cache while it runs.
  SearchJob(const dict::Glossary& glossary, DicScanCache* cache, SearchRequest request, Wake wake,
            bool narrow_reads = true, FulltextIndexStore* fulltext = nullptr);
  // Stops the search and waits for the worker.
  ~SearchJob();
  SearchJob(const SearchJob&) = delete;
  SearchJob& operator=(const SearchJob&) = delete;

  void RequestStop() { worker_.request_stop(); }

  struct Batch {
    std::vector<Hit> hits;    // found since the last Take, in the order found
    std::u16string progress;  // the latest progress text, or empty when unchanged
    bool finished = false;    // the search has ended; nothing more will come
    SearchOutcome outcome;    // once finished
  };
  Batch Take();
  bool Finished() const;
  // Blocks until the search has ended.
  void Wait();

 private:
  class Sink;
  void Run(std::stop_token stop, SearchRequest request, bool narrow_reads);
  void WakeOwner();  // with mu_ held

  const dict::Glossary& glossary_;
  DicScanCache* cache_;
  FulltextIndexStore* fulltext_;
  Wake wake_;

  mutable std::mutex mu_;
  std::condition_variable done_;
  std::vector<Hit> hits_;
  std::u16string progress_;
  bool finished_ = false;
  bool wake_pending_ = false;
  std::chrono::steady_clock::time_point last_wake_;
  SearchOutcome outcome_;

  std::jthread worker_;  // last: started when everything above is ready
};

}  // namespace quodlet::search
