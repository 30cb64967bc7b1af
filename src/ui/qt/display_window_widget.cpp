/*
 * Builds the display window from four read-only text boxes (title, reading, word information,
 * body) and a status bar of seven panels, and passes user actions to the logic given by set_logic.
 * The logic fills it through SetTexts, AppendBody, SetPanels and ApplyFonts; SetPanels and
 * ApplyFonts recompute the minimum size, since both change what one line or the panels need. One
 * event filter watches the boxes, their viewports and the panels: key presses go to the logic,
 * left double-clicks select a word, and presses on a panel report that panel's key. The body's
 * context menu is built anew on each request from the logic's PreparePopup.
 */
#include "ui/qt/display_window_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"
#include "ui/word_selection.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quodlet::qt {
namespace {

// The keys reported for panel clicks, in the same order as panels_: index 0 is the
// group/dictionary panel, and 5 and 6 are the two panels with fixed captions.
constexpr const char* kPanelKeys[7] = {"title", "dougi",  "taigi", "url",
                                       "plug",  "column", "yourei"};

// Heights of the title, reading and word information boxes; UpdateMinimumSize raises one only when
// its font needs more for one line.
constexpr int kHeaderHeights[3] = {480, 360, 360};  // twips

// The height of one line of text in a box, frame and margins included.
int OneLineHeight(const QTextEdit& box) {
  // Example: a line spacing of 16, a document margin of 4 and a frame of 1 give 16 + 8 + 2 = 26
  // pixels.
  return QFontMetrics(box.font()).lineSpacing() +
         2 * static_cast<int>(box.document()->documentMargin()) + 2 * box.frameWidth();
}

// The group/dictionary panel: when the window is narrow its text ends in "…" rather than in
// half a character, and the whole text is in the tool tip.
class ElidedPanel : public QLabel {
 public:
  explicit ElidedPanel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

  QSize minimumSizeHint() const override {
    QSize s = QLabel::minimumSizeHint();
    // The narrowest the panel may get is one wide character plus the ellipsis, so the status bar
    // can shrink it rather than widen the window.
    s.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("国…")) + Chrome());
    return s;
  }
  QSize sizeHint() const override {
    QSize s = QLabel::sizeHint();
    // The preferred width is the whole text, so the panel shows everything when there is room.
    s.setWidth(fontMetrics().horizontalAdvance(text()) + Chrome());
    return s;
  }
  QString shown_text() const {
    // The text cut to fit the same rectangle that paintEvent draws into, so the tool tip check and
    // the drawing agree.
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Calling QFrame's handler draws only the frame and skips QLabel's own text painting; the
    // elided text is drawn in its place.
    QFrame::paintEvent(event);
    QPainter p(this);
    style()->drawItemText(&p, TextRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown_text(), foregroundRole());
  }
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // A tool tip only while the text is cut; an empty QString removes any earlier tip.
    setToolTip(shown_text() == text() ? QString() : PlainToolTip(text()));
  }

 private:
  // The frame and margin on both sides, plus the 1-pixel inset on each side that TextRect adds.
  int Chrome() const { return 2 * (frameWidth() + margin()) + 2; }
  QRect TextRect() const {
    return contentsRect().adjusted(margin() + 1, margin(), -margin() - 1, -margin());
  }
};

// Double-click selects the word under the pointer: Japanese words by the word break's
// dictionary rather than the whole run of kanji and kana.
void SelectWordAt(QTextEdit& box, const QPoint& at) {
  QTextCursor cursor = box.cursorForPosition(at);
  const QTextBlock block = cursor.block();
  int pos = cursor.positionInBlock();
  // The cursor lies between characters; the character clicked is the one before it when the
  // pointer is left of the cursor.
  if (pos > 0 && at.x() < box.cursorRect(cursor).left()) --pos;
  // The word span is in offsets within the block; adding the block's position turns these into
  // document positions.
  const ui::TextSpan word = ui::WordAt(U16(block.text()), static_cast<size_t>(pos));
  cursor.setPosition(block.position() + static_cast<int>(word.Begin));
  cursor.setPosition(block.position() + static_cast<int>(word.End), QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
}

}  // namespace

