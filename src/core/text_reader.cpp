#include "core/text_reader.h"

#include "core/sjis.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quodlet::core {
namespace {

constexpr size_t kChunk = 256 * 1024;

// The offset of the first CR or LF in [from, size), or size; sixteen bytes at a time where the
// processor compares them at once, else eight.
size_t FindLineEnd(const char* p, size_t from, size_t size) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (i + 16 <= size) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (hits != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
    i += 16;
  }
#else
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  auto has_zero_byte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  while (i + 8 <= size) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (has_zero_byte(w ^ (kOnes * '\r')) | has_zero_byte(w ^ (kOnes * '\n'))) break;
    i += 8;
  }
#endif
  while (i < size && p[i] != '\r' && p[i] != '\n')
    ++i;
  return i;
}

}  // namespace

TextReader::TextReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

TextReader TextReader::OpenFile(const std::string& native_path) {
  return TextReader(FileByteSource::Open(native_path));
}

bool TextReader::Fill() {
  if (eof_ || !source_) return false;
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  size_t old = buffer_.size();
  // A small source gets a small buffer (one more byte to see its end at once).
  const uint64_t left = source_->BytesLeft();
  const size_t chunk = left < kChunk ? static_cast<size_t>(left) + 1 : kChunk;
  buffer_.resize(old + chunk);
  long n = source_->Read(buffer_.data() + old, chunk);
  if (n <= 0) {
    buffer_.resize(old);
    eof_ = true;
    if (n < 0) failed_ = true;
    return false;
  }
  buffer_.resize(old + static_cast<size_t>(n));
  return true;
}

bool TextReader::EnsureAvailable(size_t count) {
  while (buffer_.size() - start_ < count) {
    if (!Fill()) return false;
  }
  return true;
}

bool TextReader::ReadRawLine(std::string_view& line) {
  line = {};
  if (!EnsureAvailable(1)) {
    return false;
  }
  // Find the end of the line, reading more as needed.
  size_t scan = start_;
  size_t end = std::string::npos;
  for (;;) {
    const char* base = buffer_.data();
    const size_t size = buffer_.size();
    scan = FindLineEnd(base, scan, size);
    if (scan < size) {
      end = scan;
      break;
    }
    scan = buffer_.size();
    size_t offset_start = start_;
    if (!Fill()) break;
    // Fill may have moved the data to the front of the buffer.
    scan -= offset_start - start_;
  }
  if (end == std::string::npos) {  // the file ends without a line end
    line = std::string_view(buffer_.data() + start_, buffer_.size() - start_);
    consumed_ += buffer_.size() - start_;
    start_ = buffer_.size();
    return true;
  }
  // Offsets from start_, since reading ahead may move the buffer's contents.
  size_t rel_end = end - start_;
  size_t rel_next = rel_end + 1;
  auto byte_at = [&](size_t rel, char c) {
    return EnsureAvailable(rel + 1) && buffer_[start_ + rel] == c;
  };
  if (buffer_[end] == '\r') {
    if (byte_at(rel_next, '\n')) ++rel_next;  // CR LF is one line end
  } else if (byte_at(rel_next, '\r')) {
    // A lone LF splits a physical line; when only the physical line's own end follows it,
    // the empty remainder is no line of its own.
    ++rel_next;
    if (byte_at(rel_next, '\n')) ++rel_next;
  }
  line = std::string_view(buffer_.data() + start_, rel_end);
  consumed_ += rel_next;
  start_ += rel_next;
  return true;
}

bool NextRawLine(std::string_view text, size_t& pos, std::string_view& line) {
  const size_t n = text.size();
  if (pos >= n) {
    line = {};
    return false;
  }
  const size_t end = FindLineEnd(text.data(), pos, n);
  line = text.substr(pos, end - pos);
  size_t next = end + 1;
  if (end == n) {
    next = n;
  } else if (text[end] == '\r') {
    if (next < n && text[next] == '\n') ++next;  // CR LF is one line end
  } else if (next < n && text[next] == '\r') {
    // A lone LF before the physical line's own end: the empty remainder is no line.
    ++next;
    if (next < n && text[next] == '\n') ++next;
  }
  pos = next;
  return true;
}

bool TextReader::ReadTextLine(std::u16string& line) {
  line.clear();
  std::string_view raw;
  if (!ReadRawLine(raw)) return false;
  SjisDecodeAppend(raw, line);
  return true;
}

bool TextReader::AtEndOfText() {
  return !EnsureAvailable(1);
}

bool TextReader::SeekTo(uint64_t position) {
  if (!source_ || position < 1 || !source_->Seek(position - 1)) return false;
  buffer_.clear();
  start_ = 0;
  consumed_ = position - 1;
  eof_ = false;
  return true;
}

}  // namespace quodlet::core
