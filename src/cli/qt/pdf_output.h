// The printed page of an entry as a PDF document, for quodlet-cli. Drawn by the same painter as
// the desktop program's printing; needs Qt's GUI module only, never its widgets. It is built as
// a module of its own that quodlet-cli loads when it prints, so the other commands start
// without loading Qt.
#pragma once

#include "core/platform.h"

#include <optional>
#include <string>

namespace quodlet::cli {

// The PDF file's bytes; nothing when the pages could not be drawn.
std::optional<std::string> RenderPdf(const core::PrintJob& job);

}  // namespace quodlet::cli

// The module's entry, looked up by this name: RenderPdf into `out`; false when it fails.
extern "C" bool quodlet_cli_render_pdf(const quodlet::core::PrintJob* job, std::string* out);
inline constexpr char kRenderPdfSymbol[] = "quodlet_cli_render_pdf";
using RenderPdfEntry = bool (*)(const quodlet::core::PrintJob*, std::string*);
