// The display window: title, reading, word information and body of the entry opened last,
// with a status bar and a pop-up menu.
#pragma once

#include "ui/display_window.h"

#include <QWidget>

#include <array>

class QLabel;
class QMenu;
class QStatusBar;
class QTextEdit;

namespace quodlet::qt {

class DisplayWindowWidget : public QWidget, public ui::DisplayWindowView {
  Q_OBJECT

 public:
  DisplayWindowWidget();
  void set_logic(ui::DisplayWindow* logic) { logic_ = logic; }

  void SetTexts(const std::u16string& title, const std::u16string& yomi, const std::u16string& sub,
                const std::u16string& body) override;
  void AppendBody(const std::u16string& text) override;
  void SetPanels(const ui::StatusPanels& panels) override;
  void ApplyFonts(const core::FontSetting& title, const core::FontSetting& yomi,
                  const core::FontSetting& sub, const core::FontSetting& body) override;

  QTextEdit* title_box() const { return boxes_[0]; }
  QTextEdit* yomi_box() const { return boxes_[1]; }
  QTextEdit* sub_box() const { return boxes_[2]; }
  QTextEdit* body_box() const { return boxes_[3]; }
  QLabel* panel(int index) const { return panels_[index]; }
  // The group/dictionary panel's text as it is drawn now (ends in "…" when it does not fit).
  QString shown_title_panel() const;
  // The pop-up menu as it would open now (tests).
  QMenu* BuildPopup();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Never smaller than one line in each box and the status bar's panels whole.
  void UpdateMinimumSize();

  ui::DisplayWindow* logic_ = nullptr;
  std::array<QTextEdit*, 4> boxes_{};
  std::array<QLabel*, 7> panels_{};
  QStatusBar* status_ = nullptr;
};

}  // namespace quodlet::qt