DisplayWindowWidget::DisplayWindowWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frDsp");
  setWindowTitle(tr("クオドレ - 表示(D)"));
  setFont(ToQFont(core::BaseUiFont()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 0);
  layout->setSpacing(2);
  const char* names[4] = {"txTango", "txYomi", "txSub", "txImi"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QTextEdit(this);
    box->setObjectName(names[i]);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The three header boxes never show a vertical scroll bar; their height is set in
    // UpdateMinimumSize.
    if (i < 3) box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->installEventFilter(this);
    // The filter goes on both the box and its viewport: key events reach the box, mouse events its
    // viewport.
    box->viewport()->installEventFilter(this);
    layout->addWidget(box, i == 3 ? 1 : 0);
    boxes_[i] = box;
  }
  // Only the body box has the custom context menu.
  boxes_[3]->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(boxes_[3], &QTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = BuildPopup();
    menu->exec(boxes_[3]->mapToGlobal(at));
    // The menu is deleted only after exec has returned and its triggered handlers have run.
    menu->deleteLater();
  });
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(true);
  for (int i = 0; i < 7; ++i) {
    // Only panel 0 elides its text and takes the status bar's extra width; the other panels keep
    // the width of their text.
    auto* label = i == 0 ? new ElidedPanel(status_) : new QLabel(status_);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(kPanelKeys[i]);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(1);
    label->installEventFilter(this);
    status_->addWidget(label, i == 0 ? 1 : 0);
    panels_[i] = label;
  }
  panels_[5]->setToolTip(tr("コラム"));
  panels_[6]->setToolTip(tr("用例"));
  layout->addWidget(status_);
  // An empty panel set still sets the fixed captions and a first minimum size.
  SetPanels(ui::StatusPanels{});
}

void DisplayWindowWidget::UpdateMinimumSize() {
  // The header boxes keep their heights unless their fonts need more for one line.
  for (int i = 0; i < 3; ++i) {
    boxes_[i]->setFixedHeight(
        std::max(PixelsFromTwips(kHeaderHeights[i]), OneLineHeight(*boxes_[i])));
  }
  boxes_[3]->setMinimumHeight(OneLineHeight(*boxes_[3]));
  // The status bar's panels whole (the group/dictionary panel gives way), one line of body;
  // the layouts are brought up to date first, as a panel's text may just have grown.
  status_->layout()->activate();
  status_->updateGeometry();
  layout()->activate();
  const QSize need = layout()->totalMinimumSize();
  // The floor is 1200 by 2000 twips, even when the contents need less.
  setMinimumSize(std::max(PixelsFromTwips(1200), need.width()),
                 std::max(PixelsFromTwips(2000), need.height()));
}

QString DisplayWindowWidget::shown_title_panel() const {
  // The cast holds because the constructor makes panel 0 an ElidedPanel.
  return static_cast<const ElidedPanel*>(panels_[0])->shown_text();
}

QMenu* DisplayWindowWidget::BuildPopup() {
  auto* menu = new QMenu(this);
  const bool selection = boxes_[3]->textCursor().hasSelection();
  // Without logic, a default DisplayPopup supplies the captions and enabled states.
  ui::DisplayPopup p = logic_ ? logic_->PreparePopup(selection) : ui::DisplayPopup{};
  QAction* copy_sel = menu->addAction(tr("選択文字列をコピー(&C)"));
  copy_sel->setShortcut(QKeySequence("Ctrl+C"));
  copy_sel->setEnabled(p.copy_selection_enabled);
  connect(copy_sel, &QAction::triggered, this, [this] {
    // The selection is read when the item is triggered; Qt's selectedText marks line breaks with
    // U+2029, and they are passed on as they are.
    if (logic_) logic_->CopySelection(U16(boxes_[3]->textCursor().selectedText()));
  });
  QAction* search_sel = menu->addAction(tr("選択文字列を検索"));
  search_sel->setEnabled(p.search_selection_enabled);
  connect(search_sel, &QAction::triggered, this, [this] {
    if (logic_) logic_->SearchSelection(U16(boxes_[3]->textCursor().selectedText()));
  });
  menu->addSeparator();
  // The back and forward captions come from the logic, so they can name where each step would
  // lead.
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
  QAction* print = menu->addAction(tr("印刷(&P)"));
  print->setShortcut(QKeySequence("Ctrl+P"));
  print->setEnabled(p.print_enabled);
  connect(print, &QAction::triggered, this, [this] {
    if (logic_) logic_->Print();
  });
  QAction* copy = menu->addAction(tr("説明をコピー(&L)"));
  copy->setShortcut(QKeySequence("Ctrl+L"));
  copy->setEnabled(p.copy_enabled);
  connect(copy, &QAction::triggered, this, [this] {
    if (logic_) logic_->CopyExplanation();
  });
  QAction* clip = menu->addAction(tr("クリップマネージャ(&M)"));
  clip->setShortcut(QKeySequence("Ctrl+M"));
  clip->setEnabled(p.clip_manager_enabled);
  connect(clip, &QAction::triggered, this, [this] {
    if (logic_) logic_->OpenClipManager();
  });
  return menu;
}

