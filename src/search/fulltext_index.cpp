#include "search/fulltext_index.h"

#include "core/file_system.h"
#include "core/text_fold.h"
#include "core/text_reader.h"
#include "core/utf.h"
#include "dict/dic_file.h"
#include "search/all_subjects.h"
#include "search/dic_scan.h"
#include "search/entry_list_code.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quodlet::search {
namespace {

constexpr char kMagic[8] = {'Q', 'D', 'L', 'F', 'T', 'I', 'X', '\x1a'};
constexpr size_t kHeaderBytes = 128;
constexpr size_t kRecordBytes = 16;

// Header fields, by byte offset.
enum HeaderField : size_t {
  kVersionAt = 8,
  kHeaderBytesAt = 12,
  kDicTimeAt = 16,
  kDicSizeAt = 24,
  kFileSizeAt = 32,
  kEntryCountAt = 40,
  kGramCountAt = 44,
  kStartsAt = 48,
  kRecordsAt = 56,
  kPostingsAt = 64,
  kPostingsBytesAt = 72,
  kTablesHashAt = 80,
  kSharedListsAt = 88,
};

// Keys found in this many entries or fewer share lists: each goes to one of the shared lists by
// a hash of the key, about this many keys to a list, so that the many rare pairs of running text
// do not each cost a record. A shared list names every entry of its keys, so its entries are
// candidates for each of them.
constexpr uint32_t kSharedKeyEntries = 8;
constexpr uint32_t kKeysPerSharedList = 8;
constexpr uint32_t kMaxSharedLists = 65536;

// Shared lists are filed under keys no character pair has (U+FFFF never comes out of decoding).
constexpr uint32_t SharedListKey(uint32_t list) {
  return 0xFFFF0000u | list;
}
constexpr bool IsSharedListKey(uint32_t key) {
  return key >= 0xFFFF0000u;
}
uint32_t SharedListOf(uint32_t key, uint32_t lists) {
  return lists <= 1 ? 0 : (key * 0x9E3779B1u) >> (32 - std::countr_zero(lists));
}

template <typename T>
T Load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
void Store(std::string& out, size_t at, T v) {
  std::memcpy(out.data() + at, &v, sizeof v);
}
template <typename T>
void Append(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A hash that tells a damaged table from a whole one, eight bytes at a time.
uint64_t HashBytes(const unsigned char* p, size_t n, uint64_t h = 0x243F6A8885A308D3ULL) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    h = (h ^ Load<uint64_t>(p + i)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  for (; i < n; ++i) {
    h = (h ^ p[i]) * 0x100000001B3ULL;
  }
  return h ^ (h >> 32);
}

uint32_t ListHash(const unsigned char* p, size_t n) {
  return static_cast<uint32_t>(HashBytes(p, n));
}

// A record's last field: the list's form in the top byte, below it the low 24 bits of its hash.
uint32_t ListMeta(uint32_t hash, uint32_t form) {
  return (form << 24) | (hash & 0xFFFFFF);
}

uint64_t TablesHash(const unsigned char* file, uint64_t starts_at, uint64_t postings_at) {
  uint64_t h = HashBytes(file, kTablesHashAt);
  return HashBytes(file + starts_at, postings_at - starts_at, h);
}

// The entry lists of the character pairs while they are being built: an open-addressing table
// from key to the write position of its list, each list a chain of chunks growing by the
// difference to the entry added before, and so already in the file's form. An entry is added
// once per key however often the pair occurs in it: the table keeps the last entry added.
class PairLists {
 public:
  PairLists() { Resize(1 << 12); }
  ~PairLists() {
    for (unsigned char* page : pages_)
      ::munmap(page, kPageBytes);
  }
  PairLists(const PairLists&) = delete;
  PairLists& operator=(const PairLists&) = delete;

  void Add(uint32_t key, uint32_t entry_plus1) {
    size_t h = Hash(key);
    for (;;) {
      Slot& s = slots_[h];
      if (s.last == 0) break;
      if (s.key == key) {
        if (s.last != entry_plus1) Push(s, entry_plus1);
        return;
      }
      h = (h + 1) & mask_;
    }
    Insert(key, entry_plus1, h);
  }

  // Each key in ascending order with its entries (0-based, ascending); false when `stop` was
  // requested first.
  template <typename Each>
  bool ForEachSorted(Each each, std::stop_token stop) const {
    struct List {
      uint32_t key;
      uint64_t head, tail;
    };
    std::vector<List> order;  // the slots' lists copied out, so the walk below reads in order
    order.reserve(used_);
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].last != 0) order.push_back({slots_[i].key, heads_[i], slots_[i].tail});
    }
    std::sort(order.begin(), order.end(),
              [](const List& a, const List& b) { return a.key < b.key; });
    std::vector<uint32_t> entries;
    for (size_t i = 0; i < order.size(); ++i) {
      if (i % 4096 == 0 && stop.stop_requested()) return false;
      // Most lists are a chunk or two: the chunk a few lists ahead is asked for now.
      if (i + 4 < order.size()) __builtin_prefetch(PointerOf(order[i + 4].head));
      entries.clear();
      uint32_t value = 0, delta = 0;
      int shift = 0;
      const unsigned char* end = PointerOf(order[i].tail);
      for (uint64_t at = order[i].head;;) {
        const unsigned char* begin = PointerOf(at);
        const unsigned char* link = begin + ChunkBytes(ClassOf(at)) - 8;
        const bool last = end >= begin && end <= link;
        // A difference may go on in the next chunk.
        for (const unsigned char* p = begin; p < (last ? end : link); ++p) {
          delta |= static_cast<uint32_t>(*p & 0x7F) << shift;
          if (*p & 0x80) {
            shift += 7;
            continue;
          }
          value += delta;
          entries.push_back(value - 1);
          delta = 0;
          shift = 0;
        }
        if (last) break;
        std::memcpy(&at, link, 8);
      }
      each(order[i].key, std::span<const uint32_t>(entries));
    }
    return true;
  }

 private:
  // Write positions are addresses with the size class of their chunk in the top byte, which no
  // user-space address uses.
  static_assert(sizeof(void*) == 8);
  struct Slot {
    uint32_t key = 0;
    uint32_t last = 0;  // the last entry added, plus one; 0: empty slot
    uint64_t tail = 0;  // where the next byte goes
  };
  // Chunks of 16 << c bytes (c up to 10) are cut from pages of their size class, aligned to the
  // page size, so a chunk is aligned to its size and ends where its last eight bytes, the
  // position of the next chunk, begin. Pages come from the system and go back to it whole, so
  // a build leaves nothing behind in the heap.
  static constexpr int kClasses = 11;
  static constexpr size_t kPageBytes = size_t{1} << 20;
  static uint64_t ChunkBytes(int c) { return uint64_t{16} << c; }
  static int ClassOf(uint64_t at) { return static_cast<int>(at >> 56); }
  static unsigned char* PointerOf(uint64_t at) {
    return reinterpret_cast<unsigned char*>(at & ((uint64_t{1} << 56) - 1));
  }
  // A new chunk of class `c` whose position is written at `link`, the end of a full one.
  [[gnu::noinline]] unsigned char* LinkNewChunk(unsigned char* link, int c) {
    const uint64_t next = NewChunk(c);
    std::memcpy(link, &next, 8);
    return PointerOf(next);
  }
  uint64_t NewChunk(int c) {
    if (page_used_[c] == kPageBytes || !page_[c]) {
      page_[c] = NewPage();
      pages_.push_back(page_[c]);
      page_used_[c] = 0;
    }
    const auto address = reinterpret_cast<uint64_t>(page_[c] + page_used_[c]);
    page_used_[c] += ChunkBytes(c);
    return (uint64_t(c) << 56) | address;
  }
  // A page aligned to its size: twice its size is mapped and what lies outside it is given back.
  static unsigned char* NewPage() {
    void* map =
        ::mmap(nullptr, 2 * kPageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<uintptr_t>(map);
    const uintptr_t page = (begin + kPageBytes - 1) & ~(uintptr_t{kPageBytes} - 1);
    if (page > begin) ::munmap(map, page - begin);
    const uintptr_t end = begin + 2 * kPageBytes;
    if (end > page + kPageBytes) {
      ::munmap(reinterpret_cast<void*>(page + kPageBytes), end - (page + kPageBytes));
    }
    return reinterpret_cast<unsigned char*>(page);
  }
  size_t Hash(uint32_t key) const { return (key * 0x9E3779B1u) >> shift_ & mask_; }
  // A key met for the first time, whose probe ended at the empty slot `h`.
  [[gnu::noinline]] void Insert(uint32_t key, uint32_t entry_plus1, size_t h) {
    if ((used_ + 1) * 2 > slots_.size()) {
      Resize(slots_.size() * 2);
      h = Hash(key);
      while (slots_[h].last != 0)
        h = (h + 1) & mask_;
    }
    ++used_;
    Slot& s = slots_[h];
    s.key = key;
    s.tail = heads_[h] = NewChunk(0);
    Push(s, entry_plus1);
  }
  void Push(Slot& s, uint32_t entry_plus1) {
    uint32_t delta = entry_plus1 - s.last;
    s.last = entry_plus1;
    int c = ClassOf(s.tail);
    unsigned char* p = PointerOf(s.tail);
    for (;;) {
      const bool more = delta >= 0x80;
      *p++ = static_cast<unsigned char>(more ? (delta & 0x7F) | 0x80 : delta);
      if (((reinterpret_cast<uint64_t>(p) + 8) & (ChunkBytes(c) - 1)) == 0) {  // chunk full
        c = std::min(c + 1, kClasses - 1);
        p = LinkNewChunk(p, c);
      }
      if (!more) break;
      delta >>= 7;
    }
    s.tail = (uint64_t(c) << 56) | reinterpret_cast<uint64_t>(p);
  }
  void Resize(size_t n) {
    std::vector<Slot> old = std::move(slots_);
    std::vector<uint64_t> old_heads = std::move(heads_);
    slots_.assign(n, Slot{});
    heads_.assign(n, 0);
    mask_ = n - 1;
    shift_ = 32 - std::countr_zero(n);
    for (size_t i = 0; i < old.size(); ++i) {
      if (old[i].last == 0) continue;
      size_t h = Hash(old[i].key);
      while (slots_[h].last != 0)
        h = (h + 1) & mask_;
      slots_[h] = old[i];
      heads_[h] = old_heads[i];
    }
  }

  std::vector<Slot> slots_;
  std::vector<uint64_t> heads_;  // the first chunk of each slot's list
  std::vector<unsigned char*> pages_;
  std::array<unsigned char*, kClasses> page_{};
  std::array<size_t, kClasses> page_used_{};
  size_t used_ = 0;
  size_t mask_ = 0;
  int shift_ = 0;
};

