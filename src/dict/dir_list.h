// dir.lst: one directory per line, "Path TAB Name" or "Path TAB LinkPath TAB Name", in
// Shift-JIS that may hold runs of JIS X 0208 codes between escape sequences.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quodlet::dict {

struct DirLine {
  std::u16string text;
  uint64_t end_offset = 0;  // byte offset just after the line in the file
};

// Decodes the bytes line by line: a Shift-JIS pair is one character, a lead byte before a byte
// that cannot trail it gives two single-byte characters, ESC "$" "B" starts JIS X 0208 codes
// up to the next ESC (whose three bytes are skipped), any other ESC is dropped. Runs of CR and
// LF end a line, so empty lines do not count.
std::vector<DirLine> DecodeDirLst(std::string_view bytes);

}  // namespace quodlet::dict
