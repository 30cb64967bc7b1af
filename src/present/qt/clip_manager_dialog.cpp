/*
 * Builds the clip manager dialog from the kParts table and maps it both ways. Show writes each
 * option's flag into its check box, and Controls reads the boxes back into a fresh ClipOptions,
 * through the same member pointers in the same order. The dialog decides nothing itself: the
 * action button, the "source form" box and every cancel are passed to the ClipManager logic when
 * one is set.
 */
#include "present/qt/clip_manager_dialog.h"

#include "core/qt/qt_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quodlet::qt {
namespace {

// The parts in the order the dialog lists them, with the option each one sets.
struct Part {
  const char* name;
  const char16_t* caption;
  // A pointer to the ClipOptions member, so Show and Controls can read and write every part with
  // one loop.
  bool settings::ClipOptions::*flag;
};
constexpr Part kParts[13] = {
    {"ckGname", u"辞書グループ名", &settings::ClipOptions::Gname},
    {"ckFname", u"辞書ファイル名", &settings::ClipOptions::Fname},
    {"ckDicver", u"辞書バージョン", &settings::ClipOptions::Dicver},
    {"ckTname", u"単語名", &settings::ClipOptions::Tname},
    {"ckTsub", u"読み + 単語情報", &settings::ClipOptions::Tsub},
    {"ckTimi", u"本文", &settings::ClipOptions::Timi},
    {"ckColumn", u"コラム", &settings::ClipOptions::Column},
    {"ckYourei", u"用例", &settings::ClipOptions::Yourei},
    {"ckUrl", u"URL", &settings::ClipOptions::Url},
    {"ckPlug", u"プラグイン", &settings::ClipOptions::Plug},
    {"ckRuigi", u"類義語", &settings::ClipOptions::Ruigi},
    {"ckTaigi", u"対義語", &settings::ClipOptions::Taigi},
    {"ckGenBun", u"原文の形式で出力", &settings::ClipOptions::GenBun},
};
// The last part stands outside the group box and is the only one whose toggling is passed on at
// once.
constexpr int kSourceForm = 12;

}  // namespace

ClipManagerDialog::ClipManagerDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ClipSeter");
  setWindowTitle(tr("クオドレ - クリップマネージャ"));
  setFont(ToQFont(core::BaseUiFont()));
  setModal(true);
  setMinimumWidth(PixelsFromTwips(4800));  // room for the whole title
  auto* layout = new QVBoxLayout(this);
  auto* parts = new QGroupBox(tr("出力する項目"), this);
  auto* grid = new QGridLayout(parts);
  for (int i = 0; i < 12; ++i) {
    parts_[i] = new QCheckBox(Q(kParts[i].caption), parts);
    parts_[i]->setObjectName(kParts[i].name);
    // The first twelve parts fill two columns of six: parts 0 to 5 go on the left, 6 to 11 on the
    // right.
    grid->addWidget(parts_[i], i % 6, i / 6);
  }
  layout->addWidget(parts);
  parts_[kSourceForm] = new QCheckBox(Q(kParts[kSourceForm].caption), this);
  parts_[kSourceForm]->setObjectName(kParts[kSourceForm].name);
  layout->addWidget(parts_[kSourceForm]);
  connect(parts_[kSourceForm], &QCheckBox::toggled, this, [this](bool on) {
    if (logic_) logic_->SourceFormToggled(on);
  });

  auto* form = new QFormLayout();
  ref_ = new QLineEdit(this);
  ref_->setObjectName("ckRef");
  form->addRow(tr("引用記号(&R)"), ref_);
  layout->addLayout(form);

  indent_box_ = new QGroupBox(tr("インデント"), this);
  indent_box_->setObjectName("ckIndent");
  auto* indent_row = new QHBoxLayout(indent_box_);
  indent_ = new QButtonGroup(this);
  const char16_t* indents[3] = {u"無し", u"空白文字", u"タブ"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(Q(indents[i]), indent_box_);
    // The button ids 0, 1 and 2 are the values of ClipOptions::Indent.
    indent_->addButton(option, i);
    indent_row->addWidget(option);
  }
  layout->addWidget(indent_box_);

  auto* buttons = new QDialogButtonBox(this);
  // The caption is left empty until Show gives the one the logic asks for.
  action_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  action_->setDefault(true);
  cancel_ = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(action_, &QPushButton::clicked, this, [this] {
    if (logic_) logic_->Confirm(Controls());
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void ClipManagerDialog::Show(const settings::ClipOptions& options,
                             std::u16string_view action_caption, bool indent_enabled) {
  for (int i = 0; i < 13; ++i)
    parts_[i]->setChecked(options.*kParts[i].flag);
  ref_->setText(Q(options.Ref));
  // An Indent value with no button checks nothing.
  if (QAbstractButton* b = indent_->button(options.Indent)) b->setChecked(true);
  action_->setText(Q(action_caption));
  SetIndentEnabled(indent_enabled);
}

void ClipManagerDialog::SetIndentEnabled(bool enabled) {
  indent_box_->setEnabled(enabled);
}

void ClipManagerDialog::RunModal() {
  // Over the window it was opened from: the display window, the main window or the options.
  QWidget* from = QApplication::activeWindow();
  if (from && from != this) {
    // Sized first, so that rect() has its final size when the dialog is centred over the window it
    // came from.
    adjustSize();
    move(from->frameGeometry().center() - rect().center());
  }
  exec();
}

void ClipManagerDialog::Close() {
  done(QDialog::Accepted);  // the logic keeps whether the action was chosen
}

// With logic set, the dialog is not closed here; the logic is told to cancel instead.
void ClipManagerDialog::reject() {
  // Esc, the window's close button and "キャンセル" all cancel.
  if (logic_)
    logic_->Cancel();
  else
    QDialog::reject();
}

settings::ClipOptions ClipManagerDialog::Controls() const {
  settings::ClipOptions o;
  for (int i = 0; i < 13; ++i)
    o.*kParts[i].flag = parts_[i]->isChecked();
  o.Ref = U16(ref_->text());
  // With no radio button checked, checkedId is -1, which is stored as 0.
  o.Indent = std::max(0, indent_->checkedId());
  return o;
}

}  // namespace quodlet::qt
