/*
 * Builds the modal options dialog, a six-tab form whose controls report each user edit to the
 * ui::OptionsDialog logic. Every signal goes through Tell, which forwards only when a logic is set
 * and filling_ is down. The logic pushes the whole form back through ShowForm, which sets each
 * control with filling_ raised, so the toggled signals that ShowForm itself causes do not echo
 * back as user edits. OK only asks the logic; the dialog closes when the logic calls Close, and
 * Esc, the close button and Cancel all go through reject.
 */
#include "ui/qt/options_dialog_widget.h"

#include "core/qt/qt_text.h"
#include "search/search.h"
#include "ui/qt/window_frames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quodlet::qt {
namespace {

using ui::FolderList;
using ui::OptionFlag;

// Sets a line edit's text only when it differs, so the cursor stays where the user types.
void SetText(QLineEdit* box, const std::u16string& text) {
  const QString q = Q(text);
  // setText does not emit textEdited, so this write is never sent back to the logic as an edit.
  if (box->text() != q) box->setText(q);
}

QRadioButton* AddOption(QButtonGroup* group, int id, const QString& caption, QWidget* parent,
                        QBoxLayout* layout) {
  auto* option = new QRadioButton(caption, parent);
  // The id is what idClicked reports and what ShowForm passes to button() to check the option.
  group->addButton(option, id);
  layout->addWidget(option);
  return option;
}

QLabel* Explanation(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  // Indented 20 pixels so that the text lines up under its option's caption.
  label->setIndent(20);
  return label;
}

}  // namespace

template <class F>
void OptionsDialogWidget::Tell(F call) {
  // This is the only path from a control to the logic. Calls are dropped while ShowForm is filling
  // the form or while no logic is set.
  if (logic_ && !filling_) call(*logic_);
}

OptionsDialogWidget::OptionsDialogWidget(QWidget* parent) : QDialog(parent) {
  setObjectName("Optset");
  setWindowTitle(tr("クオドレ - 各種設定"));
  setFont(ToQFont(core::BaseUiFont()));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("Tstrip");
  // Tab order here is the order the user sees; each Build*Page call creates its controls as
  // children of the dialog.
  tabs_->addTab(BuildStartPage(), tr("起動"));
  tabs_->addTab(BuildDisplayPage(), tr("表示"));
  tabs_->addTab(BuildSearchPage(), tr("補助"));
  tabs_->addTab(BuildFolderPage(), tr("フォルダ"));
  tabs_->addTab(BuildViewerPage(), tr("ビューワ"));
  tabs_->addTab(BuildFontPage(), tr("フォント他"));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok_->setObjectName("cmOK");
  ok_->setDefault(true);
  cancel_ = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  cancel_->setObjectName("cmNO");
  layout->addWidget(buttons);
  // OK does not close the dialog; it only calls Ok. Closing is left to the logic's call of Close,
  // and without a logic OK does nothing.
  connect(ok_, &QPushButton::clicked, this, [this] { Tell([](ui::OptionsDialog& l) { l.Ok(); }); });
  // Cancel goes through the reject override, so it behaves exactly like Esc and the close button.
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

QCheckBox* OptionsDialogWidget::AddCheck(OptionFlag flag, const QString& caption, const char* name,
                                         QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  connect(box, &QCheckBox::toggled, this,
          [this, flag](bool on) { Tell([&](ui::OptionsDialog& l) { l.SetFlag(flag, on); }); });
  // Indexed by the flag's numeric value, which is what check(flag) reads in ShowForm. Adding the
  // same flag twice would overwrite the first box's slot.
  checks_[static_cast<size_t>(flag)] = box;
  return box;
}

QWidget* OptionsDialogWidget::BuildStartPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  boot_modes_ = new QButtonGroup(page);
  const QString captions[3] = {tr("index モード (TAG モード)(&I)"), tr("search モード(&S)"),
                               tr("vxi モード(&K)")};
  const QString explanations[3] = {
      tr("TAG ファイルからデータを読み出します。デフォルトはこのモードになります。"),
      tr("起動時にすべてのDICファイルをサーチします。TAGファイルを必要とせず、余分なファイルも作成"
         "しませんが、低速です。"),
      tr("インデックスファイルを作成、それを使用して検索を行います。初起動時にインデックスファイル"
         "を作成するための時間がかかりますが、２度目以降は最も高速です。おすすめです。")};
  for (int i = 0; i < 3; ++i) {
    // The ids 0, 1 and 2 are cast to core::BootMode on a click, and ShowForm maps back with
    // NumberOf. All three buttons share the object name "opMode".
    AddOption(boot_modes_, i, captions[i], page, layout)->setObjectName("opMode");
    layout->addWidget(Explanation(explanations[i], page));
  }
  layout->addStretch(1);
  connect(boot_modes_, &QButtonGroup::idClicked, this, [this](int id) {
    Tell([&](ui::OptionsDialog& l) { l.SetBootMode(static_cast<core::BootMode>(id)); });
  });
  return page;
}

