// How a full-text index stores a list of entry numbers: one bit per entry of the file, or Rice
// codes of the differences between the ascending numbers (a difference less one, split into k
// low bits written as they are and a quotient written in unary), whichever is shorter. Rice
// codes take about two bits less a number than seven-bit bytes for the sparse lists that make
// up most of an index of running text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quodlet::search {

// A list's form: a bitmap, or Rice codes with k low bits (form k + 1).
inline constexpr uint32_t kBitmapForm = 0;
inline constexpr uint32_t kMaxRiceBits = 30;

// Appends the shorter code of ENTRIES (ascending, distinct, each below `entry_count`) to `out`
// and returns its form.
uint32_t EncodeEntryList(std::span<const uint32_t> entries, uint32_t entry_count, std::string& out);

// Reads a list of `count` entries; false when BYTES are not exactly such a list (bytes left
// over, numbers out of order or out of range, an unknown form).
bool DecodeEntryList(std::span<const unsigned char> bytes, uint32_t form, uint32_t count,
                     uint32_t entry_count, std::vector<uint32_t>& out);

// Whether a list of `count` entries in this form can take `size` bytes: a cheap test of the
// tables before any list is read.
bool EntryListSizeFits(uint64_t size, uint32_t form, uint32_t count, uint32_t entry_count);

}  // namespace quodlet::search
