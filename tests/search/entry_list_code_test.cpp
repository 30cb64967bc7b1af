/*
 * Tests the entry-list code: EncodeEntryList appends a sorted list of entry numbers to a string
 * and returns the form it chose (kBitmapForm or a Rice-code form), and DecodeEntryList must return
 * the same list given that form, the count and the entry count. The cases check round trips, the
 * size bound of a plain bitmap, how compact sparse lists are, and that damaged bytes or mismatched
 * parameters are refused.
 */
#include "search/entry_list_code.h"

#include <gtest/gtest.h>
#include <random>

namespace quodlet::search {
namespace {

// Wraps the string's bytes as an unsigned-char span and reports the decoder's verdict through ok;
// the vector is returned even when ok is false.
std::vector<uint32_t> Decoded(const std::string& bytes, uint32_t form, uint32_t count,
                              uint32_t entry_count, bool& ok) {
  std::vector<uint32_t> out;
  ok = DecodeEntryList({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, form,
                       count, entry_count, out);
  return out;
}

TEST(EntryListCode, ListsComeBackAsTheyWereInTheShorterForm) {
  std::mt19937 rng(7);
  // Keeps each entry with chance one in one_in, so one_in 1 keeps every entry; an empty draw gets
  // the last entry so that no case has an empty list.
  auto random_list = [&](uint32_t entry_count, uint32_t one_in) {
    std::vector<uint32_t> list;
    for (uint32_t e = 0; e < entry_count; ++e) {
      if (rng() % one_in == 0) list.push_back(e);
    }
    if (list.empty()) list.push_back(entry_count - 1);
    return list;
  };
  struct Case {
    const char* what;
    std::vector<uint32_t> list;
    uint32_t entry_count;
    int bitmap;  // 1 a bitmap, 0 Rice codes, -1 either
  };
  const Case cases[] = {
      {"first entry alone", {0}, 1000, 0},
      {"last entry alone", {999}, 1000, 0},
      {"the one entry of a file", {0}, 1, 1},
      {"far apart", {3, 70000, 1u << 30}, (1u << 30) + 1, 0},
      {"every entry", random_list(5000, 1), 5000, 1},
      {"half", random_list(5000, 2), 5000, -1},
      {"one in six", random_list(50000, 6), 50000, 0},
      {"one in a hundred", random_list(50000, 100), 50000, 0},
      {"one in ten thousand", random_list(1000000, 10000), 1000000, 0},
      {"a run at the end", {995, 996, 997, 998, 999}, 1000, 0},
  };
  for (const Case& c : cases) {
    // The prefix checks that encoding appends and leaves bytes already there untouched; it is
    // erased before decoding.
    std::string bytes = "xy";  // appended to what is there
    const uint32_t form = EncodeEntryList(c.list, c.entry_count, bytes);
    ASSERT_EQ(bytes.substr(0, 2), "xy") << c.what;
    bytes.erase(0, 2);
    if (c.bitmap >= 0) {
      EXPECT_EQ(form == kBitmapForm, c.bitmap == 1) << c.what;
    }
    // No chosen form may exceed a plain bitmap: for 1000 entries that is (1000 + 7) / 8 = 125
    // bytes.
    EXPECT_LE(bytes.size(), (c.entry_count + 7) / 8) << c.what;
    EXPECT_TRUE(
        EntryListSizeFits(bytes.size(), form, static_cast<uint32_t>(c.list.size()), c.entry_count))
        << c.what;
    bool ok = false;
    EXPECT_EQ(Decoded(bytes, form, static_cast<uint32_t>(c.list.size()), c.entry_count, ok), c.list)
        << c.what;
    EXPECT_TRUE(ok) << c.what;
  }
}

TEST(EntryListCode, SparseListsTakeFewerBitsThanSevenBitBytes) {
  // One entry in about a thousand: a difference needs two seven-bit bytes, a Rice code about 11
  // bits.
  std::vector<uint32_t> list;
  for (uint32_t e = 500; e < 1000000; e += 1000)
    list.push_back(e);
  std::string bytes;
  EncodeEntryList(list, 1000000, bytes);
  // The list holds 1000 numbers, so the bound is 1500 bytes, below the 2000 that two seven-bit
  // bytes each would take.
  EXPECT_LT(bytes.size() * 8, list.size() * 12);
}

TEST(EntryListCode, DamagedListsAreRefused) {
  const std::vector<uint32_t> list = {4, 90, 91, 400, 4000};
  std::string bytes;
  const uint32_t form = EncodeEntryList(list, 5000, bytes);
  // The damage cases need a Rice-coded list; ten entries out of 16 give the bitmap form instead.
  ASSERT_NE(form, kBitmapForm);
  std::string bitmap;
  const std::vector<uint32_t> dense = {0, 1, 2, 3, 5, 6, 7, 8, 9, 12};
  const uint32_t bitmap_form = EncodeEntryList(dense, 16, bitmap);
  ASSERT_EQ(bitmap_form, kBitmapForm);
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t form, count, entry_count;
  };
  // The dense bitmap holds ten entries, the last being 12, so claiming 9 numbers or an entry count
  // of 12 must fail.
  const Case cases[] = {
      {"a byte short", bytes.substr(0, bytes.size() - 1), form, 5, 5000},
      {"a byte over", bytes + '\0', form, 5, 5000},
      {"all zero", std::string(bytes.size(), '\0'), form, 5, 5000},
      {"all ones", std::string(bytes.size(), '\xff'), form, 5, 5000},
      {"one number more", bytes, form, 6, 5000},
      {"one number less", bytes, form, 4, 5000},
      {"past the last entry", bytes, form, 5, 4000},
      {"other k", bytes, form + 1, 5, 5000},
      {"unknown form", bytes, kMaxRiceBits + 2, 5, 5000},
      {"no entries", "", form, 0, 5000},
      {"bitmap of other count", bitmap, kBitmapForm, 9, 16},
      {"bitmap past the last entry", bitmap, kBitmapForm, 10, 12},
  };
  for (const Case& c : cases) {
    // ok starts true, so each case passes only if the decoder reports failure.
    bool ok = true;
    Decoded(c.bytes, c.form, c.count, c.entry_count, ok);
    EXPECT_FALSE(ok) << c.what;
  }
}

}  // namespace
}  // namespace quodlet::search
