#include "search/dic_scan.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "core/text_fold.h"
#include "core/text_reader.h"
#include "dict/dic_file.h"

namespace quodlet::search {

namespace {

// Where the eighth character of a raw line ends and what its ninth is, read without decoding
// the whole line.
struct LinePrefix {
  char16_t marker = 0;      // the ninth character, 0 when the line is shorter
  size_t after_marker = 0;  // byte offset just after it
};

LinePrefix ReadPrefix(std::string_view raw) {
  LinePrefix out;
  size_t i = 0;
  for (int chars = 0; chars < 9; ++chars) {
    if (i >= raw.size()) return LinePrefix{};
    const auto b = static_cast<unsigned char>(raw[i]);
    const bool pair = core::IsSjisLeadByte(b) && i + 1 < raw.size() &&
                      core::IsSjisTrailByte(static_cast<unsigned char>(raw[i + 1]));
    if (chars == 8) {
      out.marker = pair ? core::SjisPairChar(b, static_cast<unsigned char>(raw[i + 1]))
                        : core::SjisSingleByteChar(b);
    }
    i += pair ? 2 : 1;
  }
  out.after_marker = i;
  return out;
}

// Blanks are never part of a two-byte character, so trimming works on the raw bytes.
std::string_view TrimRawBlanks(std::string_view raw) {
  size_t b = 0, e = raw.size();
  while (b < e && raw[b] == ' ')
    ++b;
  while (e > b && raw[e - 1] == ' ')
    --e;
  return raw.substr(b, e - b);
}

}  // namespace

bool ScanDicEntries(const std::u16string& path, int kind, std::u16string_view markers, bool fold,
                    const EntryScanCallbacks& callbacks) {
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
  if (!reader.ok()) return false;
  dict::SkipDicHeader(reader, false);
  std::u16string header, subject;
  bool in_entry = false;
  bool past_information = false;  // kind 1: a "・" or "→" line was met
  bool in_block = false;          // kind 2
  auto append = [&](std::string_view bytes) {
    if (!fold) {
      core::SjisDecodeAppend(bytes, subject);
      return;
    }
    core::SjisDecodeFoldAppend(bytes, subject);
  };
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
        subject = fold ? core::FoldText(header) : header;
        subject.push_back(u'\t');
      }
      past_information = false;
      in_block = false;
      continue;
    }
    if (raw[0] != ' ' || !in_entry) continue;
    if (kind == 0) {
      append(TrimRawBlanks(raw));
      continue;
    }
    const LinePrefix prefix = ReadPrefix(raw);
    if (kind == 1) {
      if (prefix.marker == u'→' || prefix.marker == u'・') past_information = true;
      if (!past_information) append(TrimRawBlanks(raw));
    } else {
      if (prefix.marker != u' ') {
        in_block = prefix.marker != 0 && markers.find(prefix.marker) != std::u16string_view::npos;
      }
      if (in_block && prefix.after_marker < raw.size()) append(raw.substr(prefix.after_marker));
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
  EntryScanCallbacks callbacks{
      [] { return true; },
      [&](const std::u16string& header, const std::u16string& subject) {
        scan.subject_start.push_back(static_cast<uint32_t>(scan.folded.size()));
        scan.folded += subject;
        scan.folded.push_back(u'\0');
        scan.header_start.push_back(static_cast<uint32_t>(scan.headers.size()));
        scan.headers += header;
      }};
  if (!ScanDicEntries(path, kind, markers, true, callbacks)) return nullptr;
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
