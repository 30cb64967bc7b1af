#include "search/fulltext_search.h"

#include "core/byte_source.h"
#include "core/file_system.h"
#include "core/substring.h"
#include "core/text_reader.h"
#include "search/dic_scan.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quodlet::search {

std::optional<std::vector<std::u16string>> RequiredTexts(const Matcher& matcher) {
  const std::u16string& t = matcher.folded_text();
  if (!matcher.options().grep) {
    if (t.empty()) return std::nullopt;
    return std::vector<std::u16string>{t};
  }
  // Every element of a pattern takes one subject character ("\x" takes two), so the literal
  // characters between wildcards and classes stand side by side in any subject it matches.
  std::vector<std::u16string> runs;
  std::u16string run;
  auto end_run = [&] {
    if (!run.empty()) runs.push_back(run);
    run.clear();
  };
  const bool mini = matcher.options().grep_mini;
  const size_t n = t.size();
  size_t p = 0;
  while (p < n) {
    const char16_t c = t[p];
    if (c == u'\\' && mini) {
      if (p + 1 == n) {
        run.push_back(u'\\');
        break;
      }
      const char16_t next = t[p + 1];
      if (next == u'a' || next == u'0') {
        end_run();
      } else {
        run.push_back(u'\\');
        if (next != u'\\') run.push_back(next);
      }
      p += 2;
    } else if (c == u'.') {
      end_run();
      ++p;
    } else if (c == u'[') {
      // Where a class ends can depend on the subject character when it holds an escape or a
      // range over its "]"; nothing after such a class is used.
      const size_t members = p + 1 < n && t[p + 1] == u'^' ? p + 2 : p + 1;
      const size_t close = t.find(u']', members);
      if (close == std::u16string::npos) break;
      size_t q = members;
      bool plain = true;
      while (q < close && plain) {
        plain = t[q] != u'\\';
        q += q + 1 < n && t[q + 1] == u'-' ? 3 : 1;
      }
      if (!plain || q != close) break;
      end_run();
      p = close + 1;
    } else {
      run.push_back(c);  // a backslash without the simplified expressions is one too
      ++p;
    }
  }
  end_run();
  if (runs.empty()) return std::nullopt;
  return runs;
}

std::vector<uint32_t> RequiredKeys(const std::vector<std::u16string>& texts) {
  std::vector<uint32_t> keys;
  for (const std::u16string& text : texts) {
    if (text.size() == 1) keys.push_back(CharKey(text[0]));
    for (size_t i = 0; i + 1 < text.size(); ++i)
      keys.push_back(PairKey(text[i], text[i + 1]));
  }
  return keys;
}

namespace {

// A read-only map of a whole file, gone with the object.
class MappedFile {
 public:
  explicit MappedFile(const std::u16string& path) {
    const int fd = ::open(core::ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        data_ = static_cast<const char*>(map);
        size_ = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace

IndexedSearch SearchWithIndex(const FulltextIndex& index, const std::u16string& dic_path,
                              ScanKind kind, std::u16string_view markers, Matcher& matcher,
                              const IndexHitCallbacks& callbacks) {
  if (!IndexCoversScan(kind, markers)) return IndexedSearch::kNoIndexUse;
  const std::optional<std::vector<std::u16string>> texts = RequiredTexts(matcher);
  if (!texts) return IndexedSearch::kNoIndexUse;
  const std::optional<std::vector<uint32_t>> candidates =
      index.EntriesWithAll(RequiredKeys(*texts));
  if (!candidates) return IndexedSearch::kDamaged;
  if (candidates->empty()) return IndexedSearch::kSearched;

  const MappedFile dic(dic_path);
  if (dic.bytes().size() != index.DicStamp().size) return IndexedSearch::kUnavailable;
  // A pattern that compares characters as written reads the subject as written, as the scan
  // does.
  const bool fold = !matcher.NeedsOriginals();
  // A plain text found in part of a folded subject is found in all of it, so reading can stop
  // there; the match test still decides on what was read.
  const std::u16string& t = matcher.folded_text();
  const bool settles =
      fold && !matcher.options().grep && matcher.options().match_type == core::MatchType::kAnywhere;
  size_t looked = 0;   // how much of the subject the early test has seen
  bool found = false;  // what it said last, on all of the subject seen so far
  uint32_t entry = 0;
  const EntryScanCallbacks scan{
      [] { return EntryAction::kRead; },
      [&](const std::u16string& header, const std::u16string& subject) {
        if (subject.empty()) return;
        // The early test has seen the whole subject: its answer is the match test's.
        const bool hit = settles && looked == subject.size()
                             ? found
                             : (fold ? matcher.MatchFolded(subject) : matcher.MatchTest(subject));
        if (hit) callbacks.hit(entry, header);
      },
      settles ? std::function<bool(const std::u16string&)>([&](const std::u16string& s) {
        // Only the part that can hold an occurrence not looked at before.
        const size_t from = looked >= t.size() ? looked - t.size() + 1 : 0;
        looked = s.size();
        found = core::FindSubstring(s, t, from) != std::u16string::npos;
        return found;
      })
              : nullptr};
  EntryBuffers buffers;
  // The candidates lie scattered over the file, so each one's bytes (up to 512) are asked for a
  // few entries ahead: their reads from memory overlap the work on the entries before them.
  constexpr size_t kAhead = 8;
  const std::vector<uint32_t>& list = *candidates;
  for (size_t k = 0; k < list.size(); ++k) {
    if (callbacks.go_on && !callbacks.go_on()) break;
    if (k + kAhead < list.size()) {
      const uint32_t ahead = list[k + kAhead];
      const uint64_t end = std::min(index.EntryEnd(ahead), index.EntryStart(ahead) + 512);
      for (uint64_t at = index.EntryStart(ahead); at < end; at += 64)
        __builtin_prefetch(dic.bytes().data() + at);
    }
    const uint32_t e = list[k];
    const uint64_t begin = index.EntryStart(e);
    looked = 0;
    entry = e;
    ScanEntryIn(dic.bytes().substr(begin, index.EntryEnd(e) - begin), kind, markers, fold, scan,
                buffers);
  }
  return IndexedSearch::kSearched;
}

IndexedSearch SearchDicFileIndexed(FulltextIndexStore& store, const std::u16string& dic_path,
                                   ScanKind kind, std::u16string_view markers, Matcher& matcher,
                                   const IndexedSearchCallbacks& callbacks) {
  if (!IndexCoversScan(kind, markers) || !RequiredTexts(matcher)) return IndexedSearch::kNoIndexUse;
  const FulltextIndex* index = store.Get(dic_path);
  if (!index) return IndexedSearch::kUnavailable;
  const IndexedSearch result = SearchWithIndex(
      *index, dic_path, kind, markers, matcher,
      {[&](uint32_t, const std::u16string& header) { callbacks.hit(header); }, callbacks.go_on});
  if (result != IndexedSearch::kDamaged) return result;
  store.Discard(dic_path);
  return IndexedSearch::kUnavailable;
}

}  // namespace quodlet::search
