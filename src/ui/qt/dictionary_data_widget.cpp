/*
 * Builds the dictionary data window out of Qt widgets and passes its events to the logic given by
 * set_logic. The constructor lays out a title and date line, a grid of seven count labels, the
 * report table behind a sorting proxy, and a problem label that starts hidden. SetHeader, SetRows,
 * SetTotals and SetProblemText fill these parts from the logic. Selection changes, activation, key
 * presses on the table and closing go back to the logic, and each of these is skipped while no
 * logic is set.
 */
#include "ui/qt/dictionary_data_widget.h"

#include "core/qt/qt_text.h"
#include "ui/qt/key_translation.h"
#include "ui/qt/report_table_model.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace quodlet::qt {
namespace {

// Plain text format, so a title or value that looks like markup is shown as typed.
QLabel* PlainLabel(QWidget* parent, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QString Plain(const std::u16string& text) {
  // CRLF becomes LF, so that a line break shows as a single break in the label.
  return Q(text).replace("\r\n", "\n");
}

}  // namespace

DictionaryDataWidget::DictionaryDataWidget() : QWidget(nullptr, Qt::Window) {
  setObjectName("frJdata");
  setWindowTitle(tr("クオドレ - 辞書情報"));
  setFont(ToQFont(core::BaseUiFont()));
  const core::TwipsRect smallest = ui::DictionaryDataWindow::MinimumSize();
  setMinimumSize(PixelsFromTwips(smallest.Width), PixelsFromTwips(smallest.Height));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  auto* head = new QHBoxLayout();
  title_ = PlainLabel(this);
  title_->setObjectName("lbJTitle");
  QFont title_font = title_->font();
  title_font.setBold(true);
  title_->setFont(title_font);
  day_ = PlainLabel(this);
  day_->setObjectName("lbDay");
  day_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  title_->setMinimumWidth(1);  // a long glossary name is cut, not a reason for a wide window
  head->addWidget(title_, 1);
  head->addWidget(day_);
  layout->addLayout(head);

  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(1);
  const char* glossary_captions[4] = {"グループ数", "ファイル数", "単語数", "バイト数"};
  const char* selection_captions[3] = {"ファイル数", "単語数", "バイト数"};
  auto value = [&](int index) {
    QLabel* v = PlainLabel(this, QStringLiteral("0"));
    // The object names skip 4: indices 0 to 3 become lbTx0 to lbTx3, and indices 4 to 6 become
    // lbTx5 to lbTx7.
    v->setObjectName(QString("lbTx%1").arg(index < 4 ? index : index + 1));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a nine-digit count with separators, even before the first totals arrive.
    v->setMinimumWidth(v->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000")));
    values_[index] = v;
    return v;
  };
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(PlainLabel(this, tr(glossary_captions[i])), i, 0);
    grid->addWidget(value(i), i, 1);
  }
  // The caption sits in row 0 above the selection's three rows 1 to 3, next to the glossary's
  // first row.
  grid->addWidget(PlainLabel(this, tr("うち選択中の")), 0, 3);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(PlainLabel(this, tr(selection_captions[i])), i + 1, 3);
    grid->addWidget(value(4 + i), i + 1, 4);
  }
  // Column 2 is an empty gap between the two halves; column 5 takes all extra width, so the counts
  // stay packed to the left.
  grid->setColumnMinimumWidth(2, 16);
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);

  table_ = new QTableView(this);
  table_->setObjectName("LV");
  // The proxy sorts on the model's kSortRole data rather than on the shown text, and the logic
  // never sees proxy rows.
  rows_ = new ReportTableModel(table_);
  sorted_ = new QSortFilterProxyModel(table_);
  sorted_->setSourceModel(rows_);
  sorted_->setSortRole(ReportTableModel::kSortRole);
  sorted_->setSortLocaleAware(true);
  table_->setModel(sorted_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the files' own order until a header is clicked
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setHighlightSections(false);
  // The filter lets the logic take key presses before the table acts on them.
  table_->installEventFilter(this);
  layout->addWidget(table_, 1);
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });

  problem_ = PlainLabel(this);
  problem_->setObjectName("lbProblem");
  problem_->setWordWrap(true);
  problem_->setStyleSheet("color: #9b1c1c;");
  problem_->hide();
  layout->addWidget(problem_);
  // Never so small that the counts lie over their captions.
  setMinimumSize(minimumSize().expandedTo(layout->minimumSize()));
}

void DictionaryDataWidget::SelectionChanged() {
  if (!logic_) return;
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.push_back(sorted_->mapToSource(index).row());
  logic_->SelectionChanged(rows);
}

void DictionaryDataWidget::SetHeader(const std::u16string& title, const std::u16string& day) {
  title_->setText(Plain(title));
  day_->setText(Q(day));
}

void DictionaryDataWidget::SetRows(const std::vector<dict::ReportRow>& rows) {
  rows_->SetRows(rows);
  table_->resizeColumnsToContents();
  // A long description or path should not push the other columns out of sight.
  const int widest = PixelsFromTwips(3600);
  for (int c = 0; c < dict::kReportColumnCount; ++c) {
    if (table_->columnWidth(c) > widest) table_->setColumnWidth(c, widest);
  }
}

void DictionaryDataWidget::SetTotals(const ui::DataTotalsText& totals) {
  for (int i = 0; i < 4; ++i)
    values_[i]->setText(Q(totals.glossary[i]));
  for (int i = 0; i < 3; ++i)
    values_[4 + i]->setText(Q(totals.selection[i]));
}

void DictionaryDataWidget::SetProblemText(const std::u16string& text) {
  problem_->setText(Plain(text));
  // An empty text hides the label, so it takes no room below the table.
  problem_->setVisible(!text.empty());
}

bool DictionaryDataWidget::event(QEvent* event) {
  // Both a show and an activation report Activated, so the logic hears of the first show as well
  // as of every later return to the window.
  if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && logic_)
    logic_->Activated();
  return QWidget::event(event);
}

bool DictionaryDataWidget::eventFilter(QObject* watched, QEvent* event) {
  if (logic_ && event->type() == QEvent::KeyPress &&
      logic_->HandleKey(ToKeyPress(*static_cast<QKeyEvent*>(event)))) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DictionaryDataWidget::closeEvent(QCloseEvent* event) {
  // The close is refused here; the logic's Closed decides what becomes of the window.
  event->ignore();
  if (logic_) logic_->Closed();
}

}  // namespace quodlet::qt
