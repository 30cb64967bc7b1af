// The information window: the list of help-text excerpts and the chosen one, read-only, in the
// monospace font.
#pragma once

#include "ui/info_window.h"

#include <QWidget>

class QComboBox;
class QPlainTextEdit;

namespace quodlet::qt {

class InfoWindowWidget : public QWidget, public ui::InfoWindowView {
 public:
  InfoWindowWidget();
  void set_logic(ui::InfoWindow* logic) { logic_ = logic; }

  void SetTitles(const std::vector<std::u16string>& titles) override;
  void SelectTitle(int position) override;
  void SetText(const std::u16string& text) override;

  QComboBox* titles() const { return titles_; }
  QPlainTextEdit* text_box() const { return text_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ui::InfoWindow* logic_ = nullptr;
  QComboBox* titles_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
};

}  // namespace quodlet::qt
