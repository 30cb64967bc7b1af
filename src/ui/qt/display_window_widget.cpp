#include "ui/qt/display_window_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quodlet::qt {
namespace {

constexpr const char* kPanelKeys[7] = {"title", "dougi",  "taigi", "url",
                                       "plug",  "column", "yourei"};

QString Plain(const std::u16string& text) {
  return Q(text).replace("\r\n", "\n");
}

}  // namespace

DisplayWindowWidget::DisplayWindowWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frDsp");
  setWindowTitle(QStringLiteral("クオドレ - 表示(D)"));
  setFont(ToQFont(core::BaseUiFont()));
  setMinimumSize(PixelsFromTwips(1200), PixelsFromTwips(2000));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 0);
  layout->setSpacing(2);
  const int heights[3] = {480, 360, 360};
  const char* names[4] = {"txTango", "txYomi", "txSub", "txImi"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QTextEdit(this);
    box->setObjectName(names[i]);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (i < 3) {
      box->setFixedHeight(PixelsFromTwips(heights[i]));
      box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    box->installEventFilter(this);
    layout->addWidget(box, i == 3 ? 1 : 0);
    boxes_[i] = box;
  }
  boxes_[3]->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(boxes_[3], &QTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = BuildPopup();
    menu->exec(boxes_[3]->mapToGlobal(at));
    menu->deleteLater();
  });
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(true);
  for (int i = 0; i < 7; ++i) {
    auto* label = new QLabel(status_);
    label->setObjectName(kPanelKeys[i]);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(1);
    label->installEventFilter(this);
    status_->addWidget(label, i == 0 ? 1 : 0);
    panels_[i] = label;
  }
  panels_[5]->setToolTip(QStringLiteral("コラム"));
  panels_[6]->setToolTip(QStringLiteral("用例"));
  layout->addWidget(status_);
  SetPanels(ui::StatusPanels{});
}

QMenu* DisplayWindowWidget::BuildPopup() {
  auto* menu = new QMenu(this);
  const bool selection = boxes_[3]->textCursor().hasSelection();
  ui::DisplayPopup p = logic_ ? logic_->PreparePopup(selection) : ui::DisplayPopup{};
  QAction* copy_sel = menu->addAction(QStringLiteral("選択文字列をコピー(&C)"));
  copy_sel->setShortcut(QKeySequence("Ctrl+C"));
  copy_sel->setEnabled(p.copy_selection_enabled);
  connect(copy_sel, &QAction::triggered, this, [this] {
    if (logic_) logic_->CopySelection(U16(boxes_[3]->textCursor().selectedText()));
  });
  QAction* search_sel = menu->addAction(QStringLiteral("選択文字列を検索"));
  search_sel->setEnabled(p.search_selection_enabled);
  connect(search_sel, &QAction::triggered, this, [this] {
    if (logic_) logic_->SearchSelection(U16(boxes_[3]->textCursor().selectedText()));
  });
  menu->addSeparator();
  QAction* back = menu->addAction(Q(p.back_caption));
  back->setEnabled(p.back_enabled);
  connect(back, &QAction::triggered, this, [this] {
    if (logic_) logic_->Back();
  });
  QAction* forward = menu->addAction(Q(p.forward_caption));
  forward->setEnabled(p.forward_enabled);
  connect(forward, &QAction::triggered, this, [this] {
    if (logic_) logic_->Forward();
  });
  menu->addSeparator();
  QAction* print = menu->addAction(QStringLiteral("印刷(&P)"));
  print->setShortcut(QKeySequence("Ctrl+P"));
  print->setEnabled(p.print_enabled);
  QAction* copy = menu->addAction(QStringLiteral("説明をコピー(&L)"));
  copy->setShortcut(QKeySequence("Ctrl+L"));
  copy->setEnabled(p.copy_enabled);
  connect(copy, &QAction::triggered, this, [this] {
    if (logic_) logic_->CopyExplanation();
  });
  QAction* clip = menu->addAction(QStringLiteral("クリップマネージャ(&M)"));
  clip->setShortcut(QKeySequence("Ctrl+M"));
  clip->setEnabled(p.clip_manager_enabled);
  return menu;
}

bool DisplayWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!logic_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    return logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)));
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 7; ++i) {
      if (watched == panels_[i]) {
        logic_->PanelClicked(U16(QString::fromLatin1(kPanelKeys[i])));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DisplayWindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (logic_) logic_->Closed();
}

void DisplayWindowWidget::SetTexts(const std::u16string& title, const std::u16string& yomi,
                                   const std::u16string& sub, const std::u16string& body) {
  boxes_[0]->setPlainText(Plain(title));
  boxes_[1]->setPlainText(Plain(yomi));
  boxes_[2]->setPlainText(Plain(sub));
  boxes_[3]->setPlainText(Plain(body));
}

void DisplayWindowWidget::AppendBody(const std::u16string& text) {
  QTextCursor c = boxes_[3]->textCursor();
  c.movePosition(QTextCursor::End);
  c.insertText(Plain(text));
}

void DisplayWindowWidget::SetPanels(const ui::StatusPanels& p) {
  panels_[0]->setText(Q(p.title));
  panels_[1]->setText(Q(p.dougi));
  panels_[2]->setText(Q(p.taigi));
  panels_[3]->setText(Q(p.url));
  panels_[4]->setText(Q(p.plug));
  panels_[5]->setText(QStringLiteral("コラム"));
  panels_[6]->setText(QStringLiteral("用例"));
  panels_[5]->setEnabled(p.column_enabled);
  panels_[6]->setEnabled(p.yourei_enabled);
}

void DisplayWindowWidget::ApplyFonts(const core::FontSetting& title, const core::FontSetting& yomi,
                                     const core::FontSetting& sub, const core::FontSetting& body) {
  boxes_[0]->setFont(ToQFont(title));
  boxes_[1]->setFont(ToQFont(yomi));
  boxes_[2]->setFont(ToQFont(sub));
  boxes_[3]->setFont(ToQFont(body));
}

}  // namespace quodlet::qt
