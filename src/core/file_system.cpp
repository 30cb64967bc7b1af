/*
 * Wraps the POSIX file calls behind UTF-16 paths: paths passed in become native UTF-8 paths, with
 * backslashes turned into slashes, before the system sees them. Besides existence, size and stamp
 * queries, it finds files by name regardless of ASCII case, caching one listing per folder in a
 * FileFinder. It also locates programs on PATH and reads files whole or in part. A file is
 * replaced by writing a uniquely named temporary beside it and renaming that over the target, and
 * RemoveStaleTemporaryFiles clears the temporaries left by processes that no longer run.
 */
#include "core/file_system.h"

#include "core/utf.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quodlet::core {
namespace {

bool Stat(std::u16string_view path, struct stat& st) {
  return !path.empty() && ::stat(ToNativePath(path).c_str(), &st) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked; the loop resumes after the part written and retries
    // an interrupted call.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Lower-cases ASCII only: file names compare this way on the systems glossaries come from.
std::string AsciiLower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

bool IsPathSeparator(char16_t c) {
  return c == u'\\' || c == u'/';
}

std::string ToNativePath(std::u16string_view path) {
  std::u16string p(path);
  for (char16_t& c : p) {
    if (c == u'\\') c = u'/';
  }
  return Utf16ToUtf8(p);
}

std::u16string FromNativePath(std::string_view native) {
  return Utf8ToUtf16(native);
}

std::u16string CurrentDirectory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return u".";
  std::u16string dir = FromNativePath(buf);
  if (dir.size() > 1 && IsPathSeparator(dir.back())) dir.pop_back();
  return dir;
}

std::u16string ProgramDataFolder() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string exe(buf, static_cast<size_t>(n));
  // For /usr/bin/quodlet, bin is the last slash and prefix the one before it, so the result is
  // /usr/share/quodlet/.
  const size_t bin = exe.rfind('/');
  // A program at the root has no folder above its own, so no data folder is found.
  if (bin == std::string::npos || bin == 0) return {};
  const size_t prefix = exe.rfind('/', bin - 1);
  if (prefix == std::string::npos) return {};
  return FromNativePath(exe.substr(0, prefix + 1) + "share/quodlet/");
}

bool FileExists(std::u16string_view path) {
  struct stat st;
  return Stat(path, st) && S_ISREG(st.st_mode);
}

bool IsPlainFileName(std::u16string_view name) {
  // Refuses names that would stay in or leave the folder, as well as any with a separator or NUL.
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (IsPathSeparator(c) || c == 0) return false;
  }
  return true;
}

std::optional<std::u16string> PathInsideFolder(std::u16string_view relative) {
  std::u16string path;
  size_t from = 0;
  for (;;) {
    size_t end = from;
    while (end < relative.size() && !IsPathSeparator(relative[end]))
      ++end;
    const std::u16string_view name = relative.substr(from, end - from);
    // Each part between separators must be a plain name, so "a/../b", "/a", "a//b" and a trailing
    // separator all give nothing; the parts are rejoined with kPathSeparator.
    if (!IsPlainFileName(name)) return std::nullopt;
    if (!path.empty()) path += kPathSeparator;
    path += name;
    if (end == relative.size()) return path;
    from = end + 1;
  }
}

bool FolderExists(std::u16string_view path) {
  struct stat st;
  return Stat(path, st) && S_ISDIR(st.st_mode);
}

std::optional<std::u16string> FindFileInFolder(std::u16string_view folder,
                                               std::u16string_view name) {
  FileFinder finder;
  return finder.Find(folder, name);
}

std::optional<std::u16string> FileFinder::Find(std::u16string_view folder,
                                               std::u16string_view name) {
  // The exact name is tried first, so the listing is read only when the case differs or the file
  // is missing.
  if (!IsPlainFileName(name)) return std::nullopt;
  std::u16string exact = std::u16string(folder) + std::u16string(name);
  if (FileExists(exact)) return exact;
  // One listing per folder for the finder's lifetime: files added later to a folder already listed
  // are not seen, and listings_read_ counts the folders read.
  auto [it, added] = listings_.try_emplace(std::u16string(folder));
  if (added) {
    ++listings_read_;
    // An empty folder means the working folder; a folder that cannot be opened leaves an empty
    // listing that stays cached.
    DIR* dir = ::opendir(ToNativePath(folder.empty() ? u"./" : folder).c_str());
    if (dir) {
      while (dirent* e = ::readdir(dir))
        it->second.emplace(AsciiLower(e->d_name), e->d_name);  // the first of a case wins
      ::closedir(dir);
    }
  }
  // The name is matched in its native UTF-8 form, lower-cased only in ASCII.
  auto found = it->second.find(AsciiLower(ToNativePath(name)));
  if (found == it->second.end()) return std::nullopt;
  std::u16string candidate = std::u16string(folder) + FromNativePath(found->second);
  // The entry found may be a folder, or it may have gone since the listing was read.
  if (!FileExists(candidate)) return std::nullopt;
  return candidate;
}