// Pairs of a subject, and its last character paired with the end mark: every character of a
// subject then begins one of its pairs, and the character lists are made from the pair lists.
constexpr char16_t kEndMark = 0xFFFF;

void AddPairs(std::u16string_view s, uint32_t entry_plus1, PairLists& lists) {
  const size_t n = s.size();
  for (size_t i = 0; i + 1 < n; ++i)
    lists.Add(PairKey(s[i], s[i + 1]), entry_plus1);
}

void AddSubject(std::u16string_view s, uint32_t entry_plus1, PairLists& lists) {
  if (s.empty()) return;
  AddPairs(s, entry_plus1, lists);
  lists.Add(PairKey(s.back(), kEndMark), entry_plus1);
}

// The keys of every subject of one entry. The full-text subject holds the trimmed body lines,
// so the block subjects' pieces mostly repeat its keys: only what a piece adds is added.
void AddEntryKeys(const AllSubjects& a, uint32_t entry_plus1, PairLists& lists) {
  AddSubject(a.full, entry_plus1, lists);  // kind 1 is a part of it
  for (const AllSubjects::Line& line : a.lines) {
    if (line.block < 0 || line.block_end == line.block_begin) continue;
    const std::u16string_view subject = a.blocks[line.block];
    const std::u16string_view piece =
        subject.substr(line.block_begin, line.block_end - line.block_begin);
    const std::u16string_view in_full =
        std::u16string_view(a.full).substr(line.full_begin, line.full_end - line.full_begin);
    std::u16string_view text = piece;
    while (!text.empty() && text.back() == u' ')
      text.remove_suffix(1);
    if (!in_full.ends_with(text)) AddPairs(text, entry_plus1, lists);
    if (text.size() < piece.size()) {  // trailing blanks, which the full text trims
      if (!text.empty()) lists.Add(PairKey(text.back(), u' '), entry_plus1);
      if (piece.size() - text.size() >= 2) lists.Add(PairKey(u' ', u' '), entry_plus1);
    }
    if (line.block_begin > 0) {
      lists.Add(PairKey(subject[line.block_begin - 1], subject[line.block_begin]), entry_plus1);
    }
  }
  for (const std::u16string& block : a.blocks) {
    if (!block.empty()) lists.Add(PairKey(block.back(), kEndMark), entry_plus1);
  }
}

}  // namespace

