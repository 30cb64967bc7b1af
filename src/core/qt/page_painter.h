// Puts a printed page (core::PrintJob) on paper or into a PDF: one line under the other from
// the top of the printable area, lines wider than the paper wrapped, and a new page whenever
// the next line no longer fits. Needs only Qt's GUI module, so the command-line program can
// write PDF files without widgets.
#pragma once

#include "core/platform.h"

#include <QPageSize>

class QPagedPaintDevice;

namespace quodlet::qt {

// The paper of a paper size code (8 A3, 9 A4, 10 A4 small, 11 A5, 12 B4, 13 B5); A4 for any
// other code.
QPageSize PageSizeOf(int paper_code);
// The paper size and margins a print job starts from.
void SetUpPage(QPagedPaintDevice& device, int paper_code);
// Paints the job's lines onto the device; false when the device could not be painted on.
bool PaintPrintJob(const core::PrintJob& job, QPagedPaintDevice& device);

}  // namespace quodlet::qt
