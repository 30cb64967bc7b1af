#include "core/memory.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace quodlet::core {
namespace {

// Resident anonymous memory of this process, in KiB.
long ResidentHeapKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  }
  return -1;
}

// Freed small blocks below one still in use stay with the heap until it is told to give them
// back; telling it gives back most of them.
TEST(ReturnFreeMemory, GivesFreedHeapPagesBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#endif
#endif
  if (ResidentHeapKb() < 0) GTEST_SKIP() << "no RssAnon in /proc/self/status";
  constexpr size_t kBlocks = 64 * 1024;  // of 1 KiB: 64 MiB
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[1024]);
    std::fill_n(blocks.back().get(), 1024, static_cast<char>(i));
  }
  const std::unique_ptr<char[]> guard(new char[1024]);  // keeps the heap's top in use
  guard[0] = 1;
  for (auto& b : blocks)
    b.reset();
  const long before = ResidentHeapKb();
  ReturnFreeMemory();
  const long after = ResidentHeapKb();
  EXPECT_GT(before - after, 32 * 1024) << before << " KiB before, " << after << " KiB after";
}

}  // namespace
}  // namespace quodlet::core