bool IndexCoversScan(ScanKind kind, std::u16string_view markers) {
  return kind != ScanKind::kMarkedBlocks || BlockSetOf(markers) >= 0;
}

std::optional<std::string> BuildFulltextIndex(const std::u16string& dic_path,
                                              std::stop_token stop) {
  const std::optional<core::FileStamp> before = core::StampOf(dic_path);
  if (!before) return std::nullopt;
  std::optional<std::string> bytes = core::ReadWholeFile(dic_path);
  if (!bytes || bytes->size() != before->size) return std::nullopt;
  auto source = std::make_unique<core::MemoryByteSource>(std::move(*bytes));
  const std::string_view all = source->bytes();  // stays with the reader
  core::TextReader reader(std::move(source));
  dict::SkipDicHeader(reader, false);

  PairLists lists;
  std::vector<uint64_t> starts;
  const bool read = ScanAllSubjects(
      reader,
      [&](const AllSubjects& a) {
        starts.push_back(a.start);
        AddEntryKeys(a, static_cast<uint32_t>(starts.size()), lists);
      },
      stop);
  if (!read || starts.size() >= UINT32_MAX) return std::nullopt;
  if (core::StampOf(dic_path) != before) return std::nullopt;
  const auto entry_count = static_cast<uint32_t>(starts.size());
  starts.push_back(all.size());

  std::string records, postings;
  uint32_t gram_count = 0;
  auto put_list = [&](uint32_t key, std::span<const uint32_t> entries) {
    const size_t begin = postings.size();
    const uint32_t form = EncodeEntryList(entries, entry_count, postings);
    Append(records, key);
    Append(records, static_cast<uint32_t>(entries.size()));
    Append(records, static_cast<uint32_t>(begin));  // lists beyond 4 GB are refused below
    Append(records,
           ListMeta(ListHash(reinterpret_cast<const unsigned char*>(postings.data()) + begin,
                             postings.size() - begin),
                    form));
    ++gram_count;
  };
  std::vector<std::pair<uint32_t, uint32_t>> shared;  // key, entry: the rare keys' entries
  uint32_t shared_keys = 0;
  auto put = [&](uint32_t key, std::span<const uint32_t> entries) {
    if (entries.size() > kSharedKeyEntries) {
      put_list(key, entries);
      return;
    }
    ++shared_keys;
    for (uint32_t e : entries)
      shared.emplace_back(key, e);
  };
  // The list of a character is the union of the lists of the pairs it begins; it follows them,
  // in the place of its end-mark pair, the last key that could begin with it.
  std::vector<uint64_t> bits((entry_count + 63) / 64);
  std::vector<uint32_t> entries;
  bool have_char = false;
  char16_t current = 0;
  auto put_char = [&] {
    if (!have_char) return;
    entries.clear();
    for (size_t w = 0; w < bits.size(); ++w) {
      for (uint64_t word = bits[w]; word != 0; word &= word - 1)
        entries.push_back(static_cast<uint32_t>(w * 64 + std::countr_zero(word)));
      bits[w] = 0;
    }
    put(CharKey(current), entries);
    have_char = false;
  };
  const bool listed = lists.ForEachSorted(
      [&](uint32_t key, std::span<const uint32_t> pair_entries) {
        const auto first = static_cast<char16_t>(key >> 16);
        if (have_char && first != current) put_char();
        current = first;
        have_char = true;
        for (uint32_t e : pair_entries)
          bits[e / 64] |= uint64_t{1} << (e % 64);
        if ((key & 0xFFFF) != kEndMark) put(key, pair_entries);
      },
      stop);
  if (!listed) return std::nullopt;
  put_char();
  // The shared lists come last, as their keys are above every pair's.
  const uint32_t shared_lists =
      shared_keys == 0
          ? 0
          : std::min(kMaxSharedLists,
                     std::bit_ceil((shared_keys + kKeysPerSharedList - 1) / kKeysPerSharedList));
  // Entries filed by shared list (a counting sort), then each list's few sorted and made unique.
  std::vector<uint32_t> list_start(size_t{shared_lists} + 1, 0);
  for (auto& [key, entry] : shared) {
    key = SharedListOf(key, shared_lists);
    ++list_start[key + 1];
  }
  for (uint32_t l = 0; l < shared_lists; ++l)
    list_start[l + 1] += list_start[l];
  std::vector<uint32_t> filed(shared.size());
  {
    std::vector<uint32_t> at(list_start.begin(), list_start.end() - 1);
    for (const auto& [list, entry] : shared)
      filed[at[list]++] = entry;
  }
  for (uint32_t l = 0; l < shared_lists; ++l) {
    const auto begin = filed.begin() + list_start[l];
    const auto end = filed.begin() + list_start[l + 1];
    if (begin == end) continue;
    std::sort(begin, end);
    entries.assign(begin, std::unique(begin, end));
    put_list(SharedListKey(l), entries);
  }
  if (postings.size() > UINT32_MAX) return std::nullopt;

  std::string out(kHeaderBytes, '\0');
  const uint64_t starts_at = out.size();
  for (uint64_t s : starts)
    Append(out, s);
  const uint64_t records_at = out.size();
  out += records;
  const uint64_t postings_at = out.size();
  out += postings;
  const uint64_t offset = postings.size();
  const size_t grams_total = gram_count;
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  Store(out, kVersionAt, kFulltextFormatVersion);
  Store(out, kHeaderBytesAt, static_cast<uint32_t>(kHeaderBytes));
  Store(out, kDicTimeAt, before->time.seconds);
  Store(out, kDicSizeAt, before->size);
  Store(out, kFileSizeAt, static_cast<uint64_t>(out.size()));
  Store(out, kEntryCountAt, entry_count);
  Store(out, kGramCountAt, static_cast<uint32_t>(grams_total));
  Store(out, kStartsAt, starts_at);
  Store(out, kRecordsAt, records_at);
  Store(out, kPostingsAt, postings_at);
  Store(out, kPostingsBytesAt, offset);
  const auto* file = reinterpret_cast<const unsigned char*>(out.data());
  Store(out, kSharedListsAt, shared_lists);
  Store(out, kTablesHashAt, TablesHash(file, starts_at, postings_at));
  return out;
}

