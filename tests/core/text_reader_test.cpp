/*
 * Pins down how the text reader splits bytes into lines. CR LF, CR and LF each end a line, and an
 * LF directly followed by CR LF counts as one end. The last line needs no line end and an empty
 * file gives no lines. The reader decodes Shift-JIS, reports positions it can seek back to, keeps
 * the lines read before a source failure and flags the failure. NextRawLine splits text already in
 * memory and must give exactly the raw lines the reader gives.
 */
#include "core/text_reader.h"

#include "core/sjis.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace quodlet::core {
namespace {

using testing::U;

// Wraps the bytes in a memory source owned by the reader.
TextReader FromBytes(std::string bytes) {
  return TextReader(std::make_unique<MemoryByteSource>(std::move(bytes)));
}

// Stops at the end of text or at the first read that fails, so a failing source cannot loop
// forever.
std::vector<std::u16string> AllLines(TextReader& reader) {
  std::vector<std::u16string> lines;
  std::u16string line;
  while (!reader.AtEndOfText()) {
    if (!reader.ReadTextLine(line)) break;
    lines.push_back(line);
  }
  return lines;
}

TEST(TextReader, LineEndsReadAlike) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::u16string> lines;
  };
  // A final line end adds no empty line, but a text of only a line end gives one empty line.
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {u"a", u"b"}},
      {"CR", "a\rb\r", {u"a", u"b"}},
      {"LF", "a\nb\n", {u"a", u"b"}},
      {"no final line end", "a\r\nb", {u"a", u"b"}},
      {"empty lines kept", "a\n\nb\r\n\r\nc", {u"a", u"", u"b", u"", u"c"}},
      {"LF then the physical line's CR LF", "a\n\r\nb", {u"a", u"b"}},
      {"empty file", "", {}},
      {"only a line end", "\r\n", {u""}},
  };
  for (const Case& c : cases) {
    TextReader reader = FromBytes(c.bytes);
    EXPECT_EQ(AllLines(reader), c.lines) << c.name;
  }
}

TEST(TextReader, PositionIsTheByteAfterTheLineEndForEveryKindOfLineEnd) {
  for (std::string end : {"\r\n", "\r", "\n"}) {
    std::string bytes = "#x" + end + "  body" + end;
    TextReader reader = FromBytes(bytes);
    std::u16string line;
    ASSERT_TRUE(reader.ReadTextLine(line));
    // "#x" fills bytes 1 and 2 and the line end follows, so 3 plus its length is the 1-based
    // number of the byte after it; seeking there must read the next line.
    EXPECT_EQ(reader.Position(), 3 + end.size()) << end.size();
    ASSERT_TRUE(reader.SeekTo(reader.Position()));
    ASSERT_TRUE(reader.ReadTextLine(line));
    EXPECT_EQ(line, u"  body");
  }
}

TEST(TextReader, DecodesShiftJis) {
  TextReader reader = FromBytes(SjisEncode(U("見出し\r\n本文")));
  EXPECT_EQ(AllLines(reader), (std::vector<std::u16string>{U("見出し"), U("本文")}));
}

// A 3,000,000-byte line comes back whole, and the line after it and the end of text still follow.
TEST(TextReader, LongLinesAcrossBufferBoundaries) {
  std::string big(3 * 1000 * 1000, 'x');
  TextReader reader = FromBytes(big + "\r\n" + "tail");
  std::u16string line;
  ASSERT_TRUE(reader.ReadTextLine(line));
  EXPECT_EQ(line.size(), big.size());
  ASSERT_TRUE(reader.ReadTextLine(line));
  EXPECT_EQ(line, u"tail");
  EXPECT_TRUE(reader.AtEndOfText());
}

// A source that fails after handing out some bytes, as a damaged disk would.
class FailingSource : public ByteSource {
 public:
  // The first Read hands out at most size bytes of the given text; every later Read returns -1 and
  // every Seek fails.
  explicit FailingSource(std::string first) : first_(std::move(first)) {}
  long Read(char* buffer, size_t size) override {
    if (done_) return -1;
    done_ = true;
    size_t n = std::min(size, first_.size());
    std::copy_n(first_.data(), n, buffer);
    return static_cast<long>(n);
  }
  bool Seek(uint64_t) override { return false; }

 private:
  std::string first_;
  bool done_ = false;
};

// Both lines read before the failure are kept, the last one without a line end, and failed()
// reports the error.
TEST(TextReader, ReadErrorEndsTheFileAndIsReported) {
  TextReader reader(std::make_unique<FailingSource>("a\r\nb"));
  EXPECT_EQ(AllLines(reader), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_TRUE(reader.failed());
}

TEST(TextReader, MissingFileIsNotOk) {
  EXPECT_FALSE(TextReader::OpenFile("/nonexistent/quodlet/file").ok());
}

}  // namespace
}  // namespace quodlet::core

namespace quodlet::core {
namespace {

// Text already in memory is cut into the lines a reader gives, whatever its line ends.
TEST(NextRawLine, GivesTheLinesOfTheReader) {
  // Mixed and doubled line ends, empty texts, and a line longer than 32 bytes.
  const std::string texts[] = {
      "a\r\nb", "a\rb",  "a\nb",     "a\n\rb",     "a\n\r\nb",
      "a\n\n",  "\r\r",  "",         "abc",        "a\r\n",
      "\n",     "a\n\r", "\r\n\r\n", "x\n\r\n\ry", std::string(40, 'z') + "\n"};
  for (const std::string& text : texts) {
    std::vector<std::string> want, got;
    TextReader reader(std::make_unique<MemoryByteSource>(text));
    std::string_view line;
    while (reader.ReadRawLine(line))
      want.emplace_back(line);
    // NextRawLine starts at 0 and advances pos past each line end it consumes.
    size_t pos = 0;
    while (NextRawLine(text, pos, line))
      got.emplace_back(line);
    EXPECT_EQ(got, want) << ::testing::PrintToString(text);
  }
}

// The line end is found wherever it falls in the blocks of bytes searched at once, also among
// Shift-JIS bytes (high bit set, trail bytes that look like ASCII).
TEST(NextRawLine, FindsTheLineEndAtEveryOffset) {
  // Lengths 0 to 69 place the line end at every offset. The first line repeats 0x83, 0x5C, 'a', so
  // a trail byte equal to backslash follows a lead byte; the second line is length % 19 high
  // bytes, possibly none.
  for (size_t length = 0; length < 70; ++length) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
      std::string first;
      for (size_t k = 0; k < length; ++k)
        first.push_back(k % 3 == 0 ? '\x83' : (k % 3 == 1 ? '\x5c' : 'a'));
      const std::string second(length % 19, '\xe0');
      const std::string text = first + end + second;
      std::vector<std::string> got;
      size_t pos = 0;
      std::string_view line;
      while (NextRawLine(text, pos, line))
        got.emplace_back(line);
      std::vector<std::string> want = {first};
      // A final line end followed by nothing yields no extra empty line.
      if (!second.empty()) want.push_back(second);
      EXPECT_EQ(got, want) << length << " " << ::testing::PrintToString(std::string(end));
    }
  }
}

}  // namespace
}  // namespace quodlet::core
