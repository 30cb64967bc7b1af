// The options dialog "クオドレ - 各種設定": six pages of controls that show the logic's form and
// hand it every change.
#pragma once

#include "ui/options_dialog.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace quodlet::qt {

// Implements the logic's OptionsDialogView on a QDialog. Program creates this widget first, then
// the OptionsDialog that takes it as its view, then calls set_logic, so the widget and its logic
// refer to each other.
class OptionsDialogWidget : public QDialog, public ui::OptionsDialogView {
  Q_OBJECT

 public:
  explicit OptionsDialogWidget(QWidget* parent = nullptr);
  // Stores a non-owning pointer; the widget holds no logic until this is called.
  void set_logic(ui::OptionsDialog* logic) { logic_ = logic; }

  // OptionsDialogView
  void ShowForm(const settings::OptionsForm& form) override;
  void RunModal() override;
  void Close() override;

  // The controls, for tests and screenshots.
  QTabWidget* tabs() const { return tabs_; }
  QButtonGroup* boot_modes() const { return boot_modes_; }
  // Indexes checks_ by the flag's underlying value with no bounds check, so every OptionFlag
  // passed here must convert to a value below 15.
  QCheckBox* check(ui::OptionFlag flag) const { return checks_[static_cast<size_t>(flag)]; }
  QComboBox* paper_sizes() const { return paper_; }
  QComboBox* match_types() const { return match_; }
  QLineEdit* history_size() const { return history_size_; }
  QPushButton* clear_history_button() const { return clear_history_; }
  QPushButton* clip_button() const { return clip_; }
  // The four folder accessors pick their slot through Index, so any list other than kDictionary
  // shares slot 1.
  QLineEdit* folder_text(ui::FolderList list) const { return folders_[Index(list)].text; }
  QListWidget* folder_list(ui::FolderList list) const { return folders_[Index(list)].list; }
  QPushButton* folder_add(ui::FolderList list) const { return folders_[Index(list)].add; }
  QPushButton* folder_delete(ui::FolderList list) const { return folders_[Index(list)].remove; }
  QButtonGroup* plugin_open() const { return plugin_open_; }
  QLineEdit* plugin_viewer() const { return plugin_viewer_; }
  QButtonGroup* url_open() const { return url_open_; }
  QLineEdit* url_viewer() const { return url_viewer_; }
  QComboBox* font_targets() const { return font_targets_; }
  QComboBox* font_faces() const { return font_faces_; }
  QLineEdit* font_size() const { return font_size_; }
  QToolButton* font_size_up() const { return font_up_; }
  QToolButton* font_size_down() const { return font_down_; }
  QLabel* font_sample() const { return sample_; }
  QLabel* font_used() const { return font_used_; }
  QPushButton* reset_all_button() const { return reset_all_; }
  QPushButton* reset_fonts_button() const { return reset_fonts_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

 protected:
  // QDialog routes both the Escape key and the window's close box through reject, so this override
  // sees those ways of dismissing the dialog as well as a direct call.
  void reject() override;

 private:
  // One set of controls for each folder list; browse has no public accessor, unlike the other
  // four.
  struct FolderControls {
    QLineEdit* text = nullptr;
    QListWidget* list = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
  };
  // Maps kDictionary to 0 and every other FolderList value to 1, which fits the two-slot folders_
  // array.
  static size_t Index(ui::FolderList list) { return list == ui::FolderList::kDictionary ? 0 : 1; }

  QWidget* BuildStartPage();
  QWidget* BuildDisplayPage();
  QWidget* BuildSearchPage();
  QWidget* BuildFolderPage();
  QWidget* BuildViewerPage();
  QWidget* BuildFontPage();
  QCheckBox* AddCheck(ui::OptionFlag flag, const QString& caption, const char* name,
                      QWidget* parent);
  QWidget* BuildFolderGroup(ui::FolderList list, const QString& caption, const char* names[3],
                            QWidget* parent);
  void Browse(ui::FolderList list);
  // Runs `call` on the logic unless the dialog is filling its own controls.
  template <class F>
  void Tell(F call);

  // Not owned; Program owns the OptionsDialog through a unique_ptr that outlives nothing longer
  // than the program itself.
  ui::OptionsDialog* logic_ = nullptr;
  bool filling_ = false;
  bool placed_ = false;
  QTabWidget* tabs_ = nullptr;
  QButtonGroup* boot_modes_ = nullptr;
  // One slot per OptionFlag, read by check(); value-initialised, so a slot that no page fills
  // stays null.
  std::array<QCheckBox*, 15> checks_{};
  QComboBox* paper_ = nullptr;
  QComboBox* match_ = nullptr;
  QLineEdit* history_size_ = nullptr;
  QPushButton* clear_history_ = nullptr;
  QPushButton* clip_ = nullptr;
  // Slot 0 holds the dictionary folder controls and slot 1 the other list, as chosen by Index.
  std::array<FolderControls, 2> folders_{};
  QButtonGroup* plugin_open_ = nullptr;
  QLineEdit* plugin_viewer_ = nullptr;
  QButtonGroup* url_open_ = nullptr;
  QLineEdit* url_viewer_ = nullptr;
  QComboBox* font_targets_ = nullptr;
  QComboBox* font_faces_ = nullptr;
  bool extra_face_ = false;  // the first face listed is not installed
  QLineEdit* font_size_ = nullptr;
  QToolButton* font_up_ = nullptr;
  QToolButton* font_down_ = nullptr;
  QLabel* sample_ = nullptr;
  QLabel* font_used_ = nullptr;
  QPushButton* reset_all_ = nullptr;
  QPushButton* reset_fonts_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quodlet::qt