// ---------------------------------------------------------------------------------------------

struct FulltextIndex::Record {
  uint32_t key;
  uint32_t count;
  uint64_t begin, end;  // in the lists
  uint32_t hash;
  uint32_t form;
};

FulltextIndex::~FulltextIndex() {
  if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

std::unique_ptr<FulltextIndex> FulltextIndex::Open(const std::string& native_path,
                                                   const core::FileStamp& dic) {
  const int fd = ::open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) < kHeaderBytes) {
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return nullptr;
  std::unique_ptr<FulltextIndex> index(new FulltextIndex);
  index->data_ = static_cast<const unsigned char*>(map);
  index->size_ = size;
  const unsigned char* p = index->data_;

  // The header: this format, this DIC file as it is now, tables inside the file in order.
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) return nullptr;
  if (Load<uint32_t>(p + kVersionAt) != kFulltextFormatVersion) return nullptr;
  if (Load<uint32_t>(p + kHeaderBytesAt) != kHeaderBytes) return nullptr;
  if (Load<uint64_t>(p + kFileSizeAt) != size) return nullptr;
  index->dic_ = core::FileStamp{core::DateTime{Load<int64_t>(p + kDicTimeAt)},
                                Load<uint64_t>(p + kDicSizeAt)};
  if (!(index->dic_ == dic)) return nullptr;
  const uint32_t entries = Load<uint32_t>(p + kEntryCountAt);
  const uint32_t grams = Load<uint32_t>(p + kGramCountAt);
  const uint64_t starts_at = Load<uint64_t>(p + kStartsAt);
  const uint64_t records_at = Load<uint64_t>(p + kRecordsAt);
  const uint64_t postings_at = Load<uint64_t>(p + kPostingsAt);
  const uint64_t postings_bytes = Load<uint64_t>(p + kPostingsBytesAt);
  if (starts_at != kHeaderBytes || records_at != starts_at + (uint64_t{entries} + 1) * 8 ||
      postings_at != records_at + uint64_t{grams} * kRecordBytes ||
      postings_at + postings_bytes != size) {
    return nullptr;
  }
  if (Load<uint64_t>(p + kTablesHashAt) != TablesHash(p, starts_at, postings_at)) return nullptr;
  index->entry_count_ = entries;
  index->gram_count_ = grams;
  index->starts_ = p + starts_at;
  index->records_ = p + records_at;
  index->postings_ = p + postings_at;
  index->postings_bytes_ = postings_bytes;

  const uint32_t shared_lists = Load<uint32_t>(p + kSharedListsAt);
  if (shared_lists > kMaxSharedLists || (shared_lists & (shared_lists - 1)) != 0) return nullptr;
  index->shared_lists_ = shared_lists;

  // Entries in file order within the DIC file; keys ascending, shared lists among the ones
  // there are; lists in order, each of a size its form and count allow.
  for (uint32_t i = 0; i < entries; ++i) {
    if (index->EntryStart(i) >= index->EntryStart(i + 1)) return nullptr;
  }
  if (index->EntryStart(entries) != dic.size) return nullptr;
  uint64_t previous_end = 0;
  for (uint32_t g = 0; g < grams; ++g) {
    const Record r = index->RecordAt(g);
    if (g > 0 && index->RecordAt(g - 1).key >= r.key) return nullptr;
    if (IsSharedListKey(r.key) && (r.key & 0xFFFF) >= shared_lists) return nullptr;
    if (r.begin != previous_end || r.end < r.begin ||
        !EntryListSizeFits(r.end - r.begin, r.form, r.count, entries)) {
      return nullptr;
    }
    previous_end = r.end;
  }
  if (previous_end != postings_bytes) return nullptr;
  index->ReleasePages();  // the checks read every table
  return index;
}

