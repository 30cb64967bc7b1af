/*
 * Builds the information window: a combo box of excerpt titles above a read-only text box that
 * does not wrap, with events passed to the logic given by set_logic. Choosing a title asks the
 * logic for that excerpt, which comes back through SetText; SetTitles and SelectTitle keep the
 * combo box in step. Activation, keys and closing go to the logic.
 */
#include "ui/qt/info_window_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quodlet::qt {

InfoWindowWidget::InfoWindowWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frJinfo");
  setWindowTitle(tr("クオドレ - 各種情報"));
  setFont(ToQFont(core::BaseUiFont()));
  const core::TwipsRect smallest = ui::InfoWindow::MinimumSize();
  setMinimumSize(PixelsFromTwips(smallest.Width), PixelsFromTwips(smallest.Height));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  titles_ = new QComboBox(this);
  titles_->setObjectName("cbJinfo");
  // Up to 30 titles open without scrolling.
  titles_->setMaxVisibleItems(30);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("txJinfo");
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The text box gets its own font instead of the base UI font set above.
  text_->setFont(ToQFont({u"ＭＳ ゴシック", 9, false, false}));
  layout->addWidget(titles_);
  layout->addWidget(text_, 1);
  titles_->installEventFilter(this);
  text_->installEventFilter(this);
  // activated fires only for a choice made by the user, not for setCurrentIndex, so SelectTitle
  // does not lead back into ShowExcerpt.
  connect(titles_, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
    if (logic_) logic_->ShowExcerpt(position);
  });
}

void InfoWindowWidget::SetTitles(const std::vector<std::u16string>& titles) {
  // Clearing first, so the list holds exactly the given titles in their order.
  titles_->clear();
  for (const std::u16string& t : titles)
    titles_->addItem(Q(t));
}

void InfoWindowWidget::SelectTitle(int position) {
  titles_->setCurrentIndex(position);
}

void InfoWindowWidget::SetText(const std::u16string& text) {
  // CRLF becomes LF, so that each line break shows as a single break.
  text_->setPlainText(Q(text).replace("\r\n", "\n"));
}

bool InfoWindowWidget::event(QEvent* event) {
  if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && logic_)
    logic_->Activated();
  return QWidget::event(event);
}

bool InfoWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (logic_ && event->type() == QEvent::KeyPress &&
      logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)))) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void InfoWindowWidget::closeEvent(QCloseEvent* event) {
  // The close is refused here; the logic's Closed decides what becomes of the window.
  event->ignore();
  if (logic_) logic_->Closed();
}

}  // namespace quodlet::qt
