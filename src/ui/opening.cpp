/*
 * Turns a glossary node's key and text into an OpenAction value, then, as a separate step, carries
 * that value out on the platform. DecideOpen picks by the key's first letter: 'U' goes through
 * OpenLink, and 'P' through OpenPlugin, which first resolves the name with FindPluginFile. Each
 * path ends in ThroughViewer, Run, Refused or a plain kOpenUrl/kOpenFile action, so the whole
 * outcome is held in the returned value. Only CarryOut touches the platform: it shows refusals,
 * asks before confirmed actions and reports a program that fails to start.
 */
#include "ui/opening.h"

#include "core/file_system.h"
#include "core/helpers.h"
#include "core/messages.h"

#include <algorithm>
#include <array>

namespace quodlet::ui {
namespace {

using core::ProblemKind;

// The extensions of the files that PluginOpen 1 and 2 hand to the plug-in viewer, compared as
// they are written: "a.EXE" is opened with its association.
constexpr std::array<std::u16string_view, 4> kViewerExtensions = {u"com", u"exe", u"pl", u"vbs"};
// The extensions of files that a desktop may run when asked to open them, in any letter case.
constexpr std::array<std::u16string_view, 9> kProgramExtensions = {
    u"com", u"exe", u"pl", u"vbs", u"bat", u"cmd", u"sh", u"desktop", u"jar"};
// The scheme is lowered to ASCII before it is compared, so "HTTP" and "Mailto" match too.
constexpr std::array<std::u16string_view, 4> kLinkSchemes = {u"http", u"https", u"ftp", u"mailto"};

// Only A to Z are lowered; every other code unit, including full-width letters, is returned
// unchanged.
char16_t AsciiLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string AsciiLower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    c = AsciiLower(c);
  return out;
}

// Catches the C0 controls (below 0x20, which includes tab, CR and LF) and DEL, so a name or
// address with a line break in it is refused.
bool HasControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7f; });
}

// "/a", "\a", "C:a": names that do not stay below the folder they are put after.
bool IsAbsoluteName(std::u16string_view name) {
  // A leading separator, or a ':' as the second character, counts as absolute.
  return (!name.empty() && core::IsPathSeparator(name[0])) || (name.size() >= 2 && name[1] == u':');
}

// Splits the name on separators and compares whole parts, so "net/../a" is caught while "a..b" and
// "..a" are not. The loop runs one step past the end so that the last part is checked too.
bool HasParentPart(std::u16string_view name) {
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || core::IsPathSeparator(name[i])) {
      if (name.substr(start, i - start) == u"..") return true;
      start = i + 1;
    }
  }
  return false;
}

std::u16string WithSlashes(std::u16string path) {
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return path;
}

// An absolute folder path ending in "/".
std::u16string AbsoluteFolder(std::u16string folder, std::u16string_view working_folder) {
  // Callers skip empty entries, because back() and [0] need at least one character. Backslashes
  // are turned into "/" first, so the trailing-separator and absolute tests see only one kind.
  // With the working folder "/work", "plugin\net" becomes "/work/plugin/net/".
  folder = WithSlashes(std::move(folder));
  if (folder.back() != u'/') folder += u'/';
  if (folder[0] != u'/') folder = std::u16string(working_folder) + u"/" + folder;
  return folder;
}

// A name may lead through subfolders ("net\tcp.txt"): the file is looked for in that subfolder,
// its own name in any letter case.
std::optional<std::u16string> FindIn(const std::u16string& folder, std::u16string_view name) {
  // cut ends just past the last separator. For "net\tcp.txt" the subfolder part is "net\" (passed
  // on as "net/") and the file part is "tcp.txt".
  size_t cut = name.size();
  while (cut > 0 && !core::IsPathSeparator(name[cut - 1]))
    --cut;
  return core::FindFileInFolder(folder + WithSlashes(std::u16string(name.substr(0, cut))),
                                name.substr(cut));
}

// At least one character must follow the folder and its "/". "/p/a.txt" is inside "/p", but
// "/pa/x" and "/p/" are not.
bool IsInside(std::u16string_view path, std::u16string_view folder) {
  return path.size() > folder.size() + 1 && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == u'/';
}

bool IsProgramExtension(std::u16string_view extension) {
  // The extension is lowered before the search, so "Run.BAT" matches "bat".
  const std::u16string lower = AsciiLower(extension);
  return std::find(kProgramExtensions.begin(), kProgramExtensions.end(), lower) !=
         kProgramExtensions.end();
}

