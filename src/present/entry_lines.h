#pragma once

#include <string>
#include <vector>

namespace quodlet::present {

// The entry's lines as the DIC file holds them, from `body_pos` up to the next headword line,
// empty line or directory line (which belongs to the next entry), or the end of the file.
std::vector<std::u16string> ReadEntryLines(const std::u16string& dic_path, uint32_t body_pos);

}  // namespace quodlet::present
