// Timing for the benchmarks: a piece of work or a command runs in a child process, so each run
// starts cold in memory and its peak resident size is the kernel's own count (wait4).
#pragma once

#include "core/silent_platform.h"

#include <functional>
#include <string>
#include <vector>

namespace quodlet::bench {

using SilentPlatform = core::SilentPlatform;

struct Run {
  double seconds = 0;
  long peak_kb = 0;
};

struct Summary {
  double median_seconds = 0;
  double min_seconds = 0;
  long median_peak_kb = 0;
};

// Runs `work` in a forked child, `runs` times.
Summary MeasureChild(const std::function<void()>& work, int runs);
// Runs a command (no shell) with its output thrown away, `runs` times.
Summary MeasureCommand(const std::vector<std::string>& argv, int runs,
                       const std::string& folder = "");
// Times `work` in this process, `runs` times; the median in seconds.
double MedianInProcess(const std::function<void()>& work, int runs);

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext);
std::string ReadFile(const std::string& path);

}  // namespace quodlet::bench
