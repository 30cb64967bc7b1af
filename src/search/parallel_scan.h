// Searching several DIC files at once, one file to a thread, with what each file gave handed to
// the caller file by file in their order, on the caller's thread.
#pragma once

#include "search/dic_scan.h"
#include "search/matcher.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace quodlet::search {

// What one file gave.
struct ScannedFile {
  struct Hit {
    long long entry;  // 0-based in the file
    std::u16string header;
  };
  std::vector<Hit> hits;  // the entries that matched, in file order
  long long entries = 0;  // entries met (all of them unless stopped)
  bool readable = true;
  bool index_damaged = false;   // its index was found damaged, and the file scanned instead
  bool left_to_caller = false;  // nothing done: the caller searches the file itself
};

// Runs `work(i)` for every file on up to `threads` threads. `deliver(i, file)` gets the files in
// order, each once it and all before it are done; `tick()` is called every few milliseconds
// while waiting. After a stop request files not yet delivered are not delivered.
void RunFilesInParallel(size_t count, unsigned threads, std::stop_token stop,
                        const std::function<ScannedFile(size_t)>& work,
                        const std::function<void(size_t, ScannedFile&)>& deliver,
                        const std::function<void()>& tick);

// One DIC file read as the DIC-file search reads it: narrowed to the entries holding `anchor`
// when it is not 0, every subject decided by `matcher`; a stop ends it within an entry.
ScannedFile ScanOneFile(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                        Matcher& matcher, char16_t anchor, std::stop_token stop);

}  // namespace quodlet::search
