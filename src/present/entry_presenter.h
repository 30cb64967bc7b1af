// Opening an entry: find it, render its DIC-file lines into paragraphs (kept per entry), sort
// the paragraphs into the display state by their markers, follow a redirect, record the key in
// the history and the back/forward list, and tell the windows.
#pragma once

#include "core/problem.h"
#include "dict/tables.h"
#include "present/display_state.h"
#include "settings/settings.h"

#include <string>

namespace quodlet::present {

// How an entry was reached; each gives its mark to a key that arrives with "・".
enum class EntryKind {
  kResult = 0,    // a result item, the opening after a search, a directory line
  kRelated = 2,   // the related-words window
  kRedirect = 4,  // the target of a "→" paragraph
  kStep = 5,      // back and forward
  kHistory = 6,   // the history window
};
char16_t MarkOfKind(EntryKind kind);

// The windows that show the display state.
class DisplayObserver {
 public:
  virtual ~DisplayObserver() = default;
  // The display window is closed while an entry is opened: set its flag and show it.
  virtual void ShowDisplayWindow() = 0;
  // goDsp, goKnr, goLog, goUrl, and the main window brought up.
  virtual void RefreshWindows() = 0;
  // Something about the entry could not be shown as it should.
  virtual void ReportProblem(const core::Problem& problem) = 0;
};

class EntryPresenter {
 public:
  static constexpr int kMaxRedirects = 16;

  EntryPresenter(dict::Glossary& glossary, const settings::Settings& settings,
                 settings::RunState& run)
      : g_(glossary), settings_(settings), run_(run) {}

  void set_observer(DisplayObserver* observer) { observer_ = observer; }
  void set_index_mode(bool index_mode) { index_mode_ = index_mode; }

  // Opens the entry that `key` names ("・ATM :通信"), or entry `entry_no` when it is not 0 (an
  // empty key then stands for "●" and the entry's title). Returns the entry shown, or 0 when
  // nothing was shown.
  dict::EntryNo ShowEntry(const std::u16string& key, EntryKind kind, dict::EntryNo entry_no = 0);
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
  dict::EntryNo Show(std::u16string key, EntryKind kind, dict::EntryNo entry_no, int depth,
                     std::vector<dict::EntryNo>& chain);
  void RecordHistory(const std::u16string& key);
  CacheStamp CurrentStamp() const;
  void Report(core::ProblemKind kind, std::u16string path = {});

  dict::Glossary& g_;
  const settings::Settings& settings_;
  settings::RunState& run_;
  DisplayObserver* observer_ = nullptr;
  bool index_mode_ = false;
  DisplayState display_;
  RenderCache cache_;
  ViewLog view_log_;
};

}  // namespace quodlet::present
