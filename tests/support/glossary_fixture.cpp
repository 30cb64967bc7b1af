/*
 * Writes small glossaries into a TempDir as Shift-JIS files and loads them through the real
 * GlossaryLoader. LoadGlossaryIn puts the folders, problem list, progress sink and statistics in
 * one heap-allocated LoadedGlossary, builds the loader environment from those members rather than
 * from locals, and returns them together with the glossary. WriteTwoGroupGlossary writes each DIC
 * text and then derives its index file from that same text with MakeIndexTag, so the line numbers
 * in the index match the DIC file.
 */
#include "support/glossary_fixture.h"

#include <sstream>

namespace quodlet::testing {

std::unique_ptr<LoadedGlossary> LoadGlossaryIn(const std::u16string& folder,
                                               core::BootMode boot_mode,
                                               const std::u16string& vxi_folder, bool remake_vxi) {
  auto out = std::make_unique<LoadedGlossary>();
  out->folders = {folder};
  out->vxi_folder = vxi_folder;
  out->remake_vxi = remake_vxi;
  dict::LoaderEnvironment env{out->folders, out->vxi_folder, out->remake_vxi, out->problems,
                              out->progress};
  dict::GlossaryLoader loader(out->g, env);
  loader.LoadAll(boot_mode);
  // Read only after LoadAll has returned, so the figures cover the whole load.
  out->stats = loader.stats();
  return out;
}

std::string MakeIndexTag(const std::string& dic_name, const std::string& dic_utf8) {
  std::istringstream in(dic_utf8);
  std::string line, out;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Removes the CR left over from CRLF text so the headword carries no trailing carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') {
      out += dic_name + "(" + std::to_string(n) + ")1#" + line.substr(1) + " [x]\r\n";
    }
  }
  return out;
}

void WriteTwoGroupGlossary(const TempDir& dir) {
  // The group lines each name a group, its .inf file and a title.
  dir.WriteSjis("file.gl",
                "comment line\r\n[INFO]\r\nNAME=テスト用語集\r\nEDITION=第1版\r\n#\r\n"
                "net\tnet.inf\t通信グループ\r\ntel\ttel.inf\t電話グループ\r\n");
  dir.WriteSjis("net.inf",
                "NAME=net\r\nINDEX=net.tag\r\n#\r\n"
                "net.dic\t通信辞書\t通信の用語\t2003/04/05\t第1版\t2003\tx\r\n");
  // Unlike net.inf, this file has no NAME line.
  dir.WriteSjis("tel.inf",
                "INDEX=tel.tag\r\n#\r\n"
                "tel.dic\t電話辞書\t電話の用語\t2001/01/02\t第2版\t2001\tx\r\n");
  const std::string net = std::string(kDicHeader) +
                          "/通信\r\n"
                          "#ATM\r\n"
                          "        [えーてぃーえむ] [名] 非同期転送モード\r\n"
                          "        ・セルを単位に転送する方式。\r\n"
                          "/通信/方式\r\n"
                          "/存在しない\r\n"
                          "#TCP (protocol)\r\n"
                          "        [てぃーしーぴー] [名]\r\n"
                          "        ・接続型の通信手順。\r\n"
                          "        ★UDP\r\n"
                          "#TCP (company)\r\n"
                          "        [てぃーしーぴー] [名]\r\n"
                          "        ・架空の会社。\r\n"
                          "#Web server\r\n"
                          "        [うぇぶさーば] [名]\r\n"
                          "        ・ウェブの配信を受け持つ計算機。\r\n"
                          "/電話\r\n";
  const std::string tel = std::string(kDicHeader) +
                          "/電話\r\n"
                          "#ATM\r\n"
                          "        [えーてぃーえむ] [名] 現金自動預け払い機\r\n"
                          "        ・銀行の機械。\r\n"
                          "#ISDN\r\n"
                          "        [あいえすでぃーえぬ] [名]\r\n"
                          "        ・デジタル電話網。\r\n"
                          "#かな\r\n"
                          "        [かな] [名]\r\n"
                          "        ・日本の文字。\r\n";
  dir.WriteSjis("net.dic", net);
  dir.WriteSjis("tel.dic", tel);
  dir.WriteSjis("net.tag", MakeIndexTag("net.dic", net));
  dir.WriteSjis("tel.tag", MakeIndexTag("tel.dic", tel));
  // The last line has three fields rather than two.
  dir.WriteSjis(
      "dir.lst",
      "/通信\t通信\r\n/通信/方式\t方式\r\n/電話\t電話\r\n/通信/電話へ\t/電話\t電話へ\r\n");
}

}  // namespace quodlet::testing