OpenAction Refused(ProblemKind kind, std::u16string_view about) {
  OpenAction a;
  a.kind = OpenActionKind::kRefused;
  a.refusal = core::Problem{kind, std::u16string(about)};
  return a;
}

OpenAction Run(std::u16string program, std::vector<std::u16string> arguments,
               std::u16string folder) {
  OpenAction a;
  a.kind = OpenActionKind::kRun;
  a.program = std::move(program);
  a.arguments = std::move(arguments);
  a.folder = std::move(folder);
  return a;
}

// The viewer that a setting names, started on `argument`; nothing for an empty setting.
OpenAction ThroughViewer(const std::u16string& viewer, std::u16string argument,
                         std::u16string folder, const OpenContext& context) {
  // An empty viewer setting gives a kNone action, so the caller opens nothing instead of reporting
  // a problem.
  if (viewer.empty()) return {};
  std::optional<std::u16string> program = core::FindProgram(viewer, context.working_folder);
  if (!program) return Refused(ProblemKind::kViewerMissing, viewer);
  return Run(*program, {std::move(argument)}, std::move(folder));
}

OpenAction OpenLink(std::u16string_view target, OpenWith how, const OpenContext& context) {
  const settings::Settings& s = context.settings;
  // When the tool is chosen but no URL viewer is set, nothing is opened, and the link is not even
  // checked.
  if (how == OpenWith::kTool && s.UrlViewer.empty()) return {};
  if (!IsOpenableLink(target)) return Refused(ProblemKind::kLinkRefused, target);
  if (how == OpenWith::kTool) {
    return ThroughViewer(s.UrlViewer, std::u16string(target), context.working_folder, context);
  }
  OpenAction a;
  a.kind = OpenActionKind::kOpenUrl;
  a.arguments = {std::u16string(target)};
  a.folder = context.working_folder;
  return a;
}

OpenAction OpenPlugin(std::u16string_view target, OpenWith how, const OpenContext& context) {
  const settings::Settings& s = context.settings;
  const std::u16string path = FindPluginFile(target, context);
  // Any name that FindPluginFile rejects, including absolute or ".." names, is reported as not
  // found.
  if (path.empty()) return Refused(ProblemKind::kPluginNotFound, target);
  const std::u16string folder = core::FolderOfPath(path);
  if (how == OpenWith::kTool) {
    // The tool choice ignores the extension, and the viewer runs in the program's working folder,
    // not in the file's folder.
    return ThroughViewer(s.PluginViewer, path, context.working_folder, context);
  }
  const std::u16string extension = ExtensionOf(path);
  // The extension is matched in its exact case. With PluginOpen 1 or 2, "a.exe" goes to the
  // plug-in viewer, while "a.EXE" falls through and is opened only after a confirmation. If
  // PluginViewer is empty, this branch returns kNone.
  if (s.PluginOpen != 0 && std::find(kViewerExtensions.begin(), kViewerExtensions.end(),
                                     extension) != kViewerExtensions.end()) {
    return ThroughViewer(s.PluginViewer, path, folder, context);
  }
  OpenAction a;
  a.folder = folder;
  // A file with the execute bit is run directly as the program, always after a Yes. Other files go
  // to the desktop, which asks first only when the extension is a program one.
  if (core::IsExecutableFile(path)) {
    a.kind = OpenActionKind::kRun;
    a.program = path;
    a.confirm = true;
  } else {
    a.kind = OpenActionKind::kOpenFile;
    a.arguments = {path};
    a.confirm = IsProgramExtension(extension);
  }
  return a;
}

}  // namespace

std::string_view ActionName(OpenActionKind kind) {
  switch (kind) {
    case OpenActionKind::kNone:
      return "none";
    case OpenActionKind::kOpenUrl:
      return "open-url";
    case OpenActionKind::kOpenFile:
      return "open-file";
    case OpenActionKind::kRun:
      return "run";
    case OpenActionKind::kRefused:
      return "refused";
  }
  // Reached only for a value outside the enumeration.
  return "none";
}

std::u16string OpenAction::Message() const {
  // A refusal comes before the question. The question names the program for kRun; otherwise it
  // names the first argument (the file), falling back to the program when there are no arguments.
  if (refusal) return core::MessageText(*refusal);
  if (confirm) {
    return core::ProgramQuestionText(
        kind == OpenActionKind::kRun || arguments.empty() ? program : arguments[0]);
  }
  return {};
}

std::u16string_view TargetOf(std::u16string_view text) {
  // For "tcp.txt 図" this gives "tcp.txt". With no blank, find returns npos and the whole text is
  // kept.
  return text.substr(0, text.find(u' '));
}

