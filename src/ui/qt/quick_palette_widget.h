// The quick palette: the search mode, the match type and the three search options.
#pragma once

#include "ui/quick_palette.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace quodlet::qt {

// The Qt face of the quick palette: user edits on its controls go to the logic set by set_logic,
// and the logic sends back the whole state through ShowState.
class QuickPaletteWidget : public QWidget, public ui::QuickPaletteView {
 public:
  QuickPaletteWidget();
  // The logic is not owned. Until it is set, every handler skips the call into it, and a close is
  // still refused.
  void set_logic(ui::QuickPalette* logic) { logic_ = logic; }

  void SetModeNames(const std::vector<std::u16string>& names) override;
  void ShowState(const ui::PaletteState& state) override;

  // The controls themselves, so outside code can drive them or read them.
  QComboBox* modes() const { return modes_; }
  QComboBox* match_types() const { return match_types_; }
  QCheckBox* grep() const { return grep_; }
  QCheckBox* grep_mini() const { return grep_mini_; }
  QCheckBox* keep_history() const { return keep_history_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitSize();

  ui::QuickPalette* logic_ = nullptr;
  QComboBox* modes_ = nullptr;
  QComboBox* match_types_ = nullptr;
  QCheckBox* grep_ = nullptr;
  QCheckBox* grep_mini_ = nullptr;
  QCheckBox* keep_history_ = nullptr;
};

}  // namespace quodlet::qt
