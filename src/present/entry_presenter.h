// Opening an entry: find it, render its DIC-file lines into paragraphs (kept per entry), sort
// the paragraphs into the display state by their markers, follow a redirect, record the key in
// the history and the back/forward list, and tell the windows.
#pragma once

#include "core/platform.h"
#include "dict/tables.h"
#include "present/display_state.h"
#include "settings/settings.h"

#include <string>

namespace quodlet::present {

// How an entry was reached; each gives its mark to a key that arrives with "・".
enum EntryKind {
  kFromResult = 0,
  kFromRelated = 2,
  kFromRedirect = 4,
  kFromStep = 5,
  kFromHistory = 6
};
char16_t MarkOfKind(int kind);

// The windows that show the display state.
class DisplayObserver {
 public:
  virtual ~DisplayObserver() = default;
  // The display window is closed while an entry is opened: set its flag and show it.
  virtual void ShowDisplayWindow() = 0;
  // goDsp, goKnr, goLog, goUrl, and the main window brought up.
  virtual void RefreshWindows() = 0;
};

class EntryPresenter {
 public:
  static constexpr int kMaxRedirects = 16;

  EntryPresenter(dict::Glossary& glossary, settings::Settings& settings, core::Platform& platform)
      : g_(glossary), settings_(settings), platform_(platform) {}

  void set_observer(DisplayObserver* observer) { observer_ = observer; }
  void set_index_mode(bool index_mode) { index_mode_ = index_mode; }

  // Opens the entry that `key` names ("・ATM :通信"), or entry `entry_no` when it is not 0 (an
  // empty key then stands for "●" and the entry's title). Returns the entry shown, or 0 when
  // nothing was shown.
  dict::EntryNo ShowEntry(const std::u16string& key, int kind, dict::EntryNo entry_no = 0);
  // Moves back (-1) or forward (+1) in the back/forward list and shows that entry.
  void LogStep(int delta);

  // Fills the entry's rendering from its DIC file.
  void RenderEntry(dict::EntryNo e);
  // Fills the display state from the rendering; returns the redirect text, or empty.
  std::u16string SplitParas(dict::EntryNo e);

  const DisplayState& display() const { return display_; }
  DisplayState& display() { return display_; }
  const ViewLog& view_log() const { return view_log_; }
  ViewLog& view_log() { return view_log_; }
  const EntryRendering* rendering(dict::EntryNo e) const;
  // Empties the back/forward list, as at start-up.
  void ResetViewLog() { view_log_ = ViewLog{}; }

 private:
  dict::EntryNo Show(std::u16string key, int kind, dict::EntryNo entry_no, int depth,
                     std::vector<dict::EntryNo>& chain);
  void RecordHistory(const std::u16string& key);
  CacheStamp CurrentStamp() const;

  dict::Glossary& g_;
  settings::Settings& settings_;
  core::Platform& platform_;
  DisplayObserver* observer_ = nullptr;
  bool index_mode_ = false;
  DisplayState display_;
  RenderCache cache_;
  ViewLog view_log_;
};

}  // namespace quodlet::present
