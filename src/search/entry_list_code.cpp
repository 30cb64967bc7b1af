#include "search/entry_list_code.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace quodlet::search {
namespace {

uint64_t LowBits(int k) {
  return (uint64_t{1} << k) - 1;
}

// Bits go from the lowest bit of each byte up.
class BitReader {
 public:
  explicit BitReader(std::span<const unsigned char> bytes)
      : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  // A quotient: zeros ended by a one. False when the bytes end first or it exceeds `limit`.
  bool Unary(uint64_t limit, uint64_t& q) {
    q = 0;
    for (;;) {
      Refill();
      if (held_ == 0) return false;
      if (bits_ != 0) {
        const int zeros = std::countr_zero(bits_);
        q += static_cast<uint64_t>(zeros);
        Drop(zeros + 1);
        return q <= limit;
      }
      q += static_cast<uint64_t>(held_);
      Drop(held_);
      if (q > limit) return false;
    }
  }
  bool Bits(int k, uint64_t& v) {
    v = 0;
    if (k == 0) return true;
    Refill();
    if (held_ < k) return false;
    v = bits_ & LowBits(k);
    Drop(k);
    return true;
  }
  // Only the zero padding of the last byte is left.
  bool AtEnd() const { return at_ == end_ && held_ < 8 && bits_ == 0; }

 private:
  void Refill() {
    while (held_ <= 56 && at_ < end_) {
      bits_ |= static_cast<uint64_t>(*at_++) << held_;
      held_ += 8;
    }
  }
  void Drop(int n) {
    bits_ = n >= 64 ? 0 : bits_ >> n;
    held_ -= n;
  }
  const unsigned char* at_;
  const unsigned char* end_;
  uint64_t bits_ = 0;  // the next bits, lowest first; none above `held_`
  int held_ = 0;
};

}  // namespace

uint32_t EncodeEntryList(std::span<const uint32_t> entries, uint32_t entry_count,
                         std::string& out) {
  const uint64_t count = entries.size();
  // The differences less one add up to the last entry plus one less the count; k near the
  // logarithm of their mean is best, so only it and its neighbours are tried, in one pass.
  const uint64_t mean = count == 0 ? 0 : (uint64_t{entries.back()} + 1 - count) / count;
  const int low = std::max(0, static_cast<int>(std::bit_width(mean)) - 2);
  const int high = std::min<int>(kMaxRiceBits, low + 2);
  uint64_t quotients[3] = {};
  uint64_t next = 0;
  for (uint32_t e : entries) {
    const uint64_t v = e - next;
    quotients[0] += v >> low;
    quotients[1] += v >> (low + 1);
    quotients[2] += v >> (low + 2);
    next = uint64_t{e} + 1;
  }
  int k = low;
  uint64_t rice_bits = std::numeric_limits<uint64_t>::max();
  for (int t = low; t <= high; ++t) {
    const uint64_t bits = count * static_cast<uint64_t>(t + 1) + quotients[t - low];
    if (bits < rice_bits) {
      rice_bits = bits;
      k = t;
    }
  }
  // Rice codes with k = 0 never take more bits than a bitmap; a bitmap of the same size is
  // quicker to read.
  const uint64_t bitmap_bytes = (uint64_t{entry_count} + 7) / 8;
  const size_t at = out.size();
  if (bitmap_bytes <= (rice_bits + 7) / 8) {
    out.resize(at + bitmap_bytes, '\0');
    for (uint32_t e : entries)
      out[at + e / 8] =
          static_cast<char>(static_cast<unsigned char>(out[at + e / 8]) | (1u << (e % 8)));
    return kBitmapForm;
  }
  // The code's size is known, so it is written in place, a word at a time (the buffer has a
  // word to spare), a unary quotient being only zeros before its one.
  out.resize(at + (rice_bits + 7) / 8 + 8, '\0');
  auto* base = reinterpret_cast<unsigned char*>(out.data() + at);
  uint64_t word = 0, word_at = 0;  // the bits from bit `word_at` on
  auto flush = [&] {
    std::memcpy(base + word_at / 8, &word, 8);
    word = 0;
    word_at += 64;
  };
  uint64_t bit = 0;
  next = 0;
  for (uint32_t e : entries) {
    const uint64_t v = e - next;
    bit += v >> k;
    while (bit >= word_at + 64)
      flush();
    const uint64_t code = ((v & LowBits(k)) << 1) | 1;
    const uint64_t offset = bit - word_at;
    word |= code << offset;
    if (offset + static_cast<uint64_t>(k) + 1 > 64) {
      flush();
      word = code >> (64 - offset);
    }
    bit += static_cast<uint64_t>(k) + 1;
    next = uint64_t{e} + 1;
  }
  if (bit > word_at) flush();
  out.resize(at + (rice_bits + 7) / 8);
  return static_cast<uint32_t>(k) + 1;
}

bool DecodeEntryList(std::span<const unsigned char> bytes, uint32_t form, uint32_t count,
                     uint32_t entry_count, std::vector<uint32_t>& out) {
  out.clear();
  if (!EntryListSizeFits(bytes.size(), form, count, entry_count)) return false;
  out.reserve(count);
  if (form == kBitmapForm) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      for (unsigned bits = bytes[i]; bits != 0; bits &= bits - 1) {
        const uint64_t e = uint64_t{i} * 8 + static_cast<uint64_t>(std::countr_zero(bits));
        if (e >= entry_count) return false;
        out.push_back(static_cast<uint32_t>(e));
      }
    }
    return out.size() == count;
  }
  const int k = static_cast<int>(form) - 1;
  BitReader in(bytes);
  uint64_t next = 0;  // the least the next entry can be
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t q = 0, r = 0;
    if (!in.Unary(entry_count >> k, q) || !in.Bits(k, r)) return false;
    const uint64_t e = next + ((q << k) | r);
    if (e >= entry_count) return false;
    out.push_back(static_cast<uint32_t>(e));
    next = e + 1;
  }
  return in.AtEnd();
}

bool EntryListSizeFits(uint64_t size, uint32_t form, uint32_t count, uint32_t entry_count) {
  if (count == 0 || count > entry_count) return false;
  if (form == kBitmapForm) return size == (uint64_t{entry_count} + 7) / 8;
  if (form > kMaxRiceBits + 1) return false;
  // Each number takes its k bits and the one ending its quotient; the quotients add up to no
  // more than the entry count shifted by k.
  const uint64_t k = form - 1;
  const uint64_t least = uint64_t{count} * (k + 1);
  const uint64_t most = least + (uint64_t{entry_count} >> k);
  return size >= (least + 7) / 8 && size <= (most + 7) / 8;
}

}  // namespace quodlet::search