bool DisplayWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (!logic_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    // Every key press on a watched object ends here, and the logic's answer decides whether the
    // widget still receives it.
    return logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)));
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (QTextEdit* box : boxes_) {
      // Only a left double-click on a box's viewport selects a word, since the viewport is where
      // the box's mouse events arrive.
      if (watched == box->viewport() && mouse->button() == Qt::LeftButton) {
        SelectWordAt(*box, mouse->position().toPoint());
        // Consumed, so QTextEdit's own double-click word selection does not replace the span
        // chosen here.
        return true;
      }
    }
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 7; ++i) {
      if (watched == panels_[i]) {
        // A press with any button on a panel reports that panel's key, and the panel itself does
        // not receive it.
        logic_->PanelClicked(U16(QString::fromLatin1(kPanelKeys[i])));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DisplayWindowWidget::closeEvent(QCloseEvent* event) {
  // The close is refused here; the logic's Closed decides what becomes of the window.
  event->ignore();
  if (logic_) logic_->Closed();
}

void DisplayWindowWidget::SetTexts(const std::u16string& title, const std::u16string& yomi,
                                   const std::u16string& sub, const std::u16string& body) {
  boxes_[0]->setPlainText(Shown(title));
  boxes_[1]->setPlainText(Shown(yomi));
  boxes_[2]->setPlainText(Shown(sub));
  // The body alone goes through Shown with kShownBodyLimit; the three header boxes get no limit.
  boxes_[3]->setPlainText(Shown(body, kShownBodyLimit));
}

void DisplayWindowWidget::AppendBody(const std::u16string& text) {
  // A copy of the box's cursor, so the reader's selection and position stay where they are while
  // the text is added at the end.
  QTextCursor c = boxes_[3]->textCursor();
  c.movePosition(QTextCursor::End);
  // The limit applies to this appended piece on its own, because Shown is not given the text
  // already in the box.
  c.insertText(Shown(text, kShownBodyLimit));
}

void DisplayWindowWidget::SetPanels(const ui::StatusPanels& p) {
  // The title panel goes through Shown like the boxes; the other four texts are only converted.
  panels_[0]->setText(Shown(p.title));
  panels_[1]->setText(Q(p.dougi));
  panels_[2]->setText(Q(p.taigi));
  panels_[3]->setText(Q(p.url));
  panels_[4]->setText(Q(p.plug));
  // The fixed captions are set again on every call; only the enabled state of these two panels
  // comes from the logic.
  panels_[5]->setText(tr("コラム"));
  panels_[6]->setText(tr("用例"));
  panels_[5]->setEnabled(p.column_enabled);
  panels_[6]->setEnabled(p.yourei_enabled);
  // A panel's text may have grown, which can raise the width the window needs.
  UpdateMinimumSize();
}

void DisplayWindowWidget::ApplyFonts(const core::FontSetting& title, const core::FontSetting& yomi,
                                     const core::FontSetting& sub, const core::FontSetting& body) {
  boxes_[0]->setFont(ToQFont(title));
  boxes_[1]->setFont(ToQFont(yomi));
  boxes_[2]->setFont(ToQFont(sub));
  boxes_[3]->setFont(ToQFont(body));
  // A new font changes one line's height in its box, and with it the fixed and minimum heights.
  UpdateMinimumSize();
}

}  // namespace quodlet::qt
