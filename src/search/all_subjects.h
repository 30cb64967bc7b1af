// Every subject the scan modes read from one entry, gathered in one pass over a DIC file: what
// ScanEntries gives for each kind and marker set, read once instead of six times.
#pragma once

#include "core/text_reader.h"
#include "search/dic_scan.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::search {

// The marker sets of the block scans, in the order of AllSubjects::blocks.
inline constexpr std::array<std::u16string_view, 4> kBlockMarkerSets = {u"★◆", u"※", u"▼▽", u"・"};
// The block set of `markers`, or -1.
int BlockSetOf(std::u16string_view markers);

struct AllSubjects {
  uint64_t start = 0;  // byte offset of the entry's "#" line
  uint64_t end = 0;    // byte offset of the next entry's "#" line, or the file's size
  std::u16string header;
  std::u16string full;  // kind 0, folded
  // Kind 1 is the part of `full` from `info_begin` to `info_end`: the same trimmed lines, up to
  // the first "・" or "→" line.
  size_t info_begin = 0, info_end = 0;
  std::array<std::u16string, 4> blocks;  // kind 2 for each marker set, folded
  // Each body line: its piece of `full`, and its piece of a block subject (block -1: none).
  struct Line {
    uint32_t full_begin, full_end;
    int block;
    uint32_t block_begin, block_end;
  };
  std::vector<Line> lines;

  // The subject that ScanEntries with fold gives for (kind, markers); empty for other scans.
  std::u16string_view Subject(ScanKind kind, std::u16string_view markers) const;
};

// Reads entries from a reader past the file's header; false when reading fails or `stop` was
// requested (looked at before each entry).
bool ScanAllSubjects(core::TextReader& reader, const std::function<void(const AllSubjects&)>& done,
                     std::stop_token stop = {});

}  // namespace quodlet::search
