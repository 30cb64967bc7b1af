/*
 * Runs the quodlet-cli commands on an application that main has already started and loaded. Each
 * command reads its own arguments and returns UsageError (status 2) on wrong usage. Most commands
 * then open an item through OpenItem, which fills the presenter's display state, and read
 * app.presenter.display() back. Results are printed either as JSON through PrintJson or as plain
 * UTF-8 lines. Unreadable files and missing entries go to standard error, and the status is 1 when
 * nothing is found. SearchReadsOnlyDicFiles reuses ParseSearchArgs, so the loading choice made in
 * main follows exactly the arguments that SearchCommand will accept.
 */
#include "commands.h"

#include "cli/pdf_module.h"
#include "core/file_system.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "core/utf.h"
#include "dict/dictionary_report.h"
#include "present/clipboard_text.h"
#include "present/print_layout.h"
#include "search/search.h"
#include "search/search_job.h"
#include "ui/help_excerpts.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/opening.h"
#include "ui/related_window.h"
#include "ui/result_list.h"
#include "ui/url_window.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <unistd.h>

namespace quodlet::cli {
namespace {

using nlohmann::ordered_json;

std::string Utf8(std::u16string_view text) {
  return core::Utf16ToUtf8(text);
}

// The output is indented by two blanks and keeps non-ASCII characters as UTF-8 instead of escaping
// them. Invalid UTF-8 is replaced rather than thrown on, so a damaged string in the glossary still
// prints.
void PrintJson(const ordered_json& j) {
  std::string out = j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
  std::printf("%s\n", out.c_str());
}

// Parses a whole number within [low, high].
bool ParseNumber(const std::string& text, int low, int high, int& out) {
  // Only one to three plain digits are accepted, so v is at most 999 and cannot overflow. Signs,
  // blanks and an empty text are refused. For example, "012" gives 12, and "1000" fails before the
  // range is even checked.
  if (text.empty() || text.size() > 3) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // The range is tested only after the digits are read, so for --mode (0 to 11) the text "12" is
  // refused here.
  if (v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

namespace {

// The mode and match fields are filled from the settings before the arguments are read. have_text
// tells an empty TEXT ("") apart from no TEXT at all.
struct SearchArgs {
  int mode = 0;
  int match = 0;
  bool grep = false, mini = false, raw = false;
  bool have_text = false;
  std::string text;
};

// The search command's arguments over the settings' choices; a usage error's text when they
// are wrong.
std::optional<std::string> ParseSearchArgs(const ui::Application& app,
                                           const std::vector<std::string>& args, SearchArgs& out) {
  // The defaults are set first so that any --mode or --match given afterwards overrides them. The
  // mode comes from the run's KenMode and the match type from the active section's IttiZenKo.
  out.mode = core::NumberOf(app.run.KenMode);
  out.match = core::NumberOf(app.settings.Active().IttiZenKo);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--mode" || a == "--match") {
      // The number is the next separate argument, so "--mode=3" is not understood and ends in the
      // unexpected-argument error.
      if (i + 1 >= args.size()) return a + " needs a number";
      const std::string& v = args[++i];
      bool ok = a == "--mode" ? ParseNumber(v, 0, 11, out.mode) : ParseNumber(v, 0, 3, out.match);
      if (!ok) return a == "--mode" ? "--mode takes 0 to 11" : "--match takes 0 to 3";
    } else if (a == "--grep") {
      out.grep = true;
    } else if (a == "--mini") {
      out.mini = true;
    } else if (a == "--raw") {
      out.raw = true;
    } else if (a == "--") {
      // After "--", the next argument is taken as the text even if it starts with '-', and it
      // replaces any text given earlier. A "--" at the very end leaves the text as it was.
      if (i + 1 < args.size()) {
        out.text = args[++i];
        out.have_text = true;
      }
    } else if (!out.have_text && (a.empty() || a[0] != '-')) {
      out.text = a;
      out.have_text = true;
    } else {
      return "search: unexpected argument " + a;
    }
  }
  return std::nullopt;
}

}  // namespace

// Wrong arguments give false here, so main loads the full tables and SearchCommand then reports
// the usage error. The answer is true only when search::ScanModeOf gives a value for the chosen
// mode.
bool SearchReadsOnlyDicFiles(const ui::Application& app, const std::vector<std::string>& args) {
  SearchArgs parsed;
  if (ParseSearchArgs(app, args, parsed)) return false;
  return search::ScanModeOf(static_cast<core::SearchMode>(parsed.mode)).has_value();
}

// The command works on a copy of the active section. --grep and --mini can only switch those
// settings on, never off, and the match type is always replaced. The stored settings stay
// unchanged.
int SearchCommand(CommandContext& ctx) {
  ui::Application& app = ctx.app;
  SearchArgs parsed;
  if (std::optional<std::string> error = ParseSearchArgs(app, ctx.args, parsed)) {
    return UsageError(*error);
  }
  if (!parsed.have_text) return UsageError("search needs a TEXT (\"\" for an empty one)");
  settings::SectionSettings section = app.settings.Active();
  section.Grep = section.Grep || parsed.grep;
  section.GrepMini = section.GrepMini || parsed.mini;
  section.IttiZenKo = static_cast<core::MatchType>(parsed.match);
  std::u16string input = core::Utf8ToUtf16(parsed.text);
  // An empty text ends with no output and status 0, unless the section's BlankAll allows searching
  // for it.
  if (input.empty() && !section.BlankAll) return 0;
  // The same search job as the main window's, waited for.
  search::SearchJob job(app.glossary, nullptr,
                        {std::move(input), static_cast<core::SearchMode>(parsed.mode), section}, {},
                        true, app.fulltext.get());
  // The job is waited for until it finishes, and only then is its batch taken, so the hits are
  // complete.
  job.Wait();
  search::SearchJob::Batch batch = job.Take();
  // The hits are turned into their texts first and then dropped, because only the texts are
  // printed.
  std::vector<std::u16string> items = search::HitItemTexts(app.glossary, batch.hits);
  batch.hits.clear();
  // Unreadable files are reported on standard error, and the search still prints whatever it
  // found.
  if (!batch.outcome.problems.empty()) {
    ctx.platform.MessageOk(core::UnreadableFilesText(batch.outcome.problems));
  }
  ui::ResultList list;
  // Without --raw, the texts go through the window's result list: they are added sorted and then
  // pass through DoubleItemDelete. With --raw, the items are printed in hit order. They were not
  // moved away in that case, so they are still intact.
  if (!parsed.raw) {
    list.AddSorted(std::move(items));
    list.DoubleItemDelete();
  }
  // The whole list in one write.
  const std::string out = core::Utf8Lines(parsed.raw ? items : list.items());
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

namespace {

// Opens ITEM as choosing a result item does; a text that begins with a mark is an entry key.
dict::EntryNo OpenItem(ui::Application& app, const std::string& item) {
  // A text whose first character is one of ・＃★◆→● is passed on unchanged. Any other text,
  // including an empty one, gets ・ put in front. For example, "ATM :通信" becomes "・ATM :通信".
  // Callers treat a returned entry number of 0 as no entry.
  std::u16string key = core::Utf8ToUtf16(item);
  if (key.empty() || std::u16string_view(u"・＃★◆→●").find(key[0]) == std::u16string_view::npos) {
    key = u"・" + key;
  }
  return app.presenter.ShowEntry(key, present::EntryKind::kResult, 0);
}

ordered_json Strings(const std::vector<std::u16string>& list) {
  ordered_json j = ordered_json::array();
  for (const std::u16string& s : list)
    j.push_back(Utf8(s));
  return j;
}

}  // namespace

// Prints the display state field by field, under the state's own names. DirPaths holds the
// glossary node paths referred to by DispDirRefs, in their stored order.
int ShowCommand(CommandContext& ctx) {
  if (ctx.args.size() != 1) return UsageError("show takes one ITEM");
  ui::Application& app = ctx.app;
  // When no entry opens, the item is named on standard error and the status is 1.
  if (OpenItem(app, ctx.args[0]) == 0) {
    std::fprintf(stderr, "quodlet-cli: no entry %s\n", ctx.args[0].c_str());
    return 1;
  }
  const present::DisplayState& d = app.presenter.display();
  ordered_json j;
  j["DispTitle"] = Utf8(d.DispTitle);
  j["DispHeadword"] = Utf8(d.DispHeadword);
  j["DispKey"] = Utf8(d.DispKey);
  j["DispYomi"] = Utf8(d.DispYomi);
  j["DispSub"] = Utf8(d.DispSub);
  j["DispLead"] = Utf8(d.DispLead);
  j["DispBody"] = Utf8(d.DispBody);
  j["DispColumn"] = Utf8(d.DispColumn);
  j["DispYourei"] = Utf8(d.DispYourei);
  j["HasColumn"] = d.HasColumn;
  j["HasYourei"] = d.HasYourei;
  j["DougiList"] = Strings(d.DougiList);
  j["TaigiList"] = Strings(d.TaigiList);
  j["UrlList"] = Strings(d.UrlList);
  j["PlugList"] = Strings(d.PlugList);
  j["UrlCount"] = d.UrlCount;
  j["DispGroupNo"] = d.DispGroupNo;
  j["DispDicNo"] = d.DispDicNo;
  ordered_json dirs = ordered_json::array();
  for (dict::NodeNo n : d.DispDirRefs)
    dirs.push_back(Utf8(app.glossary.Node(n).Path));
  j["DirPaths"] = dirs;
  PrintJson(j);
  return 0;
}

// The command starts from the active section's clipboard options, and --gname and --plug can only
// switch them on. Only the first argument without a leading '-' is the item, so an empty argument
// is an error.
int CopyCommand(CommandContext& ctx) {
  ui::Application& app = ctx.app;
  settings::ClipOptions options = app.settings.Active().Clip;
  std::string item;
  for (const std::string& a : ctx.args) {
    if (a == "--gname")
      options.Gname = true;
    else if (a == "--plug")
      options.Plug = true;
    else if (item.empty() && !a.empty() && a[0] != '-')
      item = a;
    else
      return UsageError("copy: unexpected argument " + a);
  }
  if (item.empty()) return UsageError("copy needs an ITEM");
  if (OpenItem(app, item) == 0) {
    std::fprintf(stderr, "quodlet-cli: no entry %s\n", item.c_str());
    return 1;
  }
  std::string text = Utf8(present::BuildClipText(app.presenter.display(), app.glossary, options,
                                                 app.settings.Active().NameEng));
  // The text is written exactly as BuildClipText made it, with no newline added.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

namespace {

// The main window without a screen: what it lists is read back from its logic.
class HeadlessMainWindow : public ui::MainWindowView, public ui::WindowSystem {
 public:
  // Every output call does nothing, and every query gives a neutral answer: empty input, no
  // geometry, never minimised. This lets MainWindow's logic run without a screen.
  void SetTitle(const std::u16string&) override {}
  void SetResultItems(const std::vector<std::u16string>&) override {}
  void SetDirectoryItems(const std::vector<std::u16string>&) override {}
  void SetPathItems(const std::vector<std::u16string>&, int) override {}
  void SetBanner(const std::u16string&) override {}
  void HideBanners() override {}
  std::u16string InputText() override { return {}; }
  void SetInputText(const std::u16string&) override {}
  void FocusInputBox() override {}
  void FocusPathList() override {}
  void ApplyMenuState(const ui::MenuState&) override {}
  void ApplyFonts(const core::FontSetting&, const core::FontSetting&) override {}
  void ShowWindow(ui::WindowId) override {}
  void HideWindow(ui::WindowId) override {}
  void FocusWindow(ui::WindowId) override {}
  std::optional<core::TwipsRect> Geometry(ui::WindowId) override { return std::nullopt; }
  void SetGeometry(ui::WindowId, const core::TwipsRect&) override {}
  bool IsMinimized(ui::WindowId) override { return false; }
  void SetNormalState(ui::WindowId) override {}
  void Quit() override {}
};

}  // namespace

// The one headless object serves as both the view and the window system of the MainWindow.
// ListDirectoryAt fills dir_items, which are printed one per line. A path that lists nothing still
// ends with status 0.
int DirCommand(CommandContext& ctx) {
  if (ctx.args.size() != 1) return UsageError("dir takes one PATH");
  HeadlessMainWindow headless;
  ui::MainWindow main(ctx.app, headless, headless);
  main.ListDirectoryAt(core::Utf8ToUtf16(ctx.args[0]));
  for (const std::u16string& line : main.dir_items())
    std::printf("%s\n", Utf8(line).c_str());
  return 0;
}

int PrintCommand(CommandContext& ctx) {
  std::string item, pdf;
  for (size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& a = ctx.args[i];
    if (a == "--pdf") {
      // The file name must be the next argument and must not be empty. A second --pdf replaces the
      // first.
      if (i + 1 >= ctx.args.size() || ctx.args[i + 1].empty())
        return UsageError("--pdf needs a FILE");
      pdf = ctx.args[++i];
    } else if (item.empty() && !a.empty() && a[0] != '-') {
      item = a;
    } else {
      return UsageError("print: unexpected argument " + a);
    }
  }
  if (item.empty()) return UsageError("print needs an ITEM");
  // Both the item and the file are checked before any file system test or entry lookup happens.
  if (pdf.empty()) return UsageError("print needs --pdf FILE (paper printing is in quodlet)");
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "quodlet-cli: cannot write %s: %s\n", pdf.c_str(), why.c_str());
    return 1;
  };
  // The file's folder is checked first, so that a wrong path is told as such.
  const std::u16string path = core::Utf8ToUtf16(pdf);
  std::u16string folder = core::FolderOfPath(path);
  // An empty folder from FolderOfPath means the current folder, so "./" is tested. For example, a
  // bare "out.pdf" is checked against "./".
  if (folder.empty()) folder = u"./";
  if (!core::FolderExists(folder)) return fail("the folder " + Utf8(folder) + " does not exist");
  // The folder must be writable according to access with W_OK on its native path. These checks run
  // before the item is opened, so a bad path is reported even for a valid item.
  if (::access(core::ToNativePath(folder).c_str(), W_OK) != 0)
    return fail("the folder " + Utf8(folder) + " is not writable");
  // A path that names an existing folder cannot become the file.
  if (core::FolderExists(path)) return fail("it is a folder");

  ui::Application& app = ctx.app;
  if (OpenItem(app, item) == 0) {
    std::fprintf(stderr, "quodlet-cli: no entry %s\n", item.c_str());
    return 1;
  }
  // An empty function from LoadPdfModule means this build cannot write PDF. That is reported only
  // after the item has opened, so an unknown item is reported first.
  const RenderPdfEntry render = LoadPdfModule();
  if (!render) {
    std::fprintf(stderr,
                 "quodlet-cli: this build has no PDF output (its module, built with Qt, "
                 "is missing)\n");
    return 1;
  }
  // The pages are laid out from the display state, the glossary and all the settings. render then
  // fills the bytes.
  const core::PrintJob job =
      present::BuildPrintJob(app.presenter.display(), app.glossary, app.settings);
  std::string bytes;
  if (!render(&job, &bytes)) return fail("the pages could not be drawn");
  // Written whole through a temporary file: a failed write leaves no partial PDF behind.
  if (!core::WriteFileAtomically(path, bytes)) return fail(std::strerror(errno));
  return 0;
}

namespace {

// "--sorted" or "--unsorted" among the arguments, else the setting; the rest is left in
// `others`. False on a wrong argument.
bool SortOption(const std::vector<std::string>& args, bool& sorted,
                std::vector<std::string>& others) {
  // Later flags win: "--sorted --unsorted" ends unsorted. Any other argument starting with '-'
  // fails. Everything else is kept in order in others.
  for (const std::string& a : args) {
    if (a == "--sorted")
      sorted = true;
    else if (a == "--unsorted")
      sorted = false;
    else if (!a.empty() && a[0] == '-')
      return false;
    else
      others.push_back(a);
  }
  return true;
}

void PrintLines(const std::vector<ui::ListLine>& lines, bool sorted) {
  // Sorting is done on a copy, and ShownTexts is told whether the lines it gets were sorted.
  const std::vector<ui::ListLine> shown = sorted ? ui::SortedLines(lines) : lines;
  for (const std::u16string& line : ui::ShownTexts(shown, sorted))
    std::printf("%s\n", Utf8(line).c_str());
}

ordered_json ActionJson(const ui::OpenAction& action) {
  ordered_json j;
  // Only "action" is always present. "program" appears only for kRun. "arguments" and "folder"
  // appear for opening a URL, opening a file, or running. "message" appears only when it is not
  // empty.
  j["action"] = std::string(ui::ActionName(action.kind));
  if (action.kind == ui::OpenActionKind::kRun) j["program"] = Utf8(action.program);
  if (action.kind == ui::OpenActionKind::kOpenUrl || action.kind == ui::OpenActionKind::kOpenFile ||
      action.kind == ui::OpenActionKind::kRun) {
    j["arguments"] = Strings(action.arguments);
    j["folder"] = Utf8(action.folder);
  }
  const std::u16string message = action.Message();
  if (!message.empty()) j["message"] = Utf8(message);
  return j;
}

}  // namespace

int RelatedCommand(CommandContext& ctx) {
  ui::Application& app = ctx.app;
  bool sorted = app.settings.Active().SortKanren;
  std::vector<std::string> items;
  // The default order comes from SortKanren, and exactly one item must remain once the order flags
  // are taken out.
  if (!SortOption(ctx.args, sorted, items) || items.size() != 1) {
    return UsageError("related takes one ITEM and --sorted or --unsorted");
  }
  if (OpenItem(app, items[0]) == 0) {
    std::fprintf(stderr, "quodlet-cli: no entry %s\n", items[0].c_str());
    return 1;
  }
  // The related lines depend on the opened display and on the active section's Douon setting.
  PrintLines(ui::RelatedLines(app.glossary, app.presenter.display(), app.settings.Active().Douon),
             sorted);
  return 0;
}

int HistoryCommand(CommandContext& ctx) {
  ui::Application& app = ctx.app;
  bool sorted = app.settings.Active().SortHistory;
  std::vector<std::string> others;
  if (!SortOption(ctx.args, sorted, others) || !others.empty()) {
    return UsageError("history takes only --sorted or --unsorted");
  }
  // The run's stored DispHistory is listed without opening any entry. The default order comes from
  // SortHistory.
  PrintLines(ui::HistoryLines(app.run.DispHistory), sorted);
  return 0;
}

int LinksCommand(CommandContext& ctx) {
  ui::Application& app = ctx.app;
  std::string item, key;
  bool open = false;
  bool tool = false;
  for (size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& a = ctx.args[i];
    if (a == "--open") {
      // The next argument is taken as KEY even if it starts with '-'. A repeated --open keeps the
      // last key.
      if (i + 1 >= ctx.args.size()) return UsageError("--open needs a node KEY");
      open = true;
      key = ctx.args[++i];
    } else if (a == "--tool") {
      tool = true;
    } else if (item.empty() && !a.empty() && a[0] != '-') {
      item = a;
    } else {
      return UsageError("links: unexpected argument " + a);
    }
  }
  if (item.empty()) return UsageError("links needs an ITEM");
  // --tool only chooses how --open opens a node, so --tool on its own is wrong usage.
  if (tool && !open) return UsageError("--tool goes with --open KEY");
  if (OpenItem(app, item) == 0) {
    std::fprintf(stderr, "quodlet-cli: no entry %s\n", item.c_str());
    return 1;
  }
  const std::vector<ui::UrlNode> nodes = ui::BuildUrlTree(app.presenter.display());
  if (!open) {
    for (const ui::UrlNode& n : nodes) {
      // Each node is printed as key, parent and text, separated by tabs.
      std::printf("%s\t%s\t%s\n", Utf8(n.key).c_str(), Utf8(n.parent).c_str(),
                  Utf8(n.text).c_str());
    }
    return 0;
  }
  const std::u16string wanted = core::Utf8ToUtf16(key);
  for (const ui::UrlNode& n : nodes) {
    // Only the first node with the wanted key is used. DecideOpen only describes the action: it is
    // printed as JSON and not carried out. A refused action gives status 1.
    if (n.key != wanted) continue;
    const ui::OpenAction action =
        ui::DecideOpen(n.key, n.text, tool ? ui::OpenWith::kTool : ui::OpenWith::kAssociation,
                       ui::OpenContextOf(app));
    PrintJson(ActionJson(action));
    return action.kind == ui::OpenActionKind::kRefused ? 1 : 0;
  }
  // A key that matches no node in the item's tree ends with status 1.
  std::fprintf(stderr, "quodlet-cli: no node %s\n", key.c_str());
  return 1;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quodlet-cli: %s\n(see quodlet-cli --help)\n", message.c_str());
  // Status 2 means wrong usage, which keeps it apart from 1, used for nothing found or bad input.
  return 2;
}

int InfoCommand(CommandContext& ctx) {
  if (!ctx.args.empty()) return UsageError("info takes no arguments");
  const dict::Glossary& g = ctx.app.glossary;
  ordered_json j;
  j["GlossaryName"] = Utf8(g.GlossaryName);
  j["GlossaryEdition"] = Utf8(g.GlossaryEdition);
  j["GroupCount"] = g.GroupCount();
  j["DicFileCount"] = g.DicFileCount;
  j["EntryCount"] = g.EntryCount();
  j["DicBytesTotal"] = g.DicBytesTotal;
  // PendingMessage is the text made from the application state's pending start-up problems. It is
  // an empty string when there are none.
  j["PendingMessage"] = Utf8(core::StartupMessageText(ctx.app.state.PendingProblems));
  ordered_json groups = ordered_json::array();
  // Groups and their dictionary files are listed in the glossary's own order. ordered_json keeps
  // the keys in the order they are written.
  for (const dict::DictGroup& group : g.Groups) {
    ordered_json jg;
    jg["Folder"] = Utf8(group.Folder);
    jg["GroupName"] = Utf8(group.GroupName);
    jg["InfoFile"] = Utf8(group.InfoFile);
    jg["IndexFile"] = Utf8(group.IndexFile);
    ordered_json dicts = ordered_json::array();
    for (const dict::DictFile& d : group.Dicts) {
      ordered_json jd;
      jd["DICf"] = Utf8(d.DICf);
      jd["NameJ"] = Utf8(d.NameJ);
      jd["Ban"] = Utf8(d.Ban);
      jd["DicEntryCount"] = d.DicEntryCount;
      jd["ByteSuu"] = d.ByteSuu;
      dicts.push_back(jd);
    }
    jg["Dicts"] = dicts;
    groups.push_back(jg);
  }
  j["Groups"] = groups;
  PrintJson(j);
  return 0;
}

int DataCommand(CommandContext& ctx) {
  std::vector<std::string> keys;
  bool select = false;
  for (const std::string& a : ctx.args) {
    // --select may be given only once, and it must come first: keys are accepted only after it. So
    // a name before it, a second --select, or any dash argument after it is an error.
    if (a == "--select" && !select)
      select = true;
    else if (select && !a.empty() && a[0] != '-')
      keys.push_back(a);
    else
      return UsageError("data: unexpected argument " + a);
  }
  if (select && keys.empty()) return UsageError("--select needs at least one KEY (\"k001002\")");
  // The window's content once it is filled: the index mode's headwords are counted then.
  dict::DictionaryReport report(ctx.app.glossary);
  report.CountUncountedHeadwords();
  // Unreadable files are reported on standard error, and the report is still printed.
  if (!report.problems().empty())
    ctx.platform.MessageOk(core::UnreadableFilesText(report.problems()));
  std::vector<int> selected;
  // Every key must name a row. The first unknown key ends with status 1 before any JSON is
  // printed.
  for (const std::string& key : keys) {
    std::optional<int> row = report.FindRow(core::Utf8ToUtf16(key));
    if (!row) {
      std::fprintf(stderr, "quodlet-cli: no row %s\n", key.c_str());
      return 1;
    }
    selected.push_back(*row);
  }
  const dict::ReportTotals& t = report.totals();
  ordered_json j;
  j["GroupCount"] = t.GroupCount;
  j["DicFileCount"] = t.DicFileCount;
  j["EntryCount"] = t.EntryCount;
  j["DicBytesTotal"] = t.DicBytesTotal;
  ordered_json rows = ordered_json::array();
  for (const dict::ReportRow& row : report.rows()) {
    ordered_json jr;
    jr["Key"] = Utf8(row.Key);
    // Each report column becomes one string field, named by ReportColumnKey, followed by the
    // numeric DicEntryCount.
    for (int c = 0; c < dict::kReportColumnCount; ++c) {
      const auto column = static_cast<dict::ReportColumn>(c);
      jr[Utf8(dict::ReportColumnKey(column))] = Utf8(row.Text(column));
    }
    jr["DicEntryCount"] = row.DicEntryCount;
    rows.push_back(jr);
  }
  j["Rows"] = rows;
  if (select) {
    // Sum gets the row numbers in the order the keys were given, with any repeated key listed
    // again.
    const dict::SelectionTotals sum = report.Sum(selected);
    j["Selected"] = {{"DicFileCount", sum.DicFileCount},
                     {"EntryCount", sum.EntryCount},
                     {"DicBytesTotal", sum.DicBytesTotal}};
  }
  PrintJson(j);
  return 0;
}

int ManualCommand(CommandContext& ctx) {
  if (ctx.args.size() > 1) return UsageError("manual takes at most one position N");
  ui::Application& app = ctx.app;
  const ui::HelpExcerpts excerpts(app.settings.ManualEntries, app.glossary.ManFile,
                                  ui::HelpFolders(app.settings, app.working_folder));
  // With no argument the titles are printed, and a title's line position is the N to pass.
  if (ctx.args.empty()) {
    for (const std::u16string& title : excerpts.titles())
      std::printf("%s\n", Utf8(title).c_str());
    return 0;
  }
  int position = 0;
  // N may be at most three digits (0 to 999) and is then checked against the list. For example,
  // with 5 titles, N=5 gives status 1.
  if (!ParseNumber(ctx.args[0], 0, 999, position))
    return UsageError("manual: N is a list position from 0");
  if (position >= static_cast<int>(excerpts.titles().size())) {
    std::fprintf(stderr, "quodlet-cli: the list has %zu excerpts\n", excerpts.titles().size());
    return 1;
  }
  const std::optional<std::u16string> text = excerpts.Excerpt(static_cast<size_t>(position));
  // An excerpt whose file cannot be read gives no text, and the status is 1.
  if (!text) {
    std::fprintf(stderr, "quodlet-cli: the file of excerpt %d cannot be read\n", position);
    return 1;
  }
  // The excerpt is written exactly as read, CR LF line ends included, with no newline added.
  const std::string out = Utf8(*text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace quodlet::cli
