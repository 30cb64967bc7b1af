// DIC files: a header closed by a rule of at least twenty dashes, then "#" headword lines,
// "/" directory lines and indented body lines.
#pragma once

#include "core/text_reader.h"

#include <string>
#include <string_view>

namespace quodlet::dict {

// True for a line whose first and twentieth characters are both "-".
bool IsHeaderRule(std::u16string_view line);

// Skips the header: every line up to and including the dash rule, and with `to_body` also up
// to and including the next line beginning with "-". A file without the rule is read from its
// first line; a rule with no closing "-" line is read from after the rule.
void SkipDicHeader(core::TextReader& reader, bool to_body);

}  // namespace quodlet::dict
