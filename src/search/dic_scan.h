// Reading a DIC file entry by entry for the scans, and keeping what was read in memory.
#pragma once

#include "core/file_system.h"
#include "core/text_reader.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quodlet::search {

// The subject a scan tests for one entry, as the file gives it.
enum class ScanKind {
  kFullText = 0,         // the header, a tab and every body line trimmed
  kWordInformation = 1,  // the trimmed lines before the first "・" or "→" line
  kMarkedBlocks = 2,     // the text from the tenth character of the lines of the blocks whose
                         // marker is one of the scan's markers
};

enum class EntryAction { kRead, kSkip, kStop };
struct EntryScanCallbacks {
  // At each header line, before its entry is read: read it, pass over it, or stop the scan.
  std::function<EntryAction()> header_seen;
  // Each finished entry: its header (the "#" line without "#") and its subject.
  std::function<void(const std::u16string& header, const std::u16string& subject)> entry_done;
  // Optional, asked as the subject grows: true when the outcome is known from what is there, so
  // the entry's other lines need not be read (entry_done then gets the subject so far).
  std::function<bool(const std::u16string& subject_so_far)> settled;
};
// False when the file cannot be opened or reading it fails. With `fold` the subjects are handed
// over already folded (FoldText); headers never are.
bool ScanDicEntries(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                    bool fold, const EntryScanCallbacks& callbacks);
// The same over a reader already past the file's header.
bool ScanEntries(core::TextReader& reader, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks);

// The same over the bytes of one entry in memory, from its header line on; reading ends once
// the entry is settled.
void ScanEntryIn(std::string_view bytes, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks);
// The header and subject being read; one kept across many entries saves their allocations.
struct EntryBuffers {
  std::u16string header, subject;
};
void ScanEntryIn(std::string_view bytes, ScanKind kind, std::u16string_view markers, bool fold,
                 const EntryScanCallbacks& callbacks, EntryBuffers& buffers);

// Like ScanDicEntries for a search that only a subject holding `anchor` (a folded character)
// can match: the raw bytes are searched for the character's encodings first, and only the
// entries that hold one are read; every header is still seen, in order.
bool ScanDicEntriesNarrowed(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                            char16_t anchor, const EntryScanCallbacks& callbacks);

// The encodings in code page 932 (one, two or, for a half-width kana with its mark, two single
// bytes) of every character that folds to `folded`.
const std::vector<std::string>& FoldedEncodings(char16_t folded);
// The character of a folded text that narrows a raw search best (the fewest and longest
// encodings), or 0 when none does.
char16_t AnchorCharOf(std::u16string_view folded_text);

// The subjects of one DIC file for one kind of scan, folded, each followed by U+0000.
struct FileScan {
  core::FileStamp stamp;  // of the file when it was read
  std::u16string folded;
  std::vector<uint32_t> subject_start;  // per entry, and one past the last
  std::u16string headers;
  std::vector<uint32_t> header_start;  // per entry, and one past the last
  uint32_t EntryCount() const { return static_cast<uint32_t>(subject_start.size()) - 1; }
  std::u16string_view Subject(uint32_t i) const {
    return std::u16string_view(folded).substr(subject_start[i],
                                              subject_start[i + 1] - subject_start[i] - 1);
  }
  std::u16string Header(uint32_t i) const {
    return headers.substr(header_start[i], header_start[i + 1] - header_start[i]);
  }
  size_t Bytes() const {
    return (folded.capacity() + headers.capacity()) * 2 +
           (subject_start.capacity() + header_start.capacity()) * 4;
  }
};

// Scans kept between searches, within a memory budget; the least recently used go first.
// The budget that keeps the program's resident size well under three times the DIC bytes.
inline uint64_t DefaultScanCacheBudget(uint64_t dic_bytes) {
  return dic_bytes * 3 / 2;
}

class DicScanCache {
 public:
  explicit DicScanCache(uint64_t budget_bytes) : budget_(budget_bytes) {}
  void set_budget(uint64_t bytes) { budget_ = bytes; }

  // The scan of `path`, read now when missing or when the file changed; null when the file
  // cannot be read or `stopped` said stop while it was read (nothing is kept then).
  const FileScan* Get(const std::u16string& path, ScanKind kind, std::u16string_view markers,
                      const std::function<bool()>& stopped = {});
  uint64_t bytes() const { return bytes_; }
  void Clear();

 private:
  struct Slot {
    FileScan scan;
    std::list<std::u16string>::iterator use;
  };
  uint64_t budget_;
  uint64_t bytes_ = 0;
  std::unordered_map<std::u16string, Slot> slots_;
  std::list<std::u16string> uses_;  // most recent first
};

}  // namespace quodlet::search