QWidget* OptionsDialogWidget::BuildDisplayPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(
      AddCheck(OptionFlag::kViewColumn, tr("コラムを自動的に表示する(&C)"), "ckTxt0", page));
  layout->addWidget(
      AddCheck(OptionFlag::kViewYourei, tr("用例を自動的に表示する(&Y)"), "ckTxt1", page));
  layout->addWidget(
      AddCheck(OptionFlag::kConnectCR, tr("本文の改行を処理する(&D)"), "ckConCR", page));
  layout->addWidget(
      AddCheck(OptionFlag::kInsertCR, tr("項目間に改行を挿入する(&R)"), "ckInsCR", page));
  layout->addWidget(
      AddCheck(OptionFlag::kDouon, tr("同音異義語を関連語に表示する(&Q)"), "ckDouon", page));
  layout->addWidget(AddCheck(OptionFlag::kNameEng, tr("グループ名・辞書名を英語で表記する(&E)"),
                             "ckNameEng", page));
  layout->addWidget(AddCheck(OptionFlag::kBlankAll,
                             tr("空白を検索した場合、全ての単語を一覧表示する(&A)"), "ckBlankAll",
                             page));
  auto* row = new QHBoxLayout();
  paper_ = new QComboBox(page);
  paper_->setObjectName("cbPrtSize");
  // The combo order follows kPaperSizeNames, and the row index is passed as the paper index.
  for (std::u16string_view name : settings::kPaperSizeNames)
    paper_->addItem(Q(name));
  auto* label = new QLabel(tr("印刷用紙設定(&P)"), page);
  label->setBuddy(paper_);
  row->addWidget(label);
  row->addWidget(paper_);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addStretch(1);
  // activated fires only on the user's choice, never on ShowForm's setCurrentIndex.
  connect(paper_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { Tell([&](ui::OptionsDialog& l) { l.SetPaperIndex(i); }); });
  return page;
}

QWidget* OptionsDialogWidget::BuildSearchPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(AddCheck(OptionFlag::kGrep, tr("正規表現を使用する(&T)"), "ckSeiki0", page));
  // Indented 20 pixels under the regular-expression box; ShowForm enables it according to
  // grep_mini_enabled.
  QCheckBox* mini = AddCheck(OptionFlag::kGrepMini, tr("簡略表現も使用する(&R)"), "ckSeiki1", page);
  auto* mini_row = new QHBoxLayout();
  mini_row->addSpacing(20);
  mini_row->addWidget(mini);
  layout->addLayout(mini_row);
  auto* match_row = new QHBoxLayout();
  match_ = new QComboBox(page);
  match_->setObjectName("cbZenKo");
  for (std::u16string_view name : search::kMatchTypeNames)
    match_->addItem(Q(name));
  auto* match_label = new QLabel(tr("前後方一致(&I)"), page);
  match_label->setBuddy(match_);
  match_row->addWidget(match_label);
  match_row->addWidget(match_);
  match_row->addStretch(1);
  layout->addLayout(match_row);
  layout->addWidget(
      AddCheck(OptionFlag::kSortKanren, tr("関連語表示をソートする(&K)"), "ckSort0", page));
  layout->addWidget(
      AddCheck(OptionFlag::kSortHistory, tr("ヒストリ表示をソートする(&M)"), "ckSort1", page));
  layout->addWidget(
      AddCheck(OptionFlag::kKeepHistory, tr("表示ヒストリを保存する(&L)"), "ckLog", page));
  auto* size_row = new QHBoxLayout();
  history_size_ = new QLineEdit(page);
  history_size_->setObjectName("txLogNum");
  history_size_->setMaximumWidth(PixelsFromTwips(900));
  history_size_->setAlignment(Qt::AlignRight);
  auto* before = new QLabel(tr("ヒストリを"), page);
  auto* after = new QLabel(tr("行保存する(&V)"), page);
  after->setBuddy(history_size_);
  size_row->addSpacing(20);
  size_row->addWidget(before);
  size_row->addWidget(history_size_);
  size_row->addWidget(after);
  size_row->addStretch(1);
  layout->addLayout(size_row);
  auto* buttons = new QHBoxLayout();
  clear_history_ = new QPushButton(tr("ヒストリの消去(&C)"), page);
  clear_history_->setObjectName("cmClearHis");
  clip_ = new QPushButton(tr("クリップボード出力の設定(&O)"), page);
  clip_->setObjectName("cmClip");
  buttons->addWidget(clear_history_);
  buttons->addWidget(clip_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addStretch(1);
  // The index is cast to core::MatchType, so this list relies on the same name order as the main
  // window's match menu.
  connect(match_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    Tell([&](ui::OptionsDialog& l) { l.SetMatchType(static_cast<core::MatchType>(i)); });
  });
  // Each keystroke sends the raw text, and checking it is left to the logic. ShowForm writes the
  // box back only when the text differs.
  connect(history_size_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Tell([&](ui::OptionsDialog& l) { l.EditHistorySize(U16(text)); });
  });
  connect(clear_history_, &QPushButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.ClearHistory(); }); });
  connect(clip_, &QPushButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.EditClipOptions(); }); });
  return page;
}

