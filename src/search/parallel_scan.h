// Scanning several DIC files at once, one file to a thread, with what each file gave handed to
// the caller file by file in their order, on the caller's thread.
#pragma once

#include "search/dic_scan.h"
#include "search/matcher.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace quodlet::search {

struct ScannedFile {
  struct Hit {
    long long entry;  // 0-based in the file
    std::u16string header;
  };
  std::vector<Hit> hits;  // the entries that matched, in file order
  long long entries = 0;  // entries met (all of them unless stopped)
  bool readable = true;
};

// Scans `paths` as the DIC-file search does: narrowed to the entries holding `anchor` when it is
// not 0, every subject decided by a copy of `matcher`. `deliver(i, file)` gets the files in
// order, each once it and all before it are done; `tick()` is called every few milliseconds
// while waiting. A stop request ends every thread within an entry; files not yet delivered then
// are not delivered.
void ScanFilesInParallel(const std::vector<std::u16string>& paths, ScanKind kind,
                         std::u16string_view markers, const Matcher& matcher, char16_t anchor,
                         unsigned threads, std::stop_token stop,
                         const std::function<void(size_t, ScannedFile&)>& deliver,
                         const std::function<void()>& tick);

}  // namespace quodlet::search
