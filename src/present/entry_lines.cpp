/*
 * Reads an entry's raw lines from its DIC file, starting at a byte position and stopping at an
 * empty, "#" or "/" line. An unreadable file or a failed seek gives an empty list.
 */
#include "present/entry_lines.h"

#include "core/file_system.h"
#include "core/text_reader.h"

namespace quodlet::present {

std::vector<std::u16string> ReadEntryLines(const std::u16string& dic_path, uint32_t body_pos) {
  std::vector<std::u16string> lines;
  core::TextReader reader = core::TextReader::OpenFile(core::ToNativePath(dic_path));
  if (!reader.ok() || !reader.SeekTo(body_pos)) return lines;
  std::u16string line;
  while (reader.ReadTextLine(line)) {
    if (line.empty() || line[0] == u'#' || line[0] == u'/') break;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quodlet::present
