// The opening rules of the URL/plug-in window as a table: association, tool and double-click
// for each UrlOpen and PluginOpen value, the plug-in folders and the group's subfolder, and each
// refusal (absolute name, "..", a symbolic link out, a link that is not a web or mail address,
// a viewer that does not exist, a program file without a Yes).
#include "ui/opening.h"

#include "core/file_system.h"
#include "core/messages.h"
#include "support/fake_platform.h"
#include "support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace quodlet::ui {
namespace {

namespace fs = std::filesystem;
using core::ProblemKind;
using testing::U;

// A working folder with two plug-in folders (and a missing one before them), a group
// subfolder, files that are documents, programs and links in and out, and a viewer program.
class OpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The canonical form of the temporary folder is used so that the "$W" paths expected below
    // compare equal to the paths DecideOpen builds.
    work_ = core::CanonicalPath(dir_.folder()).value();
    // Every file gets the same small content; "plugin/dir.txt/inner" makes dir.txt a folder rather
    // than a file, and plugin/net is the "net" group's subfolder.
    for (const char* name :
         {"plugin/doc.txt", "plugin/a.exe", "plugin/a.EXE", "plugin/a.pl", "plugin/run.sh",
          "plugin/net/sub.txt", "plugin/net/doc.txt", "plugin2/second.txt", "outside/secret.txt",
          "bin/viewer", "plugin/引用'\"名.txt", "plugin/dir.txt/inner"}) {
      fs::create_directories((dir_.path() / name).parent_path());
      dir_.WriteBytes(name, "x\n");
    }
    // Adding owner permissions gives run.sh and the viewer their execute bits, which the "execute
    // bit" case and the viewer cases rely on.
    for (const char* program : {"plugin/run.sh", "bin/viewer"}) {
      fs::permissions(dir_.path() / program, fs::perms::owner_all, fs::perm_options::add);
    }
    // away leads to a folder outside, link-out to a file outside, and link-in to doc.txt in the
    // same folder; only link-in may be opened.
    fs::create_directory_symlink(dir_.path() / "outside", dir_.path() / "plugin/away");
    fs::create_symlink("../outside/secret.txt", dir_.path() / "plugin/link-out");
    fs::create_symlink("doc.txt", dir_.path() / "plugin/link-in");
    // The first folder does not exist and must be skipped, the second is absolute, and the third
    // is relative with a backslash, so "second.txt" is found under work_/plugin2/.
    settings_.PluginFolders = {work_ + u"/nofolder/", work_ + u"/plugin/", u"plugin2\\"};
  }

  // "$W" in a text stands for the working folder.
  std::u16string Expand(const char* text) const {
    std::u16string out = U(text);
    // Each pass searches again from the start, so every "$W" is replaced, e.g. "$W/plugin/"
    // becomes the working folder followed by "/plugin/".
    for (size_t at = out.find(u"$W"); at != std::u16string::npos; at = out.find(u"$W"))
      out.replace(at, 2, work_);
    return out;
  }

  testing::TempDir dir_;
  std::u16string work_;
  // Shared by all cases; each case overwrites the fields it depends on before calling DecideOpen.
  settings::Settings settings_;
};