bool FolderHasFileWithExtension(std::u16string_view folder, std::u16string_view extension) {
  DIR* dir = ::opendir(ToNativePath(folder).c_str());
  if (!dir) return false;
  std::string ext = AsciiLower(ToNativePath(extension));
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    std::string name = AsciiLower(e->d_name);
    // The name must be longer than the extension, which is matched at its end, so a name equal to
    // the extension does not count.
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::optional<uint64_t> FileSize(std::u16string_view path) {
  struct stat st;
  if (!Stat(path, st)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<FileStamp> StampOf(std::u16string_view path) {
  struct stat st;
  if (!Stat(path, st)) return std::nullopt;
  return FileStamp{FromUnixTime(st.st_mtime), static_cast<uint64_t>(st.st_size)};
}

bool FileIsReadOnly(std::u16string_view path) {
  struct stat st;
  return Stat(path, st) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool RemoveFile(std::u16string_view path) {
  return ::unlink(ToNativePath(path).c_str()) == 0;
}

std::optional<std::u16string> CanonicalPath(std::u16string_view path) {
  if (path.empty()) return std::nullopt;
  // Follows every link and resolves "." and ".."; fails for a path that does not exist.
  char* resolved = ::realpath(ToNativePath(path).c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::u16string out = FromNativePath(resolved);
  std::free(resolved);
  return out;
}

bool IsExecutableFile(std::u16string_view path) {
  return FileExists(path) && ::access(ToNativePath(path).c_str(), X_OK) == 0;
}

std::optional<std::u16string> FindProgram(std::u16string_view name,
                                          std::u16string_view working_folder) {
  if (name.empty()) return std::nullopt;
  bool has_folder = false;
  for (char16_t c : name)
    has_folder |= IsPathSeparator(c);
  if (has_folder) {
    std::u16string path(name);
    // A relative name with a folder is taken from the given working folder, not the process's own.
    if (!IsPathSeparator(path[0])) path = std::u16string(working_folder) + u"/" + path;
    // The round trip through the native form turns backslashes into slashes in the returned path.
    if (IsExecutableFile(path)) return FromNativePath(ToNativePath(path));
    return std::nullopt;
  }
  const char* env = std::getenv("PATH");
  std::string_view folders = env ? env : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;  // the current folder is never searched
    std::u16string candidate = FromNativePath(folder) + u"/" + std::u16string(name);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadFileStart(std::u16string_view path, size_t limit) {
  int fd = ::open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Sized to the limit and then cut to what was read, so a short file gives a shorter string.
  std::string data(limit, '\0');
  size_t got = 0;
  while (got < limit) {
    ssize_t n = ::read(fd, data.data() + got, limit - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  return data;
}

std::optional<std::string> ReadWholeFile(std::u16string_view path) {
  int fd = ::open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  struct stat st;
  // The file's size only reserves memory; reading goes on to the real end of the file.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

namespace {

// "name.tmp-PID-RANDOM": the process that writes it and sixteen random hex digits.
constexpr char kTempMark[] = ".tmp-";

std::string RandomHex() {
  std::random_device random;
  char buf[17];
  // Two 32-bit draws give the sixteen hex digits that RemoveStaleTemporaryFiles checks for.
  std::snprintf(buf, sizeof buf, "%08x%08x", random(), random());
  return buf;
}

// The file a path names once every symbolic link on the way is followed; the path itself when
// it does not exist yet.
std::string WriteTarget(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  // Only a path that is itself a link is resolved, so the rename replaces the file the link points
  // to and the link stays.
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      ::realpath(path.c_str(), resolved)) {
    return resolved;
  }
  return path;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(std::u16string_view path, std::string_view bytes) {
  const std::string target = WriteTarget(ToNativePath(path));
  struct stat old;
  // When the old file exists, its mode and owners are carried over to its replacement.
  const bool existed = ::stat(target.c_str(), &old) == 0;
  std::string temp;
  int fd = -1;
  // A name someone else made (or a link planted there) is never opened; another is drawn.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = target + kTempMark + std::to_string(::getpid()) + "-" + RandomHex();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Any failure other than a name already taken ends the attempt at once.
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  if (existed) {
    // Copies the permission bits, set-id and sticky bits included, replacing what the umask left
    // at creation.
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // Only the owner itself or root can keep another owner; a user's own file keeps its owner.
    if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
      // A refused change of owner is tolerated, so an unprivileged user can still write a file
      // that another user owns.
      ok = ::fchown(fd, old.st_uid, old.st_gid) == 0 || errno == EPERM;
    }
  }
  // The data reaches the disk before the rename, so a crash leaves either the old file or the
  // whole new one.
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  // On any failure the temporary is removed and the target is left untouched.
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts once the folder is on disk.
  int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

int RemoveStaleTemporaryFiles(std::u16string_view folder) {
  const std::string native = ToNativePath(folder.empty() ? u"./" : folder);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return 0;
  int removed = 0;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // The last mark counts, so a name holding ".tmp-" twice is judged by its final part.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos) continue;
    const std::string rest = name.substr(mark + std::strlen(kTempMark));
    const size_t dash = rest.find('-');
    // Needs at least one character before the dash and exactly sixteen after it; the sixteen are
    // not checked to be hex.
    if (dash == std::string::npos || dash == 0 || rest.size() - dash - 1 != 16) continue;
    long pid = 0;
    bool digits = true;
    for (size_t i = 0; i < dash && digits; ++i) {
      digits = rest[i] >= '0' && rest[i] <= '9';
      pid = pid * 10 + (rest[i] - '0');
      // Stops the count before it outgrows a process id.
      if (pid > 0x7FFFFFFF) digits = false;
    }
    if (!digits || pid <= 0) continue;
    // A process that runs (or that we may not signal) is left alone.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    stale.push_back(name);
  }
  ::closedir(dir);
  const std::string prefix = native.empty() || native.back() == '/' ? native : native + "/";
  for (const std::string& name : stale) {
    struct stat st;
    const std::string full = prefix + name;
    // Only regular files are removed; a link or folder with a matching name stays.
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace quodlet::core
