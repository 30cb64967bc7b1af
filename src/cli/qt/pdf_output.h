// The printed page of an entry as a PDF document, for quodlet-cli. Drawn by the same painter as
// the desktop program's printing; needs Qt's GUI module only, never its widgets.
#pragma once

#include "core/platform.h"

#include <optional>
#include <string>

namespace quodlet::cli {

// The PDF file's bytes; nothing when the pages could not be drawn.
std::optional<std::string> RenderPdf(const core::PrintJob& job);

}  // namespace quodlet::cli
