// Line-by-line reading of Shift-JIS text files whatever their line ends.
//
// A physical line ends at CR, at CR LF or at the end of the file; a lone LF inside it splits it
// further, the text after the LF being kept pending for the next call. So "a\r\nb", "a\rb" and
// "a\nb" all read as the lines "a" and "b". The pending text belongs to this reader, so two
// files can be read side by side.
#pragma once

#include "core/byte_source.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quodlet::core {

class TextReader {
 public:
  explicit TextReader(std::unique_ptr<ByteSource> source);
  // Opens a native path; `ok()` is false when the file cannot be opened.
  static TextReader OpenFile(const std::string& native_path);

  bool ok() const { return source_ != nullptr; }
  // True when a read failed; the reader then behaves as if the file ended there.
  bool failed() const { return failed_; }

  // The next logical line, decoded; false (line emptied) when nothing is left.
  bool ReadTextLine(std::u16string& line);
  // The next logical line as raw bytes, valid until the next call.
  bool ReadRawLine(std::string_view& line);
  // True when the file is at its end and nothing is pending.
  bool AtEndOfText();

  // 1-based byte position of the next byte to be read: the first byte of the next line.
  uint64_t Position() const { return consumed_ + 1; }
  // Continues reading at a 1-based byte position; pending text is dropped.
  bool SeekTo(uint64_t position);

 private:
  bool Fill();  // appends more bytes to the buffer; false at the end or on error
  bool EnsureAvailable(size_t count);

  std::unique_ptr<ByteSource> source_;
  std::string buffer_;
  size_t start_ = 0;       // first unread byte in buffer_
  uint64_t consumed_ = 0;  // bytes of the file before buffer_[start_]
  bool eof_ = false;
  bool failed_ = false;
};

// The next line of text held in memory, as TextReader::ReadRawLine gives it, starting at `pos`
// and moving it past the line's end; false when nothing is left.
bool NextRawLine(std::string_view text, size_t& pos, std::string_view& line);

}  // namespace quodlet::core
