#include "commands.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/utf.h"

namespace quodlet::cli {
namespace {

using nlohmann::ordered_json;

std::string Utf8(std::u16string_view text) { return core::Utf16ToUtf8(text); }

void PrintJson(const ordered_json& j) {
  std::string out = j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
  std::printf("%s\n", out.c_str());
}

}  // namespace

int UsageError(const std::string& message) {
  std::fprintf(stderr, "quodlet-cli: %s\n(see quodlet-cli --help)\n", message.c_str());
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
  j["PendingMessage"] = Utf8(ctx.app.state.PendingMessage);
  ordered_json groups = ordered_json::array();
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

}  // namespace quodlet::cli
