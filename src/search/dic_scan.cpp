#include "search/dic_scan.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "core/text_fold.h"
#include "core/text_reader.h"
#include "dict/dic_file.h"

namespace quodlet::search {

bool ScanDicEntries(const std::u16string& path, int kind, std::u16string_view markers,
                    const EntryScanCallbacks& callbacks) {
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
  if (!reader.ok()) return false;
  dict::SkipDicHeader(reader, false);
  std::u16string header, subject, line;
  bool in_entry = false;
  bool past_information = false;  // kind 1: a "・" or "→" line was met
  bool in_block = false;          // kind 2
  auto finish = [&] {
    if (in_entry) callbacks.entry_done(header, subject);
  };
  std::string_view raw;
  while (reader.ReadRawLine(raw)) {
    if (raw.empty()) continue;
    if (raw[0] == '#') {
      finish();
      if (!callbacks.header_seen()) return !reader.failed();
      in_entry = true;
      header = core::SjisDecode(raw.substr(1));
      subject.clear();
      if (kind == 0) {
        subject = header;
        subject.push_back(u'\t');
      }
      past_information = false;
      in_block = false;
      continue;
    }
    if (raw[0] != ' ' || !in_entry) continue;
    line.clear();
    core::SjisDecodeAppend(raw, line);
    const char16_t marker = line.size() >= 9 ? line[8] : 0;
    if (kind == 0) {
      subject += core::TrimBlanks(line);
    } else if (kind == 1) {
      if (marker == u'→' || marker == u'・') past_information = true;
      if (!past_information) subject += core::TrimBlanks(line);
    } else {
      if (marker != u' ')
        in_block = marker != 0 && markers.find(marker) != std::u16string_view::npos;
      if (in_block && line.size() > 9) subject.append(line, 9);
    }
  }
  finish();
  return !reader.failed();
}

const FileScan* DicScanCache::Get(const std::u16string& path, int kind,
                                  std::u16string_view markers) {
  std::optional<core::DateTime> time = core::FileModifiedTime(path);
  std::optional<uint64_t> size = core::FileSize(path);
  if (!time || !size) return nullptr;
  std::u16string key = core::ToText(kind) + u'\x01' + std::u16string(markers) + u'\x01' + path;
  auto it = slots_.find(key);
  if (it != slots_.end()) {
    uses_.splice(uses_.begin(), uses_, it->second.use);
    if (it->second.scan.file_time == *time && it->second.scan.file_size == *size) {
      return &it->second.scan;
    }
    bytes_ -= it->second.scan.Bytes();
    uses_.erase(it->second.use);
    slots_.erase(it);
  }
  FileScan scan;
  scan.file_time = *time;
  scan.file_size = *size;
  std::u16string folded_subject;
  EntryScanCallbacks callbacks{
      [] { return true; },
      [&](const std::u16string& header, const std::u16string& subject) {
        scan.subject_start.push_back(static_cast<uint32_t>(scan.folded.size()));
        core::FoldTextInto(subject, folded_subject);
        scan.folded += folded_subject;
        scan.folded.push_back(u'\0');
        scan.header_start.push_back(static_cast<uint32_t>(scan.headers.size()));
        scan.headers += header;
      }};
  if (!ScanDicEntries(path, kind, markers, callbacks)) return nullptr;
  scan.subject_start.push_back(static_cast<uint32_t>(scan.folded.size()));
  scan.header_start.push_back(static_cast<uint32_t>(scan.headers.size()));
  scan.folded.shrink_to_fit();
  scan.headers.shrink_to_fit();
  uses_.push_front(key);
  bytes_ += scan.Bytes();
  Slot& slot = slots_[key];
  slot.scan = std::move(scan);
  slot.use = uses_.begin();
  // Over budget: drop the least recently used, never the one just read.
  while (bytes_ > budget_ && uses_.size() > 1) {
    auto old = slots_.find(uses_.back());
    bytes_ -= old->second.scan.Bytes();
    slots_.erase(old);
    uses_.pop_back();
  }
  return &slot.scan;
}

void DicScanCache::Clear() {
  slots_.clear();
  uses_.clear();
  bytes_ = 0;
}

}  // namespace quodlet::search