void FulltextIndex::ReleasePages() const {
  ::madvise(const_cast<unsigned char*>(data_), size_, MADV_DONTNEED);
}

uint64_t FulltextIndex::EntryStart(uint32_t i) const {
  return Load<uint64_t>(starts_ + uint64_t{i} * 8);
}

std::optional<FulltextIndex::Record> FulltextIndex::Find(uint32_t key) const {
  uint32_t lo = 0, hi = gram_count_;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (Load<uint32_t>(records_ + uint64_t{mid} * kRecordBytes) < key) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == gram_count_ || Load<uint32_t>(records_ + uint64_t{lo} * kRecordBytes) != key) {
    return std::nullopt;
  }
  return RecordAt(lo);
}

FulltextIndex::Record FulltextIndex::RecordAt(uint32_t g) const {
  const unsigned char* r = records_ + uint64_t{g} * kRecordBytes;
  // A list ends where the next one begins.
  const uint64_t end = g + 1 < gram_count_ ? Load<uint32_t>(r + kRecordBytes + 8) : postings_bytes_;
  const uint32_t meta = Load<uint32_t>(r + 12);
  return Record{Load<uint32_t>(r),     Load<uint32_t>(r + 4),
                Load<uint32_t>(r + 8), end,
                meta & 0xFFFFFF,       meta >> 24};
}

