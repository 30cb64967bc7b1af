// The clip manager dialog: the thirteen parts of the clipboard layout, the quote prefix and the
// indent, with its action button ("コピー実行" or "OK") and "キャンセル".
#pragma once

#include "present/clip_manager.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quodlet::qt {

class ClipManagerDialog : public QDialog, public present::ClipManagerView {
  Q_OBJECT

 public:
  explicit ClipManagerDialog(QWidget* parent = nullptr);
  void set_logic(present::ClipManager* logic) { logic_ = logic; }

  // ClipManagerView
  void Show(const settings::ClipOptions& options, std::u16string_view action_caption,
            bool indent_enabled) override;
  void SetIndentEnabled(bool enabled) override;
  void RunModal() override;
  void Close() override;

  // The controls, for tests and screenshots.
  QCheckBox* part(int index) const { return parts_[index]; }
  QLineEdit* ref() const { return ref_; }
  QGroupBox* indent_group() const { return indent_box_; }
  QButtonGroup* indent() const { return indent_; }
  QPushButton* action_button() const { return action_; }
  QPushButton* cancel_button() const { return cancel_; }

 protected:
  void reject() override;

 private:
  settings::ClipOptions Controls() const;

  present::ClipManager* logic_ = nullptr;
  std::array<QCheckBox*, 13> parts_{};
  QLineEdit* ref_ = nullptr;
  QGroupBox* indent_box_ = nullptr;
  QButtonGroup* indent_ = nullptr;
  QPushButton* action_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quodlet::qt
