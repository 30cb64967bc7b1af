/*
 * Each run forks a child, which either calls a function or runs a command with its stdout and
 * stderr sent to /dev/null. The parent reaps the child with wait4, which gives the run's wall time
 * and the child's peak resident size. Summarize sorts those runs and takes the middle elements.
 * MedianInProcess instead times work in the calling process, and FilesWithExtension gathers the
 * files that the peer commands read.
 */
#include "bench_util.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quodlet::bench {
namespace {

// Seconds since the steady clock's epoch; only differences between two calls are used, so the
// epoch itself never matters.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Run Reap(pid_t pid, double start) {
  int status = 0;
  struct rusage usage {};
  // Blocks until the child ends; ru_maxrss is that child's peak resident size in kB on Linux. The
  // exit status is never examined, so a child that ended with 126 or 127 is still timed as a run.
  wait4(pid, &status, 0, &usage);
  return Run{Now() - start, usage.ru_maxrss};
}

Summary Summarize(std::vector<Run> runs) {
  Summary s;
  if (runs.empty()) return s;
  std::sort(runs.begin(), runs.end(),
            [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
  // Middle element after sorting: with 5 runs index 2, with 4 runs index 2, the upper of the two
  // middles.
  s.median_seconds = runs[runs.size() / 2].seconds;
  s.min_seconds = runs.front().seconds;
  // Peaks are sorted on their own, so the median peak may come from another run than the median
  // time.
  std::vector<long> peaks;
  for (const Run& r : runs)
    peaks.push_back(r.peak_kb);
  std::sort(peaks.begin(), peaks.end());
  s.median_peak_kb = peaks[peaks.size() / 2];
  return s;
}

}  // namespace

Summary MeasureChild(const std::function<void()>& work, int runs) {
  std::vector<Run> out;
  for (int i = 0; i < runs; ++i) {
    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
      work();
      // _exit ends the child without running exit handlers or flushing stdio buffers copied from
      // the parent.
      _exit(0);
    }
    out.push_back(Reap(pid, start));
  }
  return Summarize(out);
}

Summary MeasureCommand(const std::vector<std::string>& argv, int runs, const std::string& folder) {
  std::vector<Run> out;
  for (int i = 0; i < runs; ++i) {
    double start = Now();
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // Only a non-empty folder is entered, and only in the child, so the parent's working folder
      // stays as it was.
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    out.push_back(Reap(pid, start));
  }
  return Summarize(out);
}

double MedianInProcess(const std::function<void()>& work, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    double start = Now();
    work();
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  // Same middle index as Summarize: 7 runs give index 3.
  return times[times.size() / 2];
}

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> files;
  // Searches subfolders too and compares the extension with its dot and case-sensitively, so
  // ".DIC" files are left out; sorting keeps the order the same from run to run.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace quodlet::bench
