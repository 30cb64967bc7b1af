// A platform that records what the logic asked of it, for tests without a window system.
#pragma once

#include "core/platform.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quodlet::testing {

class FakePlatform : public core::Platform {
 public:
  void MessageOk(const std::u16string& text) override { messages.push_back(text); }
  bool MessageYesNo(const std::u16string& text) override {
    questions.push_back(text);
    return answer_yes;
  }
  std::u16string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::u16string& text) override { clipboard = text; }
  void OpenUrl(const std::u16string& url) override { opened.push_back({u"url", url, {}, {}}); }
  void OpenFile(const std::u16string& path) override { opened.push_back({u"file", path, {}, {}}); }
  bool StartProgram(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    const std::u16string& folder) override {
    opened.push_back({u"run", program, arguments, folder});
    return program_starts;
  }
  // Tasks wait until the test runs them, as a window system's event loop would.
  void Post(std::function<void()> task) override {
    std::lock_guard lock(posted_mu);
    posted.push_back(std::move(task));
  }
  // Runs the tasks posted so far (and those they post); the number run.
  int RunPosted() {
    int n = 0;
    for (;;) {
      std::vector<std::function<void()>> now;
      {
        std::lock_guard lock(posted_mu);
        now.swap(posted);
      }
      if (now.empty()) return n;
      for (auto& task : now) {
        task();
        ++n;
      }
    }
  }
  void SetBusyPointer(bool busy) override { busy_pointer = busy; }
  bool Print(const core::PrintJob& job) override {
    printed.push_back(job);
    return print_succeeds;
  }

  // What was opened: how ("url", "file" or "run"), the address, document or program, and for
  // a program its arguments and working folder.
  struct Opened {
    std::u16string how, file;
    std::vector<std::u16string> arguments;
    std::u16string folder;
    bool operator==(const Opened&) const = default;
  };
  std::vector<std::u16string> messages;
  std::vector<std::u16string> questions;
  bool answer_yes = true;
  std::u16string clipboard;
  std::vector<Opened> opened;
  bool program_starts = true;
  std::mutex posted_mu;
  std::vector<std::function<void()>> posted;
  bool busy_pointer = false;
  std::vector<core::PrintJob> printed;
  bool print_succeeds = true;
};

}  // namespace quodlet::testing
