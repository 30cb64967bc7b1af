// The dictionary data window: the loaded DIC files with their totals and the live totals of the
// rows the user selects (the selection is only summed up; it does not restrict searching). It
// is filled on its first showing in a run, counting the headwords of the index boot mode then.
#pragma once

#include "dict/dictionary_report.h"
#include "ui/application.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace quodlet::ui {

// The texts of the value labels: groups, DIC files, headwords and bytes of the glossary, then
// of the selection.
struct DataTotalsText {
  std::array<std::u16string, 4> glossary;
  std::array<std::u16string, 3> selection;
  bool operator==(const DataTotalsText&) const = default;
};

class DictionaryDataView {
 public:
  virtual ~DictionaryDataView() = default;
  virtual void SetHeader(const std::u16string& title, const std::u16string& day) = 0;
  virtual void SetRows(const std::vector<dict::ReportRow>& rows) = 0;
  virtual void SetTotals(const DataTotalsText& totals) = 0;
  // Files that could not be read for their headword count; empty when there are none.
  virtual void SetProblemText(const std::u16string& text) = 0;
};

class DictionaryDataWindow {
 public:
  DictionaryDataWindow(Application& app, DictionaryDataView& view, WindowSystem& windows,
                       MainWindow& main);
  ~DictionaryDataWindow();

  // Once, when the window has been created: its place from w_Jdata.
  void Load();
  // The window was shown or became active; the first time in a run it is filled.
  void Activated();
  // The rows now selected (positions in the report's order).
  void SelectionChanged(const std::vector<int>& rows);
  bool HandleKey(const KeyPress& key);
  void Closed();

  // The smallest size the window may take (width and height, twips).
  static core::TwipsRect MinimumSize() { return {0, 0, 2500, 2700}; }

  bool filled() const { return report_ != nullptr; }
  const dict::DictionaryReport* report() const { return report_.get(); }
  const DataTotalsText& totals() const { return totals_; }

 private:
  Application& app_;
  DictionaryDataView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  std::unique_ptr<dict::DictionaryReport> report_;
  DataTotalsText totals_;
};

// The selection's totals as the labels show them.
std::array<std::u16string, 3> SelectionTotalsText(const dict::SelectionTotals& sum);

}  // namespace quodlet::ui