std::optional<FulltextIndex::Record> FulltextIndex::ListFor(uint32_t key) const {
  std::optional<Record> r = Find(key);
  if (!r && shared_lists_ != 0) r = Find(SharedListKey(SharedListOf(key, shared_lists_)));
  return r;
}

bool FulltextIndex::Decode(const Record& r, std::vector<uint32_t>& out) const {
  const unsigned char* p = postings_ + r.begin;
  if ((ListHash(p, r.end - r.begin) & 0xFFFFFF) != r.hash) return false;
  return DecodeEntryList({p, r.end - r.begin}, r.form, r.count, entry_count_, out);
}

std::optional<std::vector<uint32_t>> FulltextIndex::EntriesWithAll(
    std::vector<uint32_t> keys) const {
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<Record> records;  // keys that share a list may meet it twice: no harm
  for (uint32_t key : keys) {
    const std::optional<Record> r = ListFor(key);
    if (!r) return std::vector<uint32_t>{};
    records.push_back(*r);
  }
  // The shortest list first; each next one can only remove entries.
  std::sort(records.begin(), records.end(),
            [](const Record& a, const Record& b) { return a.count < b.count; });
  std::vector<uint32_t> result, list;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Decode(records[i], i == 0 ? result : list)) return std::nullopt;
    if (i == 0) continue;
    std::vector<uint32_t> both;
    std::set_intersection(result.begin(), result.end(), list.begin(), list.end(),
                          std::back_inserter(both));
    result = std::move(both);
    if (result.empty()) break;
  }
  return result;
}

