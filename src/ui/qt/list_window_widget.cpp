/*
 * Builds a list window of one list view over a TextListModel, plus a right-click menu with two
 * sort choices that exclude each other, and passes its events to the logic given by set_logic. The
 * logic fills it through SetRows, SetSortChecks and ApplyFont. A left press on a row chooses that
 * row, key presses on the list go to the logic together with the current row, and closing is left
 * to the logic.
 */
#include "ui/qt/list_window_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace quodlet::qt {

ListWindowWidget::ListWindowWidget(const char* name, const QString& title, const char* list_name)
    : QWidget(nullptr, Qt::Window) {
  setObjectName(name);
  setWindowTitle(title);
  setFont(ToQFont(core::BaseUiFont()));
  // The smallest size is 1000 twips each way.
  setMinimumSize(PixelsFromTwips(1000), PixelsFromTwips(1000));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(PixelsFromTwips(60), PixelsFromTwips(60), PixelsFromTwips(60),
                             PixelsFromTwips(60));
  list_ = new QListView(this);
  list_->setObjectName(list_name);
  // Every row is given the first row's height, which keeps layout quick for long lists.
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_ = new TextListModel(list_);
  list_->setModel(rows_);
  layout->addWidget(list_);

  popup_ = new QMenu(this);
  popup_->setObjectName("mnPop");
  // An action group is exclusive by default, so at most one of the two choices is checked.
  auto* group = new QActionGroup(popup_);
  const QString captions[2] = {tr("並び替える"), tr("並び替えない")};
  for (int i = 0; i < 2; ++i) {
    sort_[i] = popup_->addAction(captions[i]);
    sort_[i]->setCheckable(true);
    group->addAction(sort_[i]);
    connect(sort_[i], &QAction::triggered, this, [this, i] {
      // The first action, index 0, asks for sorting; the second asks for none.
      if (logic_) logic_->ChooseSort(i == 0);
    });
  }

  connect(list_, &QListView::pressed, this, [this](const QModelIndex& index) {
    // pressed fires for any mouse button; this check keeps a right press, which opens the menu,
    // from choosing a row.
    if (logic_ && QApplication::mouseButtons() & Qt::LeftButton) logic_->Choose(index.row());
  });
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
}

bool ListWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!logic_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress && watched == list_) {
    return logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)),
                             list_->currentIndex().row());
  }
  if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // popup returns at once, unlike exec; the menu's actions call the logic when they are
      // triggered.
      popup_->popup(mouse->globalPosition().toPoint());
      // Consumed, so the right press does not move the list's current row or selection.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ListWindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (logic_) logic_->Closed();
}

void ListWindowWidget::SetRows(const std::vector<std::u16string>& rows) {
  rows_->SetRows(rows);
}

void ListWindowWidget::SetSortChecks(bool sorted) {
  // Both checks are set explicitly, so the menu matches the logic whichever action was checked
  // before.
  sort_[0]->setChecked(sorted);
  sort_[1]->setChecked(!sorted);
}

void ListWindowWidget::ApplyFont(const core::FontSetting& font) {
  list_->setFont(ToQFont(font));
}

}  // namespace quodlet::qt