QWidget* OptionsDialogWidget::BuildFolderGroup(FolderList list, const QString& caption,
                                               const char* names[3], QWidget* parent) {
  // ShowForm fills folders_[0] from the dictionary lists and folders_[1] from the plug-in lists,
  // so Index must give those slots.
  FolderControls& c = folders_[Index(list)];
  auto* group = new QGroupBox(parent);
  auto* grid = new QGridLayout(group);
  auto* label = new QLabel(caption, group);
  c.text = new QLineEdit(group);
  c.text->setObjectName(names[0]);
  label->setBuddy(c.text);
  c.browse = new QPushButton(tr("参照…"), group);
  c.list = new QListWidget(group);
  c.list->setObjectName(names[1]);
  c.add = new QPushButton(tr("追加"), group);
  c.add->setObjectName(names[2]);
  c.remove = new QPushButton(tr("削除"), group);
  // The delete button's name comes from the add button's name, for example "wFoldAdd" becomes
  // "wFoldDel" and "pFoldAdd" becomes "pFoldDel".
  c.remove->setObjectName(QString(names[2]).replace("Add", "Del"));
  grid->addWidget(label, 0, 0, 1, 3);
  grid->addWidget(c.text, 1, 0);
  grid->addWidget(c.browse, 1, 1);
  grid->addWidget(c.add, 1, 2);
  // The list spans two rows and two columns, with the delete button aligned to its top beside it.
  grid->addWidget(c.list, 2, 0, 2, 2);
  grid->addWidget(c.remove, 2, 2, Qt::AlignTop);
  connect(c.text, &QLineEdit::textEdited, this, [this, list](const QString& text) {
    Tell([&](ui::OptionsDialog& l) { l.SetFolderText(list, U16(text)); });
  });
  connect(c.browse, &QPushButton::clicked, this, [this, list] { Browse(list); });
  connect(c.add, &QPushButton::clicked, this,
          [this, list] { Tell([&](ui::OptionsDialog& l) { l.AddFolder(list); }); });
  connect(c.remove, &QPushButton::clicked, this,
          [this, list] { Tell([&](ui::OptionsDialog& l) { l.DeleteFolder(list); }); });
  // The dictionary list copies an entry into the box on a click, the plug-in list on a
  // double-click.
  auto pick = [this, list](QListWidgetItem* item) {
    // The row is taken from the item's own list widget and passed to PickFolder together with the
    // list kind.
    const int row = item->listWidget()->row(item);
    Tell([&](ui::OptionsDialog& l) { l.PickFolder(list, row); });
  };
  if (list == FolderList::kDictionary)
    connect(c.list, &QListWidget::itemClicked, this, pick);
  else
    connect(c.list, &QListWidget::itemDoubleClicked, this, pick);
  return group;
}

