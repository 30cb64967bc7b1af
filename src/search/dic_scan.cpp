#include "search/dic_scan.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/sjis.h"
#include "core/text_fold.h"
#include "core/text_reader.h"
#include "dict/dic_file.h"
#include "search/dic_lines.h"

#include <algorithm>

namespace quodlet::search {

bool ScanDicEntries(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                    bool fold, const EntryScanCallbacks& callbacks) {
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(path));
  if (!reader.ok()) return false;
  dict::SkipDicHeader(reader, false);
  return ScanEntries(reader, kind, markers, fold, callbacks);
}

namespace {

// The entries of the lines that `next_line` gives; false when it stopped early.
template <typename NextLine>
bool ScanLines(NextLine next_line, ScanKind kind, std::u16string_view markers, bool fold,
               const EntryScanCallbacks& callbacks, bool one_entry, EntryBuffers& buffers) {
  std::u16string& header = buffers.header;
  std::u16string& subject = buffers.subject;
  bool in_entry = false;
  bool settled = false;           // the entry's outcome is known: its other lines are not read
  bool past_information = false;  // kind 1: a "・" or "→" line was met
  bool in_block = false;          // kind 2
  // The half-width katakana the folded subject ends with: a mark beginning the next piece joins
  // it, as it would in the subject folded whole, so nothing is settled on it yet.
  char16_t kana_end = 0;
  auto append = [&](std::string_view bytes) {
    if (!fold) {
      core::SjisDecodeAppend(bytes, subject);
    } else {
      core::SjisDecodeFoldAppendPiece(bytes, subject, kana_end);
    }
    if (callbacks.settled && kana_end == 0) settled = callbacks.settled(subject);
  };
  auto finish = [&] {
    if (in_entry) callbacks.entry_done(header, subject);
  };
  std::string_view raw;
  while (next_line(raw)) {
    if (raw.empty()) continue;
    if (raw[0] == '#') {
      finish();
      const EntryAction action = callbacks.header_seen();
      if (action == EntryAction::kStop) return false;
      // A skipped entry's lines are passed over without being decoded.
      in_entry = action == EntryAction::kRead;
      if (!in_entry) continue;
      header.clear();
      core::SjisDecodeAppend(raw.substr(1), header);
      subject.clear();
      settled = false;
      kana_end = 0;
      if (kind == ScanKind::kFullText) {
        if (fold) {
          core::FoldTextAppend(header, subject);
        } else {
          subject = header;
        }
        subject.push_back(u'\t');
        if (callbacks.settled) settled = callbacks.settled(subject);
      }
      past_information = false;
      in_block = false;
      continue;
    }
    if (settled && one_entry) break;
    if (raw[0] != ' ' || !in_entry || settled) continue;
    if (kind == ScanKind::kFullText) {
      append(TrimRawBlanks(raw));
      continue;
    }
    const LinePrefix prefix = ReadPrefix(raw);
    if (kind == ScanKind::kWordInformation) {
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
  return true;
}

}  // namespace

bool ScanEntries(core::TextReader& reader, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks) {
  EntryBuffers buffers;
  ScanLines([&](std::string_view& raw) { return reader.ReadRawLine(raw); }, kind, markers, fold,
            callbacks, false, buffers);
  return !reader.failed();
}

void ScanEntryIn(std::string_view bytes, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks, EntryBuffers& buffers) {
  size_t pos = 0;
  ScanLines([&](std::string_view& raw) { return core::NextRawLine(bytes, pos, raw); }, kind,
            markers, fold, callbacks, true, buffers);
}

void ScanEntryIn(std::string_view bytes, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks) {
  EntryBuffers buffers;
  ScanEntryIn(bytes, kind, markers, fold, callbacks, buffers);
}

namespace {

std::vector<std::vector<std::string>> BuildFoldedEncodings() {
  std::vector<std::vector<std::string>> table(65536);
  auto add = [&](char16_t decoded, std::string bytes) {
    if (decoded == 0xFFFD) return;
    table[core::FoldChar(decoded)].push_back(std::move(bytes));
  };
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (core::IsSjisLeadByte(byte)) {
      for (int t = 0; t < 256; ++t) {
        const auto trail = static_cast<unsigned char>(t);
        if (core::IsSjisTrailByte(trail)) {
          add(core::SjisPairChar(byte, trail),
              std::string{static_cast<char>(b), static_cast<char>(t)});
        }
      }
    } else {
      add(core::SjisSingleByteChar(byte), std::string(1, static_cast<char>(b)));
    }
  }
  // A half-width katakana and its voiced or semi-voiced mark fold as one character.
  for (int b = 0xA6; b <= 0xDD; ++b) {
    for (int mark : {0xDE, 0xDF}) {
      const std::string pair{static_cast<char>(b), static_cast<char>(mark)};
      const std::u16string folded = core::FoldText(core::SjisDecode(pair));
      if (folded.size() == 1) table[folded[0]].push_back(pair);
    }
  }
  return table;
}

}  // namespace

const std::vector<std::string>& FoldedEncodings(char16_t folded) {
  static const std::vector<std::vector<std::string>> table = BuildFoldedEncodings();
  return table[folded];
}

char16_t AnchorCharOf(std::u16string_view folded_text) {
  char16_t best = 0;
  long best_cost = 0;
  for (char16_t c : folded_text) {
    const std::vector<std::string>& encodings = FoldedEncodings(c);
    if (encodings.empty()) continue;
    // A single byte turns up everywhere, trail bytes included; two bytes far less often.
    long cost = 0;
    for (const std::string& e : encodings)
      cost += e.size() == 1 ? 64 : 1;
    if (best == 0 || cost < best_cost) {
      best = c;
      best_cost = cost;
    }
  }
  return best;
}

namespace {

// Where the entries of `bytes` begin after `body_start`, and which of them hold one of the
// encodings of `anchor`. Entries begin at a "#" that starts a line; neither byte can be part of
// a two-byte character.
struct Candidates {
  std::vector<size_t> starts;
  std::vector<bool> holding;
  size_t Count() const {
    return static_cast<size_t>(std::count(holding.begin(), holding.end(), true));
  }
  // Reading an entry on its own costs several times what it costs within a pass over the file.
  bool Dense() const { return Count() * 8 >= starts.size(); }
};

bool IsHalfWidthKanaWithMark(std::string_view e) {
  return e.size() == 2 && static_cast<unsigned char>(e[0]) >= 0xA6 &&
         static_cast<unsigned char>(e[0]) <= 0xDD &&
         (static_cast<unsigned char>(e[1]) == 0xDE || static_cast<unsigned char>(e[1]) == 0xDF);
}

Candidates FindCandidates(std::string_view bytes, size_t body_start, char16_t anchor) {
  Candidates c;
  for (size_t p = bytes.find('#', body_start); p != std::string_view::npos;
       p = bytes.find('#', p + 1)) {
    if (p == body_start || bytes[p - 1] == '\r' || bytes[p - 1] == '\n') c.starts.push_back(p);
  }
  c.holding.assign(c.starts.size(), false);
  auto hold = [&](size_t p) {
    auto it = std::upper_bound(c.starts.begin(), c.starts.end(), p);
    if (it != c.starts.begin()) c.holding[static_cast<size_t>(it - c.starts.begin()) - 1] = true;
  };
  bool voiced_half_width = false;
  for (const std::string& encoding : FoldedEncodings(anchor)) {
    voiced_half_width = voiced_half_width || IsHalfWidthKanaWithMark(encoding);
    for (size_t p = bytes.find(encoding, body_start); p != std::string_view::npos;
         p = bytes.find(encoding, p + 1)) {
      hold(p);
    }
  }
  // A voiced kana written in half width may have its mark at the start of the next line: entries
  // with a line that begins with a mark are read too.
  if (voiced_half_width) {
    for (size_t p = bytes.find_first_of("\xDE\xDF", body_start); p != std::string_view::npos;
         p = bytes.find_first_of("\xDE\xDF", p + 1)) {
      size_t q = p;
      while (q > body_start && bytes[q - 1] == ' ')
        --q;
      if (q < p && (bytes[q - 1] == '\n' || bytes[q - 1] == '\r')) hold(p);
    }
  }
  return c;
}

}  // namespace

bool ScanDicEntriesNarrowed(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                            char16_t anchor, const EntryScanCallbacks& callbacks) {
  // A character that many entries hold gains nothing: the start of the file tells, and the file
  // is then read as it is.
  constexpr size_t kSample = 128 * 1024;
  {
    std::optional<std::string> start = core::ReadFileStart(path, kSample);
    if (!start) return false;
    if (start->size() == kSample) {
      core::TextReader header(std::make_unique<core::MemoryByteSource>(*start));
      dict::SkipDicHeader(header, false);
      const size_t body = std::min<size_t>(header.Position() - 1, start->size());
      // The last entry of the sample may be cut short; it is left out.
      Candidates sample = FindCandidates(*start, body, anchor);
      if (sample.starts.size() >= 64) {
        sample.starts.pop_back();
        sample.holding.pop_back();
        if (sample.Dense()) return ScanDicEntries(path, kind, markers, true, callbacks);
      }
    }
  }
  std::optional<std::string> bytes = core::ReadWholeFile(path);
  if (!bytes) return false;
  auto source = std::make_unique<core::MemoryByteSource>(std::move(*bytes));
  const std::string_view all = source->bytes();  // stays with the reader
  core::TextReader reader(std::move(source));
  dict::SkipDicHeader(reader, false);
  const size_t body_start = std::min<size_t>(reader.Position() - 1, all.size());
  const Candidates c = FindCandidates(all, body_start, anchor);
  if (c.Dense()) return ScanEntries(reader, kind, markers, true, callbacks);
  // Few entries hold the character: each is read on its own and the rest only counted.
  const EntryScanCallbacks one_entry{[] { return EntryAction::kRead; }, callbacks.entry_done};
  for (size_t i = 0; i < c.starts.size(); ++i) {
    const EntryAction action = callbacks.header_seen();
    if (action == EntryAction::kStop) return true;
    if (action == EntryAction::kSkip || !c.holding[i]) continue;
    const size_t end = i + 1 < c.starts.size() ? c.starts[i + 1] : all.size();
    core::TextReader entry_reader(std::make_unique<core::MemoryByteSource>(
        std::string(all.substr(c.starts[i], end - c.starts[i]))));
    ScanEntries(entry_reader, kind, markers, true, one_entry);
  }
  return true;
}

const FileScan* DicScanCache::Get(const std::u16string& path, ScanKind kind,
                                  std::u16string_view markers,
                                  const std::function<bool()>& stopped) {
  const std::optional<core::FileStamp> stamp = core::StampOf(path);
  if (!stamp) return nullptr;
  std::u16string key =
      core::ToText(static_cast<int>(kind)) + u'\x01' + std::u16string(markers) + u'\x01' + path;
  auto it = slots_.find(key);
  if (it != slots_.end()) {
    uses_.splice(uses_.begin(), uses_, it->second.use);
    if (it->second.scan.stamp == *stamp) {
      return &it->second.scan;
    }
    bytes_ -= it->second.scan.Bytes();
    uses_.erase(it->second.use);
    slots_.erase(it);
  }
  FileScan scan;
  scan.stamp = *stamp;
  bool cut_short = false;
  EntryScanCallbacks callbacks{
      [&] {
        if (stopped && stopped()) {
          cut_short = true;
          return EntryAction::kStop;
        }
        return EntryAction::kRead;
      },
      [&](const std::u16string& header, const std::u16string& subject) {
        scan.subject_start.push_back(static_cast<uint32_t>(scan.folded.size()));
        scan.folded += subject;
        scan.folded.push_back(u'\0');
        scan.header_start.push_back(static_cast<uint32_t>(scan.headers.size()));
        scan.headers += header;
      }};
  if (!ScanDicEntries(path, kind, markers, true, callbacks) || cut_short) return nullptr;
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
