// A full-text index of one DIC file, kept on disk beside the vxi files or in the user's cache
// folder and read through a memory map. For each folded character and each pair of adjacent
// folded characters it lists the entries whose scan subjects hold it, taken over the subjects
// of every scan mode at once (full text, word information and the four block kinds). A search
// takes the entries that hold every character pair of its literal text as candidates and
// confirms each with the match test on the subject the scan would read, so the index only
// decides which entries are read, never which are hits.
//
// File layout (little-endian): a 128-byte header (magic, format version, the DIC file's
// date-time and size, table offsets, the number of shared lists, a hash of the header and
// tables), the byte offset of each entry's "#" line and the DIC file's size, one 16-byte record
// per list (key, count, offset, and the list's form and hash), then the lists, as bitmaps or
// Rice codes (entry_list_code.h). Characters and pairs held by only a few entries have no list
// of their own: they share lists, filed under keys above every pair's.
#pragma once

#include "core/file_system.h"
#include "search/dic_scan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::search {

inline constexpr uint32_t kFulltextFormatVersion = 3;

// The key of a folded character pair, and of a single folded character (U+FFFF never comes out
// of decoding, so no pair ends with it).
constexpr uint32_t PairKey(char16_t a, char16_t b) {
  return (static_cast<uint32_t>(a) << 16) | b;
}
constexpr uint32_t CharKey(char16_t c) {
  return PairKey(c, 0xFFFF);
}

// Whether the index covers the subjects of this scan (kind, markers).
bool IndexCoversScan(ScanKind kind, std::u16string_view markers);

// The built index of a DIC file, as the bytes of the file to write; nothing when the DIC file
// cannot be read or changed while it was read, or when `stop` was requested (a large file's
// build takes a second or more, and Esc must not wait for it).
std::optional<std::string> BuildFulltextIndex(const std::u16string& dic_path,
                                              std::stop_token stop = {});

class FulltextIndex {
 public:
  ~FulltextIndex();
  FulltextIndex(const FulltextIndex&) = delete;
  FulltextIndex& operator=(const FulltextIndex&) = delete;

  // Maps and checks the file at `native_path`: null when it is missing, damaged, of another
  // format version, or was built from a DIC file with another stamp than `dic`.
  static std::unique_ptr<FulltextIndex> Open(const std::string& native_path,
                                             const core::FileStamp& dic);

  uint32_t EntryCount() const { return entry_count_; }
  core::FileStamp DicStamp() const { return dic_; }
  // Byte range of entry i (0-based, file order) in the DIC file, from its "#" line on.
  uint64_t EntryStart(uint32_t i) const;
  uint64_t EntryEnd(uint32_t i) const { return EntryStart(i + 1); }

  // The entries (0-based, ascending) whose subjects hold every key; nothing when a list is
  // damaged (the index is then not to be used again).
  std::optional<std::vector<uint32_t>> EntriesWithAll(std::vector<uint32_t> keys) const;
  uint64_t Bytes() const { return size_; }
  // Drops the file's pages from this process's memory; they stay in the system's file cache and
  // come back on the next read.
  void ReleasePages() const;

 private:
  FulltextIndex() = default;
  struct Record;
  std::optional<Record> Find(uint32_t key) const;
  Record RecordAt(uint32_t g) const;
  // The key's own list, or the shared list it would be in; nothing when neither is there.
  std::optional<Record> ListFor(uint32_t key) const;
  bool Decode(const Record& r, std::vector<uint32_t>& out) const;

  const unsigned char* data_ = nullptr;
  uint64_t size_ = 0;
  core::FileStamp dic_;
  uint32_t entry_count_ = 0;
  uint32_t gram_count_ = 0;
  const unsigned char* starts_ = nullptr;
  const unsigned char* records_ = nullptr;
  const unsigned char* postings_ = nullptr;
  uint64_t postings_bytes_ = 0;
  uint32_t shared_lists_ = 0;
};

// Where the indexes of a glossary live and which of them are open. With a vxi folder they go
// there, else to $XDG_CACHE_HOME/quodlet (~/.cache/quodlet); each file is named after its DIC
// file and a hash of the DIC file's full path, so a read-only glossary folder works and two
// DIC files of one name do not meet.
class FulltextIndexStore {
 public:
  // `vxi_folder` ends with a separator or is empty; `cache_folder` (native) replaces the user's
  // cache folder, for tests.
  explicit FulltextIndexStore(std::u16string vxi_folder = {}, std::string cache_folder = {});
  ~FulltextIndexStore();

  // Native path of the index of `dic_path`; empty when there is no folder for it.
  std::string IndexPathOf(const std::u16string& dic_path) const;

  // The file's index when it is valid for the DIC file as it is now; with `build`, a missing,
  // stale or damaged one is built first. Null when there is none to be had.
  const FulltextIndex* Get(const std::u16string& dic_path, bool build = true);
  // Forgets an index found damaged while searching; the next Get rebuilds it.
  void Discard(const std::u16string& dic_path);
  // Builds the index again whatever is on disk.
  bool Rebuild(const std::u16string& dic_path);
  // Opens the indexes of these DIC files, building the missing, stale or damaged ones on up to
  // `threads` threads at once; once `stop` is requested no file is begun and the ones being built
  // are dropped.
  void Prepare(const std::vector<std::u16string>& dic_paths, unsigned threads,
               std::stop_token stop = {});

  // One note, the first time an index could not be written; empty afterwards.
  std::u16string TakeNote();

 private:
  struct Open;
  bool WriteIndex(const std::u16string& dic_path, std::stop_token stop = {}) const;
  std::u16string vxi_folder_;
  std::string cache_folder_;
  std::vector<std::unique_ptr<Open>> open_;
  bool write_failed_ = false;
  bool note_taken_ = false;
};

// Writes `bytes` to `native_path` through a new file of an unpredictable name in the same
// folder (created exclusively, never through a link) that is renamed into place, so a reader
// sees the old file or the whole new one and two writers never mix.
bool WriteIndexFileAtomically(const std::string& native_path, std::string_view bytes);

}  // namespace quodlet::search
