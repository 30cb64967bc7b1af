/*
 * Implements the two byte sources: one serves an in-memory string from a moving position, and the
 * other reads a file descriptor that it owns and closes when destroyed.
 */
#include "core/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quodlet::core {

long MemoryByteSource::Read(char* buffer, size_t size) {
  // Clamped to what is left, so a read at the end copies nothing and returns 0.
  size_t n = std::min(size, bytes_.size() - pos_);
  std::memcpy(buffer, bytes_.data() + pos_, n);
  pos_ += n;
  return static_cast<long>(n);
}

bool MemoryByteSource::Seek(uint64_t offset) {
  if (offset > bytes_.size()) return false;
  pos_ = offset;
  return true;
}

FileByteSource::~FileByteSource() {
  ::close(fd_);
}

std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& native_path) {
  int fd = ::open(native_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::unique_ptr<FileByteSource>(new FileByteSource(fd));
}

long FileByteSource::Read(char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    // Interrupted reads are retried; any other error gives -1.
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

bool FileByteSource::Seek(uint64_t offset) {
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

}  // namespace quodlet::core
