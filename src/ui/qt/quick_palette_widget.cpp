#include "ui/qt/quick_palette_widget.h"

#include "core/qt/qt_text.h"
#include "search/search.h"
#include "ui/qt/key_translation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace quodlet::qt {

QuickPaletteWidget::QuickPaletteWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frJquick");
  setWindowTitle(tr("クオドレ - クイックパレット"));
  setFont(ToQFont(core::BaseUiFont()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(3);
  auto* mode_label = new QLabel(tr("検索モード(&M)"), this);
  modes_ = new QComboBox(this);
  modes_->setObjectName("cbKenmode");
  mode_label->setBuddy(modes_);
  auto* match_label = new QLabel(tr("前後方一致(&I)"), this);
  match_types_ = new QComboBox(this);
  match_types_->setObjectName("cbZenKo");
  match_label->setBuddy(match_types_);
  for (std::u16string_view name : search::kMatchTypeNames)
    match_types_->addItem(Q(name));
  grep_ = new QCheckBox(tr("正規表現を使用する(&T)"), this);
  grep_->setObjectName("ckSeiki0");
  grep_mini_ = new QCheckBox(tr("簡略表現も使用する(&R)"), this);
  grep_mini_->setObjectName("ckSeiki1");
  keep_history_ = new QCheckBox(tr("表示ヒストリを保存する(&L)"), this);
  keep_history_->setObjectName("ckLog");
  for (QWidget* w : std::initializer_list<QWidget*>{mode_label, modes_, match_label, match_types_,
                                                    grep_, grep_mini_, keep_history_}) {
    // The check boxes only as wide as their captions, which is where a click ticks them.
    const bool check_box = w == grep_ || w == grep_mini_ || w == keep_history_;
    layout->addWidget(w, 0, check_box ? Qt::AlignLeft : Qt::Alignment());
    w->installEventFilter(this);
  }
  layout->addStretch(1);

  // Only the user's own changes reach the logic: activated and clicked are not sent when the
  // palette sets its controls itself.
  connect(modes_, QOverload<int>::of(&QComboBox::activated), this, [this](int item) {
    if (logic_) logic_->ChooseMode(item);
  });
  connect(match_types_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (logic_) logic_->ChooseMatchType(index);
  });
  connect(grep_, &QCheckBox::clicked, this, [this](bool on) {
    if (logic_) logic_->SetGrep(on);
  });
  connect(grep_mini_, &QCheckBox::clicked, this, [this](bool on) {
    if (logic_) logic_->SetGrepMini(on);
  });
  connect(keep_history_, &QCheckBox::clicked, this, [this](bool on) {
    if (logic_) logic_->SetKeepHistory(on);
  });
  FitSize();
}

void QuickPaletteWidget::FitSize() {
  // Wide enough for its controls and for its title, which would be cut short otherwise. Title
  // bars commonly draw in bold and hold an icon and three buttons beside the text.
  const QSize hint = sizeHint();
  QFont bold = font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(windowTitle()) * 6 / 5 + 130;
  setFixedSize(std::max(hint.width(), title), hint.height());
}

void QuickPaletteWidget::SetModeNames(const std::vector<std::u16string>& names) {
  modes_->clear();
  for (const std::u16string& name : names)
    modes_->addItem(Q(name));
  // Nothing chosen until a mode of the list is: a mode the list lacks shows no name of it.
  modes_->setCurrentIndex(-1);
  FitSize();
}

void QuickPaletteWidget::ShowState(const ui::PaletteState& s) {
  if (s.mode_item) modes_->setCurrentIndex(*s.mode_item);
  match_types_->setCurrentIndex(core::NumberOf(s.match_type));
  grep_->setChecked(s.grep);
  grep_mini_->setChecked(s.grep_mini);
  grep_mini_->setEnabled(s.grep_mini_enabled);
  keep_history_->setChecked(s.keep_history);
}

bool QuickPaletteWidget::event(QEvent* event) {
  if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && logic_)
    logic_->Activated();
  return QWidget::event(event);
}

bool QuickPaletteWidget::eventFilter(QObject* watched, QEvent* event) {
  if (logic_ && event->type() == QEvent::KeyPress) {
    const ui::KeyPress key = ToKeyPress(*static_cast<QKeyEvent*>(event));
    // Tab moves between the palette's controls.
    if (!key.Is(ui::Key::kTab) && logic_->HandleKey(key)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void QuickPaletteWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (logic_) logic_->Closed();
}

}  // namespace quodlet::qt
