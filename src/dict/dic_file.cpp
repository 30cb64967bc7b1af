/*
 * Skips a DIC file's header by reading lines up to the dash rule and, with to_body, on to the
 * first line beginning with "-". It seeks back to where it began, or to just after the rule, when
 * the line it looks for never comes.
 */
#include "dict/dic_file.h"

namespace quodlet::dict {

bool IsHeaderRule(std::u16string_view line) {
  return line.size() >= 20 && line[0] == u'-' && line[19] == u'-';
}

void SkipDicHeader(core::TextReader& reader, bool to_body) {
  const uint64_t start = reader.Position();
  std::u16string line;
  bool found_rule = false;
  while (reader.ReadTextLine(line)) {
    if (IsHeaderRule(line)) {
      found_rule = true;
      break;
    }
  }
  if (!found_rule) {
    reader.SeekTo(start);
    return;
  }
  if (!to_body) return;
  const uint64_t after_rule = reader.Position();
  while (reader.ReadTextLine(line)) {
    if (!line.empty() && line[0] == u'-') return;
  }
  reader.SeekTo(after_rule);
}

}  // namespace quodlet::dict
