/*
 * Puts a PrintJob on a Qt paged device. PageSizeOf and SetUpPage give the device its paper and 15
 * mm margins, and PaintPrintJob draws the lines top-down, starting a new page when the next row
 * would pass the bottom. PaintPrintJob measures the page from the device's current layout, so the
 * layout must be set before it runs.
 */
#include "core/qt/page_painter.h"

#include "core/qt/qt_text.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace quodlet::qt {

QPageSize PageSizeOf(int paper_code) {
  switch (paper_code) {
    case 8:
      return QPageSize(QPageSize::A3);
    case 11:
      return QPageSize(QPageSize::A5);
    case 12:  // the size the paper list names, a millimetre longer than ISO B4
      return QPageSize(QSizeF(250, 354), QPageSize::Millimeter, QStringLiteral("B4"),
                       QPageSize::ExactMatch);
    case 13:  // 182 x 257 mm: the Japanese B5, not ISO's 176 x 250 mm
      return QPageSize(QPageSize::JisB5);
    // Codes 9 and 10, and any unknown code, print on A4.
    default:
      return QPageSize(QPageSize::A4);  // "A4 small" prints on A4 paper
  }
}

void SetUpPage(QPagedPaintDevice& device, int paper_code) {
  device.setPageLayout(QPageLayout(PageSizeOf(paper_code), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool PaintPrintJob(const core::PrintJob& job, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The painter's origin is the top left of the printable area.
  const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const qreal width = page.width();
  const qreal height = page.height();
  qreal y = 0;
  // A new page starts only when this one already holds something, so a row taller than a page is
  // drawn alone on a page rather than moved on forever.
  auto make_room = [&](qreal needed) {
    if (y > 0 && y + needed > height) {
      device.newPage();
      y = 0;
    }
  };
  for (const core::PrintLine& line : job.Lines) {
    QFont font = ToQFont(line.Font);
    QFontMetricsF metrics(font, &device);
    if (line.Rule) {
      const qreal letters = metrics.xHeight();
      make_room(letters);
      // The bar is centred in the letter height and a sixth of it thick, at least one pixel:
      // x-height 30 gives a 5-pixel bar at y+15.
      painter.fillRect(QRectF(0, y + letters / 2, width, std::max<qreal>(1.0, letters / 6)),
                       Qt::black);
      y += letters;
      continue;
    }
    if (line.Text.empty()) {
      make_room(metrics.lineSpacing());
      y += metrics.lineSpacing();
      continue;
    }
    painter.setFont(font);
    QTextLayout layout(Q(line.Text), font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QTextLine> rows;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(width);
      rows.push_back(row);
    }
    layout.endLayout();
    // Room is checked per row, so a wrapped line may carry on to the next page.
    for (const QTextLine& row : rows) {
      make_room(row.height());
      row.draw(&painter, QPointF(0, y));
      y += row.height();
    }
  }
  return painter.end();
}

}  // namespace quodlet::qt
