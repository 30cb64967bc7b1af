/*
 * Drives the dictionary data window: Load places it from its saved rectangle, Activated builds a
 * DictionaryReport from the glossary once per window object and sends header, totals, rows and
 * problem text to the view, and SelectionChanged sums the chosen rows into the selection labels.
 * totals_ keeps both groups of labels, so each SetTotals call sends the unchanged glossary totals
 * along with the new selection.
 */
#include "ui/dictionary_data_window.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "ui/shared_keys.h"
#include "ui/tool_window.h"

namespace quodlet::ui {
namespace {

std::u16string Thousands(uint64_t n) {
  return core::FormatThousands(static_cast<double>(n));
}

}  // namespace

std::array<std::u16string, 3> SelectionTotalsText(const dict::SelectionTotals& sum) {
  return {Thousands(sum.DicFileCount), Thousands(sum.EntryCount), Thousands(sum.DicBytesTotal)};
}

DictionaryDataWindow::DictionaryDataWindow(Application& app, DictionaryDataView& view,
                                           WindowSystem& windows, MainWindow& main)
    : app_(app), view_(view), windows_(windows), main_(main) {}

DictionaryDataWindow::~DictionaryDataWindow() = default;

void DictionaryDataWindow::Load() {
  // The window can be resized, so it keeps its size too, not only its position.
  PlaceFromRecord(app_, windows_, WindowId::Jdata, PlacedBy::kWholeRect);
}

void DictionaryDataWindow::Activated() {
  // report_ doubles as the filled flag, so later activations keep the first report and its counted
  // headwords.
  if (report_) return;
  report_ = std::make_unique<dict::DictionaryReport>(app_.glossary);
  const dict::ReportTotals& t = report_->totals();
  totals_.glossary = {Thousands(t.GroupCount), Thousands(t.DicFileCount), Thousands(t.EntryCount),
                      Thousands(t.DicBytesTotal)};
  // Before any selection, the selection labels show the totals of an empty SelectionTotals.
  totals_.selection = SelectionTotalsText({});
  view_.SetHeader(report_->TitleText(), report_->DayText());
  view_.SetTotals(totals_);
  // The glossary totals are already on screen before the headword count, which runs under the busy
  // pointer.
  app_.platform.SetBusyPointer(true);
  report_->CountUncountedHeadwords();
  app_.platform.SetBusyPointer(false);
  view_.SetRows(report_->rows());
  view_.SetProblemText(report_->problems().empty()
                           ? std::u16string()
                           : core::UnreadableFilesText(report_->problems()));
}

void DictionaryDataWindow::SelectionChanged(const std::vector<int>& rows) {
  // A selection that arrives before the first activation is ignored, because there is no report to
  // sum yet.
  if (!report_) return;
  totals_.selection = SelectionTotalsText(report_->Sum(rows));
  view_.SetTotals(totals_);
}

bool DictionaryDataWindow::HandleKey(const KeyPress& key) {
  // Escape closes the window the same way the user's close does, keeping the whole rectangle;
  // every other key goes to the shared keys.
  if (key.Is(Key::kEscape)) {
    Closed();
    return true;
  }
  return SharedKeys(app_, main_, windows_).Handle(WindowId::Jdata, key);
}

void DictionaryDataWindow::Closed() {
  CloseToolWindow(app_, windows_, main_, WindowId::Jdata, PlacedBy::kWholeRect);
}

}  // namespace quodlet::ui