std::u16string ExtensionOf(std::u16string_view path) {
  // For "a.tar.gz" this is "gz", in its original letter case.
  const size_t dot = path.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(dot + 1));
}

bool IsOpenableLink(std::u16string_view link) {
  if (link.empty() || HasControlCharacter(link)) return false;
  // The scheme is whatever comes before the first ':'. "mailto:" with nothing after it is refused,
  // and so is a text with no ':' at all.
  const size_t colon = link.find(u':');
  if (colon == std::u16string_view::npos || colon + 1 == link.size()) return false;
  const std::u16string scheme = AsciiLower(link.substr(0, colon));
  return std::find(kLinkSchemes.begin(), kLinkSchemes.end(), scheme) != kLinkSchemes.end();
}

std::u16string FindPluginFile(std::u16string_view name, const OpenContext& context) {
  // These checks run before any folder is touched, so a rejected name never reaches the file
  // system.
  if (name.empty() || HasControlCharacter(name) || IsAbsoluteName(name) || HasParentPart(name)) {
    return {};
  }
  for (const std::u16string& raw : context.settings.PluginFolders) {
    if (raw.empty()) continue;
    const std::u16string folder = AbsoluteFolder(raw, context.working_folder);
    // The canonical folder is used only for the containment test; the search itself runs in the
    // folder as written.
    const std::optional<std::u16string> real_folder = core::CanonicalPath(folder);
    if (!real_folder) continue;  // a plug-in folder that does not exist holds nothing
    // The plain location is tried before the group subfolder, and the folders in list order, so
    // the first file that passes wins.
    std::optional<std::u16string> candidates[2] = {FindIn(folder, name), std::nullopt};
    if (!context.group_folder.empty()) {
      candidates[1] = FindIn(folder + context.group_folder + u"/", name);
    }
    for (const std::optional<std::u16string>& found : candidates) {
      if (!found) continue;
      // A symbolic link or a group folder may lead elsewhere: the file must stay inside.
      const std::optional<std::u16string> real = core::CanonicalPath(*found);
      // The returned path has forward slashes but is not canonicalised, so it can still pass
      // through a symbolic link, as long as the link's target stays inside.
      if (real && IsInside(*real, *real_folder)) return WithSlashes(*found);
    }
  }
  return {};
}

OpenAction DecideOpen(std::u16string_view node_key, std::u16string_view node_text, OpenWith how,
                      const OpenContext& context) {
  // An empty key reads as 0 and opens nothing.
  const char16_t kind = node_key.empty() ? 0 : node_key[0];
  if (kind == u'U') return OpenLink(TargetOf(node_text), how, context);
  if (kind == u'P') return OpenPlugin(TargetOf(node_text), how, context);
  return {};
}

std::optional<OpenWith> DoubleClickOpenWith(std::u16string_view node_key,
                                            const settings::Settings& settings) {
  const char16_t kind = node_key.empty() ? 0 : node_key[0];
  if (kind == u'U') return settings.UrlOpen != 0 ? OpenWith::kTool : OpenWith::kAssociation;
  if (kind == u'P') {
    // Values other than 0, 1 and 2 fall through to nullopt, so the double-click does nothing.
    if (settings.PluginOpen == 0 || settings.PluginOpen == 2) return OpenWith::kAssociation;
    if (settings.PluginOpen == 1) return OpenWith::kTool;
  }
  return std::nullopt;
}

void CarryOut(const OpenAction& action, core::Platform& platform) {
  switch (action.kind) {
    case OpenActionKind::kNone:
      return;
    case OpenActionKind::kRefused:
      platform.MessageOk(action.Message());
      return;
    default:
      break;
  }
  // A Yes is needed only when confirm is set; a No ends the call without a message.
  if (action.confirm && !platform.MessageYesNo(action.Message())) return;
  // kOpenUrl or kOpenFile with no arguments does nothing. Only StartProgram's result is checked
  // and reported; OpenUrl and OpenFile are not checked.
  if (action.kind == OpenActionKind::kOpenUrl && !action.arguments.empty()) {
    platform.OpenUrl(action.arguments[0]);
  } else if (action.kind == OpenActionKind::kOpenFile && !action.arguments.empty()) {
    platform.OpenFile(action.arguments[0]);
  } else if (action.kind == OpenActionKind::kRun &&
             !platform.StartProgram(action.program, action.arguments, action.folder)) {
    platform.MessageOk(core::MessageText({ProblemKind::kProgramNotStarted, action.program}));
  }
}

}  // namespace quodlet::ui