TEST_F(OpeningTest, RulesTable) {
  // One row gives the inputs to DecideOpen (key, text, how, PluginOpen, viewer, group) and the
  // whole OpenAction it must return.
  struct Case {
    const char* what;
    // Keys beginning with "U" are links and those with "P" are plug-ins; "RT" and "S001" stand for
    // nodes that open nothing.
    const char* key;
    const char* text;
    OpenWith how;
    int plugin_open;
    const char* viewer;  // UrlViewer and PluginViewer
    // The group names a subfolder of each plug-in folder that is searched too; "../outside" checks
    // that it cannot lead out.
    const char* group;
    OpenActionKind kind;
    const char* program;
    std::vector<const char*> arguments;
    // The folder the action runs in, with "$W" expanded; refused and empty actions expect an empty
    // folder.
    const char* folder;
    // Only the kind is given here; the loop fills in the target and, for a missing viewer, the
    // viewer's path.
    std::optional<ProblemKind> refusal;
    // Whether the user must answer Yes before the action is carried out.
    bool confirm;
  };
  using enum OpenActionKind;
  // Short names keep each row of the table readable.
  const OpenWith kAssoc = OpenWith::kAssociation;
  const OpenWith kTool = OpenWith::kTool;
  const auto kNotFound = ProblemKind::kPluginNotFound;
  const auto kBadLink = ProblemKind::kLinkRefused;
  const auto kNoViewer = ProblemKind::kViewerMissing;
  const Case cases[] = {
      // Links.
      {"https link",
       "U002",
       "https://example.org/a 説明",
       kAssoc,
       0,
       "",
       "net",
       kOpenUrl,
       "",
       {"https://example.org/a"},
       "$W",
       {},
       false},
      {"upper-case scheme",
       "U001",
       "HTTP://EXAMPLE.ORG/",
       kAssoc,
       0,
       "",
       "net",
       kOpenUrl,
       "",
       {"HTTP://EXAMPLE.ORG/"},
       "$W",
       {},
       false},
      {"ftp link",
       "U001",
       "ftp://example.org/pub",
       kAssoc,
       0,
       "",
       "net",
       kOpenUrl,
       "",
       {"ftp://example.org/pub"},
       "$W",
       {},
       false},
      {"mailto link",
       "U001",
       "mailto:a@example.org",
       kAssoc,
       0,
       "",
       "net",
       kOpenUrl,
       "",
       {"mailto:a@example.org"},
       "$W",
       {},
       false},
      {"javascript",
       "U001",
       "javascript:alert(1)",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      {"file address",
       "U001",
       "file:///etc/passwd",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      {"data address",
       "U001",
       "data:text/html,x",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      {"a command line",
       "U001",
       "rm -rf /",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      {"an option", "U001", "--help", kAssoc, 0, "", "net", kRefused, "", {}, "", kBadLink, false},
      {"scheme alone",
       "U001",
       "https:",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      {"tool without viewer",
       "U001",
       "https://example.org/",
       kTool,
       0,
       "",
       "net",
       kNone,
       "",
       {},
       "",
       {},
       false},
      {"tool with viewer",
       "U001",
       "https://example.org/ x",
       kTool,
       0,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"https://example.org/"},
       "$W",
       {},
       false},
      {"tool, viewer missing",
       "U001",
       "https://example.org/",
       kTool,
       0,
       "no-such-viewer-q",
       "net",
       kRefused,
       "",
       {},
       "",
       kNoViewer,
       false},
      {"tool, bad link",
       "U001",
       "javascript:x",
       kTool,
       0,
       "bin/viewer",
       "net",
       kRefused,
       "",
       {},
       "",
       kBadLink,
       false},
      // Plug-ins found in the folders.
      {"document",
       "P001",
       "doc.txt 説明",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/doc.txt"},
       "$W/plugin/",
       {},
       false},
      {"group subfolder",
       "P001",
       "sub.txt",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/net/sub.txt"},
       "$W/plugin/net/",
       {},
       false},
      {"the folder before the group",
       "P001",
       "doc.txt",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/doc.txt"},
       "$W/plugin/",
       {},
       false},
      {"second folder, relative",
       "P001",
       "second.txt",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin2/second.txt"},
       "$W/plugin2/",
       {},
       false},
      {"backslash in the name",
       "P001",
       "net\\sub.txt",
       kAssoc,
       0,
       "",
       "",
       kOpenFile,
       "",
       {"$W/plugin/net/sub.txt"},
       "$W/plugin/net/",
       {},
       false},
      {"quotes and kanji",
       "P001",
       "引用'\"名.txt",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/引用'\"名.txt"},
       "$W/plugin/",
       {},
       false},
      {"link inside",
       "P001",
       "link-in",
       kAssoc,
       0,
       "",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/link-in"},
       "$W/plugin/",
       {},
       false},
      // Program files: the viewer by PluginOpen and the extension as written, otherwise asked.
      {"a.exe, PluginOpen 0",
       "P001",
       "a.exe",
       kAssoc,
       0,
       "bin/viewer",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/a.exe"},
       "$W/plugin/",
       {},
       true},
      {"a.exe, PluginOpen 1",
       "P001",
       "a.exe",
       kAssoc,
       1,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"$W/plugin/a.exe"},
       "$W/plugin/",
       {},
       false},
      {"a.exe, PluginOpen 2",
       "P001",
       "a.exe",
       kAssoc,
       2,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"$W/plugin/a.exe"},
       "$W/plugin/",
       {},
       false},
      {"a.EXE, PluginOpen 2",
       "P001",
       "a.EXE",
       kAssoc,
       2,
       "bin/viewer",
       "net",
       kOpenFile,
       "",
       {"$W/plugin/a.EXE"},
       "$W/plugin/",
       {},
       true},
      {"a.pl, PluginOpen 2",
       "P001",
       "a.pl",
       kAssoc,
       2,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"$W/plugin/a.pl"},
       "$W/plugin/",
       {},
       false},
      {"a.exe, PluginOpen 2, no viewer",
       "P001",
       "a.exe",
       kAssoc,
       2,
       "",
       "net",
       kNone,
       "",
       {},
       "",
       {},
       false},
      {"a.exe, PluginOpen 2, viewer missing",
       "P001",
       "a.exe",
       kAssoc,
       2,
       "/no/such/viewer",
       "net",
       kRefused,
       "",
       {},
       "",
       kNoViewer,
       false},
      {"execute bit",
       "P001",
       "run.sh",
       kAssoc,
       0,
       "",
       "net",
       kRun,
       "$W/plugin/run.sh",
       {},
       "$W/plugin/",
       {},
       true},
      // With the tool.
      {"tool",
       "P001",
       "doc.txt",
       kTool,
       0,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"$W/plugin/doc.txt"},
       "$W",
       {},
       false},
      {"tool, program file",
       "P001",
       "run.sh",
       kTool,
       0,
       "bin/viewer",
       "net",
       kRun,
       "$W/bin/viewer",
       {"$W/plugin/run.sh"},
       "$W",
       {},
       false},
      {"tool without viewer", "P001", "doc.txt", kTool, 0, "", "net", kNone, "", {}, "", {}, false},
      {"tool, viewer missing",
       "P001",
       "doc.txt",
       kTool,
       0,
       "C:\\Program Files\\v.exe",
       "net",
       kRefused,
       "",
       {},
       "",
       kNoViewer,
       false},
      {"tool, not found",
       "P001",
       "none.txt",
       kTool,
       0,
       "bin/viewer",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      // Names that reach out of the plug-in folders are not found.
      {"absolute",
       "P001",
       "/etc/passwd",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"absolute, backslash",
       "P001",
       "\\etc\\passwd",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"drive letter",
       "P001",
       "C:\\Windows\\notepad.exe",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"dot-dot",
       "P001",
       "../outside/secret.txt",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"dot-dot inside",
       "P001",
       "net/../../outside/secret.txt",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"dot-dot, backslash",
       "P001",
       "..\\outside\\secret.txt",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"symbolic link out",
       "P001",
       "link-out",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"folder link out",
       "P001",
       "away/secret.txt",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"group folder out",
       "P001",
       "secret.txt",
       kAssoc,
       0,
       "",
       "../outside",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"control character",
       "P001",
       "doc.txt\x01",
       kAssoc,
       0,
       "",
       "net",
       kRefused,
       "",
       {},
       "",
       kNotFound,
       false},
      {"a folder", "P001", "dir.txt", kAssoc, 0, "", "net", kRefused, "", {}, "", kNotFound, false},
      {"missing", "P001", "none.txt", kAssoc, 0, "", "net", kRefused, "", {}, "", kNotFound, false},
      {"empty", "P001", "", kAssoc, 0, "", "net", kRefused, "", {}, "", kNotFound, false},
      // Other nodes open nothing.
      {"root", "RT", "doc.txt", kAssoc, 0, "bin/viewer", "net", kNone, "", {}, "", {}, false},
      {"heading",
       "S001",
       "https://example.org/",
       kTool,
       0,
       "bin/viewer",
       "net",
       kNone,
       "",
       {},
       "",
       {},
       false},
  };
  // Each case resets PluginOpen and both viewers, so no setting from an earlier case reaches a
  // later one.
  for (const Case& c : cases) {
    settings_.PluginOpen = c.plugin_open;
    // The same viewer serves for links and plug-ins, since each case uses only one of the two.
    settings_.UrlViewer = settings_.PluginViewer = U(c.viewer);
    // The group and working folder go in with the settings; a plug-in name is resolved against
    // this context.
    const OpenContext context{settings_, U(c.group), work_};
    OpenAction expected;
    expected.kind = c.kind;
    // An empty program or folder expands to an empty string, which is what kNone and kRefused
    // actions carry.
    expected.program = Expand(c.program);
    for (const char* a : c.arguments)
      expected.arguments.push_back(Expand(a));
    expected.folder = Expand(c.folder);
    if (c.refusal) {
      expected.refusal = core::Problem{*c.refusal, std::u16string(TargetOf(U(c.text)))};
      // A missing viewer is reported with the viewer path exactly as configured, e.g.
      // "no-such-viewer-q".
      if (*c.refusal == ProblemKind::kViewerMissing) expected.refusal->path = U(c.viewer);
    }
    expected.confirm = c.confirm;
    // The case's "what" is printed on failure, since many rows share a key and text.
    EXPECT_EQ(DecideOpen(U(c.key), U(c.text), c.how, context), expected) << c.what;
  }
}

TEST_F(OpeningTest, DoubleClickFollowsUrlOpenAndPluginOpen) {
  struct Case {
    const char* key;
    int url_open, plugin_open;
    std::optional<OpenWith> how;
  };
  // For "U" keys only UrlOpen counts: 0 opens by association, and any other value (even 7) uses
  // the tool. For "P" keys only PluginOpen counts: 0 and 2 open by association, 1 uses the tool,
  // and 3 gives nothing. Other keys, including the empty one, give nothing whatever the settings
  // are.
  const Case cases[] = {
      {"U001", 0, 0, OpenWith::kAssociation}, {"U001", 1, 0, OpenWith::kTool},
      {"U001", 7, 1, OpenWith::kTool},        {"P001", 1, 0, OpenWith::kAssociation},
      {"P001", 0, 1, OpenWith::kTool},        {"P001", 0, 2, OpenWith::kAssociation},
      {"P001", 0, 3, std::nullopt},           {"RT", 0, 0, std::nullopt},
      {"S001", 1, 1, std::nullopt},           {"", 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    settings_.UrlOpen = c.url_open;
    settings_.PluginOpen = c.plugin_open;
    EXPECT_EQ(DoubleClickOpenWith(U(c.key), settings_), c.how) << c.key << c.plugin_open;
  }
}

TEST_F(OpeningTest, CarryingOutAskesFirstForProgramsAndReportsRefusals) {
  using Opened = testing::FakePlatform::Opened;
  // The fake records questions asked, things opened and messages shown; its answer_yes and
  // program_starts flags steer what CarryOut sees.
  testing::FakePlatform platform;
  const OpenContext context{settings_, u"net", work_};
  // A program file: nothing without a Yes.
  platform.answer_yes = false;
  CarryOut(DecideOpen(u"P001", u"run.sh", OpenWith::kAssociation, context), platform);
  CarryOut(DecideOpen(u"P001", u"a.exe", OpenWith::kAssociation, context), platform);
  EXPECT_TRUE(platform.opened.empty());
  // Each question names the full path of the program found in the plug-in folder.
  EXPECT_EQ(platform.questions,
            (std::vector<std::u16string>{core::ProgramQuestionText(work_ + u"/plugin/run.sh"),
                                         core::ProgramQuestionText(work_ + u"/plugin/a.exe")}));
  platform.answer_yes = true;
  // With Yes, run.sh is run in its own folder, while a.exe (PluginOpen 0) is opened as a file; the
  // link is opened without a question.
  CarryOut(DecideOpen(u"P001", u"run.sh", OpenWith::kAssociation, context), platform);
  CarryOut(DecideOpen(u"P001", u"a.exe", OpenWith::kAssociation, context), platform);
  CarryOut(DecideOpen(u"U001", u"https://example.org/", OpenWith::kAssociation, context), platform);
  EXPECT_EQ(platform.opened, (std::vector<Opened>{
                                 {u"run", work_ + u"/plugin/run.sh", {}, work_ + u"/plugin/"},
                                 {u"file", work_ + u"/plugin/a.exe", {}, {}},
                                 {u"url", u"https://example.org/", {}, {}},
                             }));
  // Two questions from the first round and two from this one; the link added none.
  EXPECT_EQ(platform.questions.size(), 4u);
  EXPECT_TRUE(platform.messages.empty());
  // Refusals and a program that does not start are told, naming what it was about.
  platform.opened.clear();
  // From here on, programs fail to start, and the viewer setting names nothing that exists, so the
  // tool case is refused for a missing viewer.
  platform.program_starts = false;
  settings_.PluginViewer = u"nothing-here-q";
  CarryOut(DecideOpen(u"P001", u"../outside/secret.txt", OpenWith::kAssociation, context),
           platform);
  CarryOut(DecideOpen(u"U001", u"javascript:alert(1)", OpenWith::kAssociation, context), platform);
  CarryOut(DecideOpen(u"P001", u"doc.txt", OpenWith::kTool, context), platform);
  // answer_yes is still true, so run.sh is asked about, tried, and reported when it does not
  // start.
  CarryOut(DecideOpen(u"P001", u"run.sh", OpenWith::kAssociation, context), platform);
  // The root node gives kNone, which CarryOut carries out silently, so it adds no message.
  CarryOut(DecideOpen(u"RT", u"x", OpenWith::kAssociation, context), platform);
  // One message for each refusal or failure, in call order, naming the plug-in, link, viewer or
  // program concerned.
  EXPECT_EQ(platform.messages,
            (std::vector<std::u16string>{
                U("プラグインファイル ../outside/secret.txt が見つかりません。"),
                U("リンク javascript:alert(1) は開きません。開けるのは http、https、ftp、mailto "
                  "のリンクだけです。"),
                U("ビューワ nothing-here-q が見つかりません。オプションの設定を確かめてください。"),
                U("プログラム ") + work_ + U("/plugin/run.sh を起動できませんでした。"),
            }));
  // The failed start of run.sh is still recorded as an attempt; the refused actions record
  // nothing.
  EXPECT_EQ(platform.opened.size(), 1u);  // the program that did not start
}

TEST_F(OpeningTest, PluginFoldersThatAreMissingOrEmptyHoldNothing) {
  // An empty entry, a folder that does not exist, and a path through a file all contain nothing,
  // so the search finds nothing and returns an empty string.
  settings_.PluginFolders = {u"", work_ + u"/nofolder/", work_ + u"/outside/secret.txt/"};
  const OpenContext context{settings_, u"net", work_};
  EXPECT_EQ(FindPluginFile(u"doc.txt", context), u"");
  // With no plug-in folders at all the result is also empty.
  settings_.PluginFolders.clear();
  EXPECT_EQ(FindPluginFile(u"doc.txt", context), u"");
}

TEST(OpeningHelpers, TargetsExtensionsAndLinks) {
  EXPECT_EQ(TargetOf(u"http://a b c"), u"http://a");
  EXPECT_EQ(TargetOf(u"http://a"), u"http://a");
  EXPECT_EQ(TargetOf(U("全角　空白 は区切らない")), U("全角　空白"));
  EXPECT_EQ(ExtensionOf(u"a/b.txt"), u"txt");
  // The extension is whatever follows the last "." in the whole path, so "a.d/b" gives "d/b", and
  // a name with no "." gives "".
  EXPECT_EQ(ExtensionOf(u"a.d/b"), u"d/b");  // the "." of a folder counts when the name has none
  EXPECT_EQ(ExtensionOf(u"plain"), u"");
  // Only http, https, ftp and mailto are accepted, in any letter case, and they need more than the
  // bare scheme; a tab, full-width letters or a UNC path all fail.
  const std::pair<const char*, bool> links[] = {
      {"http://a", true},      {"https://a", true},
      {"ftp://a", true},       {"mailto:x@y", true},
      {"MailTo:x@y", true},    {"gopher://a", false},
      {"javascript:x", false}, {"file:///x", false},
      {"vbscript:x", false},   {"", false},
      {"http", false},         {"http://a\tb", false},
      {"ｈｔｔｐ://a", false}, {"\\\\server\\share", false},
  };
  for (const auto& [link, ok] : links)
    EXPECT_EQ(IsOpenableLink(U(link)), ok) << link;
  // A link line of 10,000 characters is opened (or refused) like any other.
  const std::u16string long_link = u"https://example.org/" + std::u16string(10000, u'a');
  EXPECT_TRUE(IsOpenableLink(long_link));
  // The action kinds have fixed lower-case names, e.g. kOpenUrl is "open-url".
  EXPECT_EQ(ActionName(OpenActionKind::kOpenUrl), "open-url");
  EXPECT_EQ(ActionName(OpenActionKind::kRefused), "refused");
}

}  // namespace
}  // namespace quodlet::ui