QWidget* OptionsDialogWidget::BuildFolderPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  const char* lexa[3] = {"txWfolder", "lvWfolder", "wFoldAdd"};
  const char* plugin[3] = {"txPFolder", "lvPfolder", "pFoldAdd"};
  layout->addWidget(
      BuildFolderGroup(FolderList::kDictionary, tr("辞書フォルダ指定(&F)"), lexa, page));
  layout->addWidget(
      BuildFolderGroup(FolderList::kPlugin, tr("プラグインフォルダ指定(&P)"), plugin, page));
  return page;
}

void OptionsDialogWidget::Browse(FolderList list) {
  FolderControls& c = folders_[Index(list)];
  const QString chosen =
      QFileDialog::getExistingDirectory(this, tr("フォルダの選択"), c.text->text());
  // A cancelled folder dialog returns an empty string, and nothing changes.
  if (chosen.isEmpty()) return;
  // A trailing slash is added when it is missing, so "C:/dict" becomes "C:/dict/". setText emits
  // no textEdited, so the logic is told explicitly on the next line.
  c.text->setText(chosen.endsWith('/') ? chosen : chosen + '/');
  Tell([&](ui::OptionsDialog& l) { l.SetFolderText(list, U16(c.text->text())); });
}

QWidget* OptionsDialogWidget::BuildViewerPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  // Plugin ids 0 to 2 and URL ids 0 to 1 are passed to the logic as plain ints.
  plugin_open_ = new QButtonGroup(page);
  AddOption(plugin_open_, 0, tr("プラグインを関連付けで開く(&P)"), page, layout);
  AddOption(plugin_open_, 1, tr("プラグインを指定ビューワで開く"), page, layout);
  AddOption(plugin_open_, 2, tr("実行形式は指定ビューワで開く"), page, layout);
  plugin_viewer_ = new QLineEdit(page);
  plugin_viewer_->setObjectName("txPView");
  layout->addWidget(plugin_viewer_);
  layout->addSpacing(12);
  url_open_ = new QButtonGroup(page);
  AddOption(url_open_, 0, tr("&URLを関連付けで開く"), page, layout);
  AddOption(url_open_, 1, tr("URLを指定ビューワで開く"), page, layout);
  url_viewer_ = new QLineEdit(page);
  url_viewer_->setObjectName("txUView");
  layout->addWidget(url_viewer_);
  layout->addStretch(1);
  connect(plugin_open_, &QButtonGroup::idClicked, this,
          [this](int id) { Tell([&](ui::OptionsDialog& l) { l.SetPluginOpen(id); }); });
  connect(url_open_, &QButtonGroup::idClicked, this,
          [this](int id) { Tell([&](ui::OptionsDialog& l) { l.SetUrlOpen(id); }); });
  connect(plugin_viewer_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Tell([&](ui::OptionsDialog& l) { l.SetPluginViewer(U16(text)); });
  });
  connect(url_viewer_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Tell([&](ui::OptionsDialog& l) { l.SetUrlViewer(U16(text)); });
  });
  return page;
}

