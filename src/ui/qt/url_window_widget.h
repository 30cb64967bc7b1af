// The URL/plug-in window: a tree view of the shown entry's links and plug-in files, with a
// pop-up menu that copies or opens what the selected node names.
#pragma once

#include "ui/qt/url_tree_model.h"
#include "ui/url_window.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTreeView;

namespace quodlet::qt {

class UrlWindowWidget : public QWidget, public ui::UrlWindowView {
 public:
  UrlWindowWidget();
  ~UrlWindowWidget() override;
  void set_logic(ui::UrlWindow* logic) { logic_ = logic; }

  // UrlWindowView
  void SetNodes(const std::vector<ui::UrlNode>& nodes) override;
  void ApplyFont(const core::FontSetting& font) override;

  QTreeView* tree() const { return tree_; }
  const UrlTreeModel& model() const { return *model_; }
  // The selected node, -1 for none; selecting by index (tests).
  int SelectedNode() const;
  void SelectNode(int node);
  // The pop-up menu as it would open now: "コピー(&C)", "関連付けで開く(&O)", "ツールで開く(&T)".
  QMenu* BuildPopup();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ui::UrlWindow* logic_ = nullptr;
  QTreeView* tree_ = nullptr;
  UrlTreeModel* model_ = nullptr;
  // The pop-up menu opened last. It lives until the next one opens: an item may open a message
  // box, whose event loop would otherwise delete the menu under the item's own handler.
  std::unique_ptr<QMenu> popup_;
};

}  // namespace quodlet::qt
