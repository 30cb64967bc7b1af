// Writing a file through a temporary one: nothing planted beside it redirects the write, the
// file keeps what it was (mode, a link to it), and temporary files of dead processes go.
#include "core/file_system.h"
#include "support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quodlet::core {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Names directly in the folder, sorted, so a whole listing can be compared exactly.
std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The number of a process that has ended.
pid_t DeadPid() {
  // The child exits at once and is reaped, so the returned number belongs to no running process of
  // this test.
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicWrite, ThePlacesAroundTheFileAreKept) {
  struct Case {
    const char* what;
    void (*prepare)(const TempDir&);
    void (*check)(const TempDir&);
  };
  const Case cases[] = {
      {"a private file stays private",
       [](const TempDir& d) {
         d.WriteBytes("quodlet.ini", "old");
         ::chmod((d.path() / "quodlet.ini").c_str(), 0600);
       },
       [](const TempDir& d) {
         struct stat st;
         ASSERT_EQ(::stat((d.path() / "quodlet.ini").c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 0777, 0600u);
       }},
      {"a link is written through to its file",
       [](const TempDir& d) {
         d.WriteBytes("real/settings.ini", "old");
         // quodlet.ini is a symbolic link to real/settings.ini; after the write it must still be a
         // link, and its target must hold the new bytes.
         fs::create_symlink(d.path() / "real/settings.ini", d.path() / "quodlet.ini");
       },
       [](const TempDir& d) {
         EXPECT_TRUE(fs::is_symlink(d.path() / "quodlet.ini"));
         EXPECT_EQ(d.ReadBytes("real/settings.ini"), "new");
       }},
      {"a link planted where a temporary file would go is not followed",
       [](const TempDir& d) {
         d.WriteBytes("victim", "precious");
         d.WriteBytes("quodlet.ini", "old");
         // Links to victim are planted under temporary names with this process's number and
         // without it; the write must not go through either one.
         const std::string pid = std::to_string(::getpid());
         for (const std::string& name :
              {"quodlet.ini.tmp-" + pid, std::string("quodlet.ini.tmp")}) {
           fs::create_symlink(d.path() / "victim", d.path() / name);
         }
       },
       [](const TempDir& d) { EXPECT_EQ(d.ReadBytes("victim"), "precious"); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.prepare(dir);
    // Every case writes "new" to quodlet.ini and expects to read it back before its own check
    // runs.
    ASSERT_TRUE(WriteFileAtomically(dir.file("quodlet.ini"), "new")) << c.what;
    EXPECT_EQ(dir.ReadBytes("quodlet.ini"), "new") << c.what;
    c.check(dir);
    // This process's temporary names hold ".tmp-<pid>-"; none may be left once the write returns.
    for (const std::string& name : Listing(dir))  // no temporary file of ours left
      EXPECT_EQ(name.find(".tmp-" + std::to_string(::getpid()) + "-"), std::string::npos) << name;
  }
}

TEST(AtomicWrite, TemporaryFilesOfEndedProcessesAreRemoved) {
  TempDir dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string mine = std::to_string(::getpid());
  // Files named after a written file, then ".tmp-", the number of an ended process and a random
  // part, are taken as left behind and removed.
  dir.WriteBytes("quodlet.ini.tmp-" + dead + "-0123456789abcdef", "half");
  dir.WriteBytes("net1.vxi.tmp-" + dead + "-fedcba9876543210", "half");
  // The same pattern with this process's number is kept, because the process is still running.
  dir.WriteBytes("quodlet.ini.tmp-" + mine + "-0123456789abcdef", "in use");
  dir.WriteBytes("notes.tmp-" + dead, "not ours");  // no random part: someone else's
  // Exactly the two files of the ended process are removed, and the count returned says so.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir.folder()), 2);
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"notes.tmp-" + dead, "quodlet.ini.tmp-" + mine +
                                                                             "-0123456789abcdef"}));
}

}  // namespace
}  // namespace quodlet::core
