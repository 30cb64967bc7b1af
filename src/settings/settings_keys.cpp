/*
 * Defines the key tables that the reader and writer walk. Each global row gives the key's name, an
 * alias accepted only when reading, the field kind that picks its handler, its default values, and
 * whether a blank line follows it in the file. Each section row gives a name, an alias, a member
 * pointer and one default. Row order is both the order keys are written and the order defaults are
 * applied, and WindowKey and FontKey search these rows. Defaults are spelled as the file holds
 * them and pass through ApplyLine as "name = value" lines, so they must parse under the same
 * rules.
 */
#include "settings/settings_keys.h"

namespace quodlet::settings {
namespace {

using std::u16string_view;

// Resolves to the working folder itself.
constexpr u16string_view kLexaDefaults[] = {u".\\"};
// Two plug-in folders, both relative to the working folder and appended in this order.
constexpr u16string_view kPluginDefaults[] = {u".\\", u".\\plugin\\"};
// One empty history entry, which the writer leaves out.
constexpr u16string_view kHistoryDefaults[] = {u""};
constexpr u16string_view kZero[] = {u"0"};
constexpr u16string_view kNine[] = {u"9"};
// Text settings such as the viewer commands start empty.
constexpr u16string_view kEmpty[] = {u""};
// Each is "slot,title,url" as a HelpURL line takes it; only slots 0 and 1 get defaults.
constexpr u16string_view kHelpDefaults[] = {
    u"0,クオドレサポートページ,https://quodlet.example.org/support/",
    u"1,ヴェルノホームページ,https://verno.example.org/",
};
// Left, top, width and height in twips, then "T" or "F"; only "T" marks a window shown, and the
// Jdata, Jinfo and Jquick records are hidden on reading whatever they hold.
constexpr u16string_view kMaiDefault[] = {u"0,30,3360,3405,T"};
constexpr u16string_view kUrlDefault[] = {u"3300,5595,6660,1590,F"};
constexpr u16string_view kDispDefault[] = {u"3315,30,6660,5565,T"};
constexpr u16string_view kKanrenDefault[] = {u"0,3435,3330,2160,T"};
constexpr u16string_view kHistoryWindowDefault[] = {u"0,5595,3315,1620,F"};
constexpr u16string_view kJdataDefault[] = {u"1560,695,6390,7200,F"};
constexpr u16string_view kJinfoDefault[] = {u"1305,1530,7725,5160,F"};
constexpr u16string_view kJquickDefault[] = {u"2175,705,2640,2745,F"};
// Each font is "name,size,style"; an empty style field gives neither bold nor italic, and the "I"
// in kGothic9Italic gives italic.
constexpr u16string_view kGothic9[] = {u"ＭＳ Ｐゴシック,9,"};
constexpr u16string_view kGothic16[] = {u"ＭＳ Ｐゴシック,16,"};
constexpr u16string_view kGothic9Italic[] = {u"ＭＳ Ｐゴシック,9,I"};
constexpr u16string_view kMonospace9[] = {u"ＭＳ ゴシック,9,"};

// Each entry holds a title, a file name (empty for the glossary's main manual file), a start
// marker, three whole numbers for StartRule, Skip and EndRule, and an optional end marker. The
// blanks around the numbers in the fourth entry still pass IsWholeNumber, which trims them.
constexpr u16string_view kManualDefaults[] = {
    u"\"クオドレ / 基本の使い方\",\"quodlet.txt\",\"● 基本の使い方\",0,0,2",
    u"\"クオドレ / 検索モードについて\",\"quodlet.txt\",\"● 検索モード\",0,0,2",
    u"\"クオドレ / 設定\",\"quodlet.txt\",\"● 設定\",0,0,2",
    u"\"クオドレ / クリップマネージャ\",\"quodlet.txt\",\"● クリップマネージャ\", 0, 0, 2",
    u"\"クオドレ / 起動時オプション\",\"quodlet.txt\",\"● 起動時オプション\",0,0,2",
    u"\"クオドレ / キーボード操作\",\"quodlet.txt\",\"● キーボード操作について\",0,0,2",
    u"\"クオドレ / バージョンアップ履歴\",\"quodlet.his\",\"● バージョンアップ履歴\",0,0,1",
    u"\"ヴェルノ / 各辞書の特色\",\"\",\"----------------------------- ■ 各辞書\",0,3,3",
    u"\"ヴェルノ / 今回の特徴\",\"\",\"-------------------------- ■ "
    u"今回（今版）の特徴\",0,1,0,\"-\"",
    u"\"ヴェルノ / 改竄履歴\",\"\",\"------------------------------- ■ 改竄履歴\",0,1,1",
    u"\"品詞 / 一覧\",\"\",\"   ■品詞一覧表\",0,1,2",
    u"\"品詞 / 付属語\",\"\",\"   ■付属語品詞\",0,3,2",
    u"\"品詞 / 意味品詞\",\"\",\"   ■意味品詞\",1,1,1",
    u"\"品詞 / 拡張品詞\",\"\",\"   ■拡張品詞\",2,1,1",
    u"\"読み / 数字\",\"\",\"   数字は次のように読むと定義します.\",0,1,1",
    u"\"読み / ラテン文字\",\"\",\"   ・ラテン文字\",0,1,1",
    u"\"読み / ギリシア文字\",\"\",\"   ・ギリシア文字\",0,1,1",
    u"\"読み / キリール文字\",\"\",\"   ・キリール文字\",0,1,1",
    u"\"読み / 記号\",\"\",\"   ・記号\",0,1,1",
    u"\"特殊文字 / １\",\"\",\"   ・特殊な文字の代用表現１\",0,1,0,\"・\"",
    u"\"特殊文字 / ２\",\"\",\"   ・特殊な文字の代用表現２\",0,1,2",
    u"\"その他 / 星座\",\"\",\"    ・星座\",0,1,1",
    u"\"その他 / 月\",\"\",\"    ・月\",0,1,1",
    u"\"その他 / 数学・算術記号\",\"\",\"    ・数学・算術記号\",0,1,1",
    u"\"その他 / 発音記号表\",\"\",\"    ・発音記号表\",0,1,1",
    u"\"その他 / 数量の単位\",\"\",\"    ・数量の単位\",0,1,2",
    u"\"その他 / 国名や地域名、言語名の略記\",\"\",\"    ・国名や地域名、言語名の略記\",0,1,2",
};

// Marks a row after which the writer adds a blank line.
constexpr bool kBlank = true;

// VXIFolder and NoOverWriteINI have no defaults, so SetDefaultSettings applies nothing to them.
// Aliases such as "DispLog" are accepted when reading, but only the name is written.
const GlobalKey kGlobalKeys[] = {
    {u"LexaFolder", u"", LexaFoldersField{}, kLexaDefaults, kBlank},
    {u"PluginFolder", u"", PluginFoldersField{}, kPluginDefaults, kBlank},
    {u"VXIFolder", u"", VxiFolderField{}, {}, kBlank},
    {u"DispHistory", u"DispLog", HistoryField{}, kHistoryDefaults, kBlank},
    {u"BootMode", u"", BootModeField{}, kZero},
    {u"KenMode", u"", SearchModeField{}, kNine},
    {u"MinTray", u"", FlagField{&Settings::MinTray}, kZero, kBlank},
    {u"PluginOpen", u"", ByteField{&Settings::PluginOpen}, kZero},
    {u"PluginViewer", u"", TextField{&Settings::PluginViewer}, kEmpty, kBlank},
    {u"UrlOpen", u"", ByteField{&Settings::UrlOpen}, kZero},
    {u"UrlViewer", u"", TextField{&Settings::UrlViewer}, kEmpty, kBlank},
    {u"HelpURL", u"", HelpUrlField{}, kHelpDefaults, kBlank},
    {u"w_Mai", u"", WindowField{WindowId::Mai}, kMaiDefault},
    {u"w_Url", u"", WindowField{WindowId::Url}, kUrlDefault},
    {u"w_Disp", u"", WindowField{WindowId::Disp}, kDispDefault},
    {u"w_Kanren", u"", WindowField{WindowId::Kanren}, kKanrenDefault},
    {u"w_History", u"w_Log", WindowField{WindowId::History}, kHistoryWindowDefault},
    {u"w_Jdata", u"", WindowField{WindowId::Jdata}, kJdataDefault},
    {u"w_Jinfo", u"", WindowField{WindowId::Jinfo}, kJinfoDefault},
    {u"w_Jquick", u"", WindowField{WindowId::Jquick}, kJquickDefault, kBlank},
    {u"f_MaiA", u"", FontField{FontId::MaiA}, kGothic9},
    {u"f_MaiB", u"", FontField{FontId::MaiB}, kGothic9},
    {u"f_Url", u"", FontField{FontId::Url}, kGothic9},
    {u"f_DispA", u"", FontField{FontId::DispA}, kGothic16},
    {u"f_DispYomi", u"", FontField{FontId::DispYomi}, kGothic9Italic},
    {u"f_DispB", u"", FontField{FontId::DispB}, kGothic9},
    {u"f_DispC", u"", FontField{FontId::DispC}, kMonospace9},
    {u"f_Kanren", u"", FontField{FontId::Kanren}, kGothic9},
    {u"f_History", u"f_Log", FontField{FontId::History}, kGothic9},
    {u"f_Prt", u"", FontField{FontId::Prt}, kMonospace9, kBlank},
    {u"ManualDat", u"", ManualField{}, kManualDefaults, kBlank},
    {u"NoOverWriteINI", u"", ReadOnlyInt16Field{}, {}},
};

using S = SectionSettings;
using C = ClipOptions;

// These defaults are applied to [default] only. ClipOptions pointers go to the section's Clip
// member, and Gname and Plug have no rows.
const SectionKey kSectionKeys[] = {
    {u"ViewColumn", u"", &S::ViewColumn, u"1"},
    {u"ViewYourei", u"", &S::ViewYourei, u"1"},
    {u"SortKanren", u"", &S::SortKanren, u"0"},
    {u"SortHistory", u"SortLog", &S::SortHistory, u"0"},
    {u"Grep", u"", &S::Grep, u"0"},
    {u"GrepMini", u"", &S::GrepMini, u"0"},
    {u"ConnectCR", u"", &S::ConnectCR, u"0"},
    {u"InsertCR", u"", &S::InsertCR, u"0"},
    {u"BlankAll", u"", &S::BlankAll, u"0"},
    {u"NameEng", u"", &S::NameEng, u"0"},
    {u"Douon", u"", &S::Douon, u"0", kBlank},
    {u"IttiZenKo", u"", &S::IttiZenKo, u"0"},
    {u"PrtSize", u"", &S::PrtSize, u"9", kBlank},
    {u"DispHistoryGet", u"DispLogGet", &S::DispHistoryGet, u"1"},
    {u"DispHistoryNum", u"DispLogNum", &S::DispHistoryNum, u"10", kBlank},
    {u"ClipIndent", u"", &C::Indent, u"0"},
    {u"ClipDicver", u"", &C::Dicver, u"1"},
    {u"ClipFname", u"", &C::Fname, u"0"},
    {u"ClipTname", u"", &C::Tname, u"1"},
    {u"ClipTsub", u"", &C::Tsub, u"1"},
    {u"ClipTimi", u"", &C::Timi, u"1"},
    {u"ClipColumn", u"", &C::Column, u"0"},
    {u"ClipYourei", u"", &C::Yourei, u"0"},
    {u"ClipUrl", u"", &C::Url, u"0"},
    {u"ClipRuigi", u"", &C::Ruigi, u"0"},
    {u"ClipTaigi", u"", &C::Taigi, u"0"},
    {u"ClipGenBun", u"", &C::GenBun, u"0"},
    {u"ClipRef", u"", &C::Ref, u"> "},
};

}  // namespace

// Spans over static arrays, so they stay valid for the whole run.
std::span<const GlobalKey> GlobalKeys() {
  return kGlobalKeys;
}

std::span<const SectionKey> SectionKeys() {
  return kSectionKeys;
}

}  // namespace quodlet::settings
