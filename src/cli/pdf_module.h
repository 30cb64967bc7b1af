// Finds and loads quodlet-cli's PDF module, which brings Qt's GUI module with it.
#pragma once

#include "cli/qt/pdf_output.h"

namespace quodlet::cli {

// The module's entry, from beside this program or from ../lib/quodlet; null when it is missing
// or cannot be loaded (a note says why on standard error).
RenderPdfEntry LoadPdfModule();

}  // namespace quodlet::cli
