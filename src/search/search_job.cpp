#include "search/search_job.h"

namespace quodlet::search {
namespace {

// How often at most the owner is woken while hits keep coming.
constexpr auto kWakeInterval = std::chrono::milliseconds(40);

}  // namespace

std::vector<std::u16string> HitItemTexts(const dict::Glossary& g, const std::vector<Hit>& hits) {
  std::vector<std::u16string> items;
  items.reserve(hits.size());
  for (const Hit& hit : hits) {
    items.push_back(hit.entry != 0 ? HeadwordItemText(g, hit.entry)
                                   : ScanItemText(g, hit.header, hit.group));
  }
  return items;
}

class SearchJob::Sink : public SearchSink {
 public:
  explicit Sink(SearchJob& job) : job_(job) {}
  void AddHeadwordHit(dict::EntryNo entry) override {
    local_.push_back(Hit{entry, {}, 0});
    Tick();
  }
  void AddScanHit(std::u16string header, uint32_t group) override {
    local_.push_back(Hit{0, std::move(header), group});
    Tick();
  }
  // Progress texts are few, and one may come before a long wait with no ticks (building the
  // full-text indexes): each is offered at once.
  void SetProgress(const std::u16string& title) override {
    progress_ = title;
    HandOver();
  }
  void Tick() override {
    // Ticks come once an entry or a hit, far oftener than the clock needs reading.
    if (++ticks_ % 8 == 0) HandOver();
  }
  // Hands the gathered hits over when the owner has taken the last ones and a little time has
  // passed, so the owner is never flooded with wake-ups.
  void HandOver() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_check_ < std::chrono::milliseconds(2)) return;
    last_check_ = now;
    std::lock_guard lock(job_.mu_);
    if (job_.wake_pending_ || now - job_.last_wake_ < kWakeInterval) return;
    if (local_.empty() && progress_.empty()) return;
    Flush();
    job_.WakeOwner();
  }
  // Everything gathered so far, to the job (with its lock held).
  void Flush() {
    if (job_.hits_.empty()) {
      job_.hits_.swap(local_);
    } else {
      job_.hits_.insert(job_.hits_.end(), std::make_move_iterator(local_.begin()),
                        std::make_move_iterator(local_.end()));
    }
    local_.clear();
    if (!progress_.empty()) job_.progress_ = std::move(progress_);
    progress_.clear();
  }

 private:
  SearchJob& job_;
  std::vector<Hit> local_;
  std::u16string progress_;
  std::chrono::steady_clock::time_point last_check_;
  unsigned ticks_ = 0;
};

SearchJob::SearchJob(const dict::Glossary& glossary, DicScanCache* cache, SearchRequest request,
                     Wake wake, bool narrow_reads, FulltextIndexStore* fulltext)
    : glossary_(glossary), cache_(cache), fulltext_(fulltext), wake_(std::move(wake)) {
  worker_ = std::jthread([this, request = std::move(request), narrow_reads](std::stop_token stop) {
    Run(stop, request, narrow_reads);
  });
}

SearchJob::~SearchJob() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void SearchJob::Run(std::stop_token stop, SearchRequest request, bool narrow_reads) {
  Sink sink(*this);
  SearchContext ctx{glossary_, sink, stop, cache_, narrow_reads, fulltext_};
  SearchOutcome outcome = SearchDispatch(request, ctx);
  std::lock_guard lock(mu_);
  sink.Flush();
  outcome_ = std::move(outcome);
  finished_ = true;
  WakeOwner();
  done_.notify_all();
}

void SearchJob::WakeOwner() {
  wake_pending_ = true;
  last_wake_ = std::chrono::steady_clock::now();
  if (wake_) wake_();
}

SearchJob::Batch SearchJob::Take() {
  std::lock_guard lock(mu_);
  Batch b;
  b.hits.swap(hits_);
  b.progress.swap(progress_);
  b.finished = finished_;
  if (finished_) b.outcome = outcome_;
  wake_pending_ = false;
  return b;
}

bool SearchJob::Finished() const {
  std::lock_guard lock(mu_);
  return finished_;
}

void SearchJob::Wait() {
  std::unique_lock lock(mu_);
  done_.wait(lock, [this] { return finished_; });
}

}  // namespace quodlet::search