QWidget* OptionsDialogWidget::BuildFontPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(AddCheck(OptionFlag::kMinTray, tr("最小化時は常にタスクトレイへ収納する(&N)"),
                             "ckMinTray", page));
  auto* group = new QGroupBox(page);
  auto* grid = new QGridLayout(group);
  font_targets_ = new QComboBox(group);
  font_targets_->setObjectName("cbFontName");
  for (const settings::FontTarget& t : settings::kFontTargets)
    font_targets_->addItem(Q(t.caption));
  auto* label = new QLabel(tr("表示フォントの指定(&F)"), group);
  label->setBuddy(font_targets_);
  font_faces_ = new QComboBox(group);
  font_faces_->setObjectName("cbFontNameset");
  for (const QString& family : QFontDatabase::families()) {
    if (!family.startsWith('@')) font_faces_->addItem(family);
  }
  font_size_ = new QLineEdit(group);
  font_size_->setObjectName("txFontSize");
  font_size_->setMaximumWidth(PixelsFromTwips(600));
  font_size_->setAlignment(Qt::AlignRight);
  font_up_ = new QToolButton(group);
  font_up_->setArrowType(Qt::UpArrow);
  // Holding an arrow repeats clicks, and each click steps the size by one.
  font_up_->setAutoRepeat(true);
  font_down_ = new QToolButton(group);
  font_down_->setArrowType(Qt::DownArrow);
  font_down_->setAutoRepeat(true);
  auto* size_row = new QHBoxLayout();
  size_row->setSpacing(1);
  size_row->addWidget(font_size_);
  size_row->addWidget(font_down_);
  size_row->addWidget(font_up_);
  size_row->addStretch(1);
  QCheckBox* bold = AddCheck(OptionFlag::kFontBold, tr("Bold"), "ckFontBold", group);
  QCheckBox* italic = AddCheck(OptionFlag::kFontItalic, tr("Italic"), "ckFontItalic", group);
  sample_ = new QLabel(tr("Abc あいう"), group);
  sample_->setObjectName("lbFontSample");
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setFrameShape(QFrame::StyledPanel);
  // A box of its own size: a large font shows in part instead of widening the dialog.
  sample_->setFixedHeight(PixelsFromTwips(900));
  sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  font_used_ = new QLabel(group);
  font_used_->setTextFormat(Qt::PlainText);
  font_used_->setAlignment(Qt::AlignCenter);
  grid->addWidget(label, 0, 0, 1, 2);
  grid->addWidget(font_targets_, 1, 0, 1, 2);
  grid->addWidget(font_faces_, 2, 0, 1, 2);
  grid->addLayout(size_row, 3, 0);
  auto* style_row = new QHBoxLayout();
  style_row->addWidget(bold);
  style_row->addWidget(italic);
  grid->addLayout(style_row, 3, 1);
  grid->addWidget(sample_, 4, 0, 1, 2);
  grid->addWidget(font_used_, 5, 0, 1, 2);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout();
  reset_all_ = new QPushButton(tr("全ての設定を初期値に戻す"), page);
  reset_all_->setObjectName("cmDefaultAll");
  reset_fonts_ = new QPushButton(tr("フォント設定を初期値に戻す"), page);
  reset_fonts_->setObjectName("cmDefaultFont");
  buttons->addWidget(reset_all_);
  buttons->addWidget(reset_fonts_);
  layout->addLayout(buttons);
  layout->addStretch(1);
  connect(font_targets_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int i) { Tell([&](ui::OptionsDialog& l) { l.ChooseFontTarget(i); }); });
  // The face is sent by its text, not its index, because slot 0 may hold an uninstalled face that
  // ShowForm inserted.
  connect(font_faces_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    Tell([&](ui::OptionsDialog& l) { l.ChooseFontFace(U16(font_faces_->itemText(i))); });
  });
  // The size is sent only on Enter or loss of focus, unlike the history size, which is sent on
  // every keystroke.
  connect(font_size_, &QLineEdit::editingFinished, this,
          [this] { Tell([&](ui::OptionsDialog& l) { l.EditFontSize(U16(font_size_->text())); }); });
  connect(font_up_, &QToolButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.StepFontSize(+1); }); });
  connect(font_down_, &QToolButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.StepFontSize(-1); }); });
  connect(reset_all_, &QPushButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.ResetAll(); }); });
  connect(reset_fonts_, &QPushButton::clicked, this,
          [this] { Tell([](ui::OptionsDialog& l) { l.ResetFonts(); }); });
  return page;
}

