// The text of an entry for the clipboard: a quoted layout composed from the parts that the
// clip options choose, either formatted from the display state or as the DIC file's own lines.
#pragma once

#include "dict/tables.h"
#include "present/display_state.h"
#include "settings/settings.h"

#include <string>

namespace quodlet::present {

// Every line of `text` begins with `ref` and `indent`; empty lines with `ref` alone. The
// text's own line ends are kept. An empty text gives nothing.
std::u16string ClipQuote(std::u16string_view text, std::u16string_view ref,
                         std::u16string_view indent);

// The clipboard text of the entry shown, as "説明をコピー(&L)" puts it on the clipboard.
std::u16string BuildClipText(const DisplayState& display, const dict::Glossary& g,
                             const settings::ClipOptions& options, bool name_eng);

}  // namespace quodlet::present
