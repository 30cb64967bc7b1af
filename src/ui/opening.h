// Opening a link or a plug-in file of the URL/plug-in window, decided apart from doing it: the
// decision is a value (what would be opened, with which program, arguments and folder, or why
// nothing is), which the window carries out, quodlet-cli prints and the tests table.
//
// A glossary file must not reach outside its folders or run a program unasked, so:
//   - a plug-in name that is absolute, has a ".." part, or whose file (symbolic links
//     resolved) lies outside the plug-in folder it was found in, is not found;
//   - only http, https, ftp and mailto links are opened, by the desktop or by the URL viewer;
//   - a plug-in file that would run as a program (an extension com, exe, pl, vbs, bat, cmd,
//     sh, desktop or jar in any letter case, or the execute bit) is opened only after a Yes;
//   - programs are started with a list of arguments, never through a shell;
//   - a viewer setting that names no program that can be run is refused with its name.
//
//   DecideOpen(u"P001", u"tcp.txt 図", OpenWith::kAssociation, context)
//     => {kOpenFile, arguments {"/work/plugin/net/tcp.txt"}, folder "/work/plugin/net/"}
#pragma once

#include "core/platform.h"
#include "core/problem.h"
#include "settings/settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::ui {

// The pop-up's two ways of opening: "関連付けで開く(&O)" and "ツールで開く(&T)".
enum class OpenWith { kAssociation, kTool };

enum class OpenActionKind { kNone, kOpenUrl, kOpenFile, kRun, kRefused };
// "none", "open-url", "open-file", "run", "refused".
std::string_view ActionName(OpenActionKind kind);

struct OpenAction {
  OpenActionKind kind = OpenActionKind::kNone;
  std::u16string program;                 // kRun: the program started
  std::vector<std::u16string> arguments;  // the address, the document or the program's arguments
  std::u16string folder;                  // the working folder
  std::optional<core::Problem> refusal;   // kRefused: why
  bool confirm = false;                   // the user is asked first (a program file)

  // The refusal's message, or the question asked first; empty when neither applies.
  std::u16string Message() const;
  bool operator==(const OpenAction&) const = default;
};

// What the decision reads: the viewer and plug-in settings, the shown entry's group folder and
// the folder the program works in.
struct OpenContext {
  const settings::Settings& settings;
  std::u16string group_folder;    // `Folder` of the shown entry's group; may be empty
  std::u16string working_folder;  // without a trailing separator
};

// A node's target: its text up to the first ASCII blank.
std::u16string_view TargetOf(std::u16string_view text);
// getChExt: the text after the last "." of the path, "" when there is none.
std::u16string ExtensionOf(std::u16string_view path);
// True for an http, https, ftp or mailto address (any letter case) without control characters.
bool IsOpenableLink(std::u16string_view link);
// FindPluginFile: each plug-in folder in order, the name in it and then in its subfolder of the
// group; the first file that exists and stays inside that plug-in folder. Empty when none.
std::u16string FindPluginFile(std::u16string_view name, const OpenContext& context);

// What opening the node with this key ("U002", "P001"; others open nothing) and this text
// would do.
OpenAction DecideOpen(std::u16string_view node_key, std::u16string_view node_text, OpenWith how,
                      const OpenContext& context);
// The double-click: links by UrlOpen, plug-ins by PluginOpen (0 and 2 association, 1 tool);
// nothing for other nodes and other values.
std::optional<OpenWith> DoubleClickOpenWith(std::u16string_view node_key,
                                            const settings::Settings& settings);

// Does what the decision says: a refusal is shown, a program file is opened only after Yes,
// and a program that does not start is reported.
void CarryOut(const OpenAction& action, core::Platform& platform);

}  // namespace quodlet::ui