// ---------------------------------------------------------------------------------------------

bool WriteIndexFileAtomically(const std::string& native_path, std::string_view bytes) {
  unsigned char random[8];
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
  std::string temp = native_path + ".tmp-";
  for (unsigned char b : random) {
    temp.push_back("0123456789abcdef"[b >> 4]);
    temp.push_back("0123456789abcdef"[b & 15]);
  }
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), native_path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

struct FulltextIndexStore::Open {
  std::u16string dic_path;
  std::unique_ptr<FulltextIndex> index;
};

FulltextIndexStore::FulltextIndexStore(std::u16string vxi_folder, std::string cache_folder)
    : vxi_folder_(std::move(vxi_folder)), cache_folder_(std::move(cache_folder)) {
  if (cache_folder_.empty()) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {
      cache_folder_ = std::string(xdg) + "/quodlet";
    } else if (home && home[0] == '/') {
      cache_folder_ = std::string(home) + "/.cache/quodlet";
    }
  }
}

FulltextIndexStore::~FulltextIndexStore() = default;

std::string FulltextIndexStore::IndexPathOf(const std::u16string& dic_path) const {
  std::error_code ec;
  const std::filesystem::path native(core::ToNativePath(dic_path));
  const std::string full = std::filesystem::absolute(native, ec).lexically_normal().string();
  if (ec) return {};
  uint64_t h = 0xCBF29CE484222325ULL;
  for (unsigned char c : full)
    h = (h ^ c) * 0x100000001B3ULL;
  char hash[17];
  for (int i = 0; i < 16; ++i)
    hash[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 15];
  hash[16] = '\0';
  std::string stem = native.stem().string();
  if (stem.empty() || stem.size() > 100) stem = "dic";
  const std::string name = stem + "-" + hash + ".qfti";
  if (!vxi_folder_.empty()) return core::ToNativePath(vxi_folder_) + name;
  if (cache_folder_.empty()) return {};
  return cache_folder_ + "/" + name;
}