void OptionsDialogWidget::ShowForm(const settings::OptionsForm& f) {
  // Raised for the whole fill, so that toggled signals from setChecked are dropped by Tell.
  // button() returns null for an id with no button, and that group then keeps its previous choice.
  filling_ = true;
  if (QAbstractButton* b = boot_modes_->button(core::NumberOf(f.boot_mode))) b->setChecked(true);
  const std::pair<OptionFlag, bool> flags[] = {
      {OptionFlag::kViewColumn, f.view_column},
      {OptionFlag::kViewYourei, f.view_yourei},
      {OptionFlag::kConnectCR, f.connect_cr},
      {OptionFlag::kInsertCR, f.insert_cr},
      {OptionFlag::kDouon, f.douon},
      {OptionFlag::kNameEng, f.name_eng},
      {OptionFlag::kBlankAll, f.blank_all},
      {OptionFlag::kGrep, f.grep},
      {OptionFlag::kGrepMini, f.grep_mini},
      {OptionFlag::kSortKanren, f.sort_kanren},
      {OptionFlag::kSortHistory, f.sort_history},
      {OptionFlag::kKeepHistory, f.keep_history},
      {OptionFlag::kMinTray, f.min_tray},
      {OptionFlag::kFontBold, f.font().Bold},
      {OptionFlag::kFontItalic, f.font().Italic},
  };
  for (const auto& [flag, on] : flags)
    check(flag)->setChecked(on);
  // The "簡略表現" box is enabled or disabled per the form, after its check state is set.
  check(OptionFlag::kGrepMini)->setEnabled(f.grep_mini_enabled());
  paper_->setCurrentIndex(f.paper_index);
  match_->setCurrentIndex(core::NumberOf(f.match_type));
  SetText(history_size_, f.history_size);

  const std::pair<const std::vector<std::u16string>*, const std::u16string*> lists[2] = {
      {&f.lexa_folders, &f.lexa_folder_text}, {&f.plugin_folders, &f.plugin_folder_text}};
  for (size_t i = 0; i < 2; ++i) {
    FolderControls& c = folders_[i];
    QStringList items;
    for (const std::u16string& folder : *lists[i].first)
      items << Q(folder);
    QStringList shown;
    for (int r = 0; r < c.list->count(); ++r)
      shown << c.list->item(r)->text();
    // The list is rebuilt only when its contents differ, so an unchanged list keeps its selection
    // and scroll position.
    if (shown != items) {
      c.list->clear();
      c.list->addItems(items);
    }
    SetText(c.text, *lists[i].second);
  }

  if (QAbstractButton* b = plugin_open_->button(f.plugin_open)) b->setChecked(true);
  if (QAbstractButton* b = url_open_->button(f.url_open)) b->setChecked(true);
  SetText(plugin_viewer_, f.plugin_viewer);
  SetText(url_viewer_, f.url_viewer);
  // An unused viewer box takes the colour of the buttons.
  for (auto [box, used] : {std::pair{plugin_viewer_, f.plugin_viewer_used()},
                           std::pair{url_viewer_, f.url_viewer_used()}}) {
    // Each pass starts from the dialog's palette, so a box that becomes used again loses the
    // button colour.
    QPalette p = palette();
    if (!used) p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
  }

  font_targets_->setCurrentIndex(f.font_target);
  const core::FontSetting& font = f.font();
  const QString face = Q(font.Name);
  // A face that is not installed stays listed first, so the list shows what the setting holds.
  int at = font_faces_->findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (at < 0) {
    // The first uninstalled face is inserted at 0 and extra_face_ is set. Later ones overwrite
    // that same slot, so the list gains at most one extra item.
    if (extra_face_)
      font_faces_->setItemText(0, face);
    else
      font_faces_->insertItem(0, face);
    extra_face_ = true;
    at = 0;
  }
  font_faces_->setCurrentIndex(at);
  SetText(font_size_, core::ToText(font.Size));
  const QFont shown = ToQFont(font);
  sample_->setFont(shown);
  // QFontInfo reports the family that is actually used. If it differs from the setting, ignoring
  // case, the label names that substitute; otherwise the label is empty.
  const QString used = QFontInfo(shown).family();
  font_used_->setText(used.compare(face, Qt::CaseInsensitive) == 0
                          ? QString()
                          : tr("表示に使われるフォント: %1").arg(used));
  filling_ = false;
}

void OptionsDialogWidget::RunModal() {
  // Opened the first time in the middle of the screen; afterwards where the user left it.
  if (!placed_) {
    // Sizes the dialog to its contents before measuring it for centring.
    adjustSize();
    // The frame, title bar included, in the middle: move() places the frame.
    if (QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      // size() excludes the window frame, so the frame margins are added. For example, a 1920x1040
      // area at (0,0) and a 600x500 frame give move(660, 270).
      const QSize frame = size().grownBy(FrameMarginsOf(*this));
      move(area.x() + (area.width() - frame.width()) / 2,
           area.y() + (area.height() - frame.height()) / 2);
    }
    placed_ = true;
  }
  exec();
}

void OptionsDialogWidget::Close() {
  // done() bypasses the reject override, so closing here never calls the logic's Cancel.
  done(QDialog::Accepted);  // the logic has done what the button asked
}

void OptionsDialogWidget::reject() {
  // Esc, the window's close button and "キャンセル" all cancel.
  if (logic_)
    logic_->Cancel();
  else
    QDialog::reject();
}

}  // namespace quodlet::qt
