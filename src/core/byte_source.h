// Where a reader takes its bytes from: a file, or memory in tests. Tests also inject sources
// that fail or end early, as a damaged disk or a file cut short would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quodlet::core {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; 0 at the end, -1 on a read error.
  virtual long Read(char* buffer, size_t size) = 0;
  // Moves to a 0-based byte offset; false when that is not possible.
  virtual bool Seek(uint64_t offset) = 0;
  // How many bytes are left, when the source knows; readers size their buffers by it.
  virtual uint64_t BytesLeft() const { return UINT64_MAX; }
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view bytes() const { return bytes_; }
  uint64_t BytesLeft() const override { return bytes_.size() - pos_; }
  long Read(char* buffer, size_t size) override;
  bool Seek(uint64_t offset) override;

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

class FileByteSource : public ByteSource {
 public:
  ~FileByteSource() override;
  // Opens a native path for reading; null when it cannot be opened.
  static std::unique_ptr<FileByteSource> Open(const std::string& native_path);
  long Read(char* buffer, size_t size) override;
  bool Seek(uint64_t offset) override;

 private:
  explicit FileByteSource(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace quodlet::core
