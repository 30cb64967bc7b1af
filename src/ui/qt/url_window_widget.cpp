/*
 * Hosts the URL tree in a top-level window and hands user actions to the window logic: double
 * clicks, key presses on the tree and right presses on its viewport. SetNodes refills the model,
 * expands it and selects the first node. The pop-up menu is built afresh on each right press from
 * what PreparePopup returns.
 */
#include "ui/qt/url_window_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace quodlet::qt {

UrlWindowWidget::UrlWindowWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frUrl");
  setWindowTitle(tr("クオドレ - 外部リソース(U)"));
  setFont(ToQFont(core::BaseUiFont()));
  setMinimumSize(PixelsFromTwips(1000), PixelsFromTwips(1000));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(PixelsFromTwips(60), PixelsFromTwips(60), PixelsFromTwips(60),
                             PixelsFromTwips(60));
  tree_ = new QTreeView(this);
  tree_->setObjectName("tvUrl");
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setUniformRowHeights(true);
  tree_->setExpandsOnDoubleClick(false);
  model_ = new UrlTreeModel(tree_);
  tree_->setModel(model_);
  // Lines as long as their text, scrolled sideways where the window is narrower: an address
  // cut short with "…" cannot be read.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  layout->addWidget(tree_);
  connect(tree_, &QTreeView::doubleClicked, this, [this] {
    if (logic_) logic_->DoubleClick(SelectedNode());
  });
  // Key presses arrive at the tree itself, but mouse presses arrive at its viewport, so both are
  // filtered.
  tree_->installEventFilter(this);
  tree_->viewport()->installEventFilter(this);
}

UrlWindowWidget::~UrlWindowWidget() = default;

int UrlWindowWidget::SelectedNode() const {
  return UrlTreeModel::NodeOf(tree_->currentIndex());
}

void UrlWindowWidget::SelectNode(int node) {
  tree_->setCurrentIndex(model_->IndexOfNode(node));
}

QMenu* UrlWindowWidget::BuildPopup() {
  auto* menu = new QMenu(this);
  menu->setObjectName("mnPop");
  const int node = SelectedNode();
  // Without logic the menu is built from a default UrlPopup, and its actions do nothing.
  const ui::UrlPopup p = logic_ ? logic_->PreparePopup(node) : ui::UrlPopup{};
  QAction* copy = menu->addAction(tr("コピー(&C)"));
  // The node is captured now, so an action works on the node selected when the menu was built,
  // even if the selection moves meanwhile.
  connect(copy, &QAction::triggered, this, [this, node] {
    if (logic_) logic_->Copy(node);
  });
  QAction* association = menu->addAction(tr("関連付けで開く(&O)"));
  connect(association, &QAction::triggered, this, [this, node] {
    if (logic_) logic_->Open(node, ui::OpenWith::kAssociation);
  });
  QAction* tool = menu->addAction(tr("ツールで開く(&T)"));
  connect(tool, &QAction::triggered, this, [this, node] {
    if (logic_) logic_->Open(node, ui::OpenWith::kTool);
  });
  association->setEnabled(p.open_enabled);
  tool->setEnabled(p.open_enabled);
  menu->setDefaultAction(p.association_default ? association : tool);
  return menu;
}

bool UrlWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!logic_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress && watched == tree_) {
    // Every key press on the tree goes to the logic, and its answer decides whether the tree still
    // sees the key.
    return logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)));
  }
  if (event->type() == QEvent::MouseButtonPress && watched == tree_->viewport()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A right press opens the pop-up for the selected node and leaves the selection alone.
    if (mouse->button() == Qt::RightButton) {
      popup_.reset(BuildPopup());
      popup_->popup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void UrlWindowWidget::closeEvent(QCloseEvent* event) {
  // The close is always refused here; the logic is only told, through Closed.
  event->ignore();
  if (logic_) logic_->Closed();
}

void UrlWindowWidget::SetNodes(const std::vector<ui::UrlNode>& nodes) {
  model_->SetNodes(nodes);
  tree_->expandAll();
  // Node 0 never has a parent, so it is always at the top. On an empty list IndexOfNode gives an
  // invalid index and nothing is selected.
  SelectNode(0);
}

void UrlWindowWidget::ApplyFont(const core::FontSetting& font) {
  tree_->setFont(ToQFont(font));
}

}  // namespace quodlet::qt