const FulltextIndex* FulltextIndexStore::Get(const std::u16string& dic_path, bool build) {
  const std::optional<core::FileStamp> stamp = core::StampOf(dic_path);
  if (!stamp) return nullptr;
  auto it = std::find_if(open_.begin(), open_.end(),
                         [&](const auto& o) { return o->dic_path == dic_path; });
  if (it != open_.end()) {
    if ((*it)->index && (*it)->index->DicStamp() == *stamp) return (*it)->index.get();
    open_.erase(it);
  }
  const std::string path = IndexPathOf(dic_path);
  if (path.empty()) {
    write_failed_ = true;
    return nullptr;
  }
  std::unique_ptr<FulltextIndex> index = FulltextIndex::Open(path, *stamp);
  if (!index && build && Rebuild(dic_path)) index = FulltextIndex::Open(path, *stamp);
  if (!index) return nullptr;
  open_.push_back(std::make_unique<Open>(Open{dic_path, std::move(index)}));
  return open_.back()->index.get();
}

void FulltextIndexStore::Discard(const std::u16string& dic_path) {
  std::erase_if(open_, [&](const auto& o) { return o->dic_path == dic_path; });
  const std::string path = IndexPathOf(dic_path);
  if (!path.empty()) ::unlink(path.c_str());
}

bool FulltextIndexStore::Rebuild(const std::u16string& dic_path) {
  std::erase_if(open_, [&](const auto& o) { return o->dic_path == dic_path; });
  if (WriteIndex(dic_path)) return true;
  if (core::StampOf(dic_path)) write_failed_ = true;
  return false;
}

bool FulltextIndexStore::WriteIndex(const std::u16string& dic_path, std::stop_token stop) const {
  const std::string path = IndexPathOf(dic_path);
  if (path.empty()) return false;
  std::optional<std::string> bytes = BuildFulltextIndex(dic_path, stop);
  if (!bytes) return false;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (vxi_folder_.empty()) {
    // The cache folder is private to the user.
    if (std::filesystem::create_directories(folder, ec)) ::chmod(folder.c_str(), 0700);
  }
  return WriteIndexFileAtomically(path, *bytes);
}

void FulltextIndexStore::Prepare(const std::vector<std::u16string>& dic_paths, unsigned threads,
                                 std::stop_token stop) {
  std::vector<const std::u16string*> missing;
  for (const std::u16string& d : dic_paths) {
    if (!Get(d, false)) missing.push_back(&d);
  }
  // Each file is built on its own; only opening them touches the store.
  std::vector<char> written(missing.size(), 0);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < missing.size() && !stop.stop_requested(); i = next++)
      written[i] = WriteIndex(*missing[i], stop);
  };
  std::vector<std::thread> pool;
  const size_t helpers = std::min<size_t>(std::max(threads, 1u), missing.size());
  for (size_t t = 1; t < helpers; ++t)
    pool.emplace_back(work);
  work();
  for (std::thread& t : pool)
    t.join();
  for (size_t i = 0; i < missing.size(); ++i) {
    if (!written[i] && !stop.stop_requested() && core::StampOf(*missing[i])) write_failed_ = true;
    Get(*missing[i], false);
  }
}

std::u16string FulltextIndexStore::TakeNote() {
  if (!write_failed_ || note_taken_) return {};
  note_taken_ = true;
  return u"全文索引を書き込めないため、DICファイルを順に検索します。";
}

}  // namespace quodlet::search
