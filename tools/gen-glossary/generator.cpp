/*
 * Builds a synthetic glossary from one seeded engine: Writer draws headwords, readings and
 * sentences from fixed word tables or, when rich, from a generated lexicon. TextFile collects
 * lines as UTF-16 with CRLF endings, counts them, and encodes to Shift JIS only on Save.
 * GenerateGlossary writes dir.lst first, then for each group the DIC files, its .inf and its .tag
 * index, and file.gl last. Every random choice comes from the one Writer in a fixed order, so
 * adding, removing or reordering a draw changes all later output.
 */
#include "generator.h"

#include "core/sjis.h"
#include "core/utf.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace quodlet::tools {
namespace {

using core::Utf8ToUtf16;

// Katakana leaves out the last two entries for a word's first syllable, so ン and ー must stay at
// the end.
const char* const kSyllables[] = {"ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ",
                                  "シ", "ス", "セ", "ソ", "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ",
                                  "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ", "ム",
                                  "メ", "モ", "ラ", "リ", "ル", "レ", "ロ", "ガ", "ギ", "グ", "ゲ",
                                  "ゴ", "バ", "ビ", "ブ", "ベ", "ボ", "パ", "ピ", "プ", "ン", "ー"};
// GenerateGlossary reads entries 0 to 19 for the ten category names, so at least twenty are
// needed.
const char* const kKanji[] = {"情報", "通信", "記憶", "演算", "装置", "方式", "制御", "回線",
                              "符号", "暗号", "検索", "索引", "処理", "網",   "端末", "表示",
                              "入力", "出力", "並列", "分散", "論理", "物理", "仮想", "実体"};
const char* const kWords[] = {"計算機", "利用者", "手順", "仕組み",   "規格",     "領域", "単位",
                              "要素",   "構造",   "機能", "性能",     "信号",     "伝送", "変換",
                              "管理",   "接続",   "保存", "読み出し", "書き込み", "設定", "命令",
                              "資源",   "経路",   "応答", "要求",     "形式"};
const char* const kVerbs[] = {"を扱う。",     "に用いる。", "を示す。",     "を高める。",
                              "を制御する。", "を保つ。",   "を記録する。", "を送る。"};
const char* const kPos[] = {"名", "名・サ変", "形動", "略"};

// RichSentence puts one of these between consecutive lexicon words and one of kEndings after the
// last.
const char* const kParticles[] = {"の",   "は", "を", "に", "が",     "と",     "で",
                                  "から", "へ", "や", "、", "による", "として", "について"};
const char* const kEndings[] = {"。",       "する。",     "である。",     "とされる。",
                                "を行う。", "ができる。", "に対応する。", "を指す。"};

class Writer {
 public:
  // MakeLexicon draws from rng_ before anything else does, so turning rich on changes even the
  // plain parts of the output.
  explicit Writer(uint32_t seed, bool rich) : rng_(seed) {
    if (rich) MakeLexicon();
  }
  // Reduces the raw 32-bit value modulo n, so n must be above zero.
  uint32_t Pick(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
  // Chance(250) is true for draws 0 to 249 of 1000, about one time in four.
  bool Chance(uint32_t per_thousand) { return Pick(1000) < per_thousand; }

  std::string Katakana(int min_len, int max_len) {
    // Both bounds are inclusive: Katakana(2, 6) draws Pick(5) and gives 2 to 6 syllables.
    int n = min_len + static_cast<int>(Pick(static_cast<uint32_t>(max_len - min_len + 1)));
    std::string s;
    for (int i = 0; i < n; ++i)
      s += kSyllables[Pick(std::size(kSyllables) - (i == 0 ? 2 : 0))];
    return s;
  }
  std::string Acronym() {
    std::string s;
    int n = 2 + static_cast<int>(Pick(4));
    for (int i = 0; i < n; ++i)
      s.push_back(static_cast<char>('A' + Pick(26)));
    return s;
  }
  std::string Headword() {
    // Out of ten draws: 0 and 1 give an acronym, 2 two kanji, 3 an acronym with katakana, 4
    // katakana with kanji in parentheses, and 5 to 9 plain katakana.
    switch (Pick(10)) {
      case 0:
      case 1:
        return Acronym();
      case 2:
        return std::string(kKanji[Pick(std::size(kKanji))]) + kKanji[Pick(std::size(kKanji))];
      case 3:
        return Acronym() + " " + Katakana(2, 4);
      case 4:
        return Katakana(3, 5) + " (" + kKanji[Pick(std::size(kKanji))] + ")";
      default:
        return Katakana(2, 6);
    }
  }
  std::string Sentence() {
    // With a lexicon, 75% of sentences are rich. Otherwise the common word is added 5% of the time
    // and the rare word 0.1%.
    if (!lexicon_.empty() && !Chance(250)) return RichSentence();
    std::string s = kWords[Pick(std::size(kWords))];
    s += "の";
    s += kWords[Pick(std::size(kWords))];
    if (Chance(50)) s += kCommonWord;
    if (Chance(1)) s += kRareWord;
    s += kVerbs[Pick(std::size(kVerbs))];
    return s;
  }

 private:
  // Words in rank order, picked with probability falling as 1/rank: kanji compounds from the
  // first level of JIS kanji, katakana and hiragana words, Latin words and numbers.
  void MakeLexicon() {
    // Keeps only the two-byte codes that decode to exactly one character in the CJK unified
    // ideograph range.
    std::vector<std::u16string> kanji;
    for (int lead = 0x88; lead <= 0x98; ++lead) {
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
        const std::u16string c = core::SjisDecode(code);
        if (c.size() == 1 && c[0] >= 0x4E00 && c[0] <= 0x9FFF) kanji.push_back(c);
      }
    }
    constexpr uint32_t kLexiconSize = 30000;
    for (uint32_t i = 0; i < kLexiconSize; ++i) {
      std::u16string word;
      // Split of 100: 0–54 kanji compounds, 55–74 katakana, 75–84 hiragana, 85–96 Latin, 97–99
      // numbers.
      const uint32_t kind = Pick(100);
      if (kind < 55) {
        for (uint32_t n = 2 + Pick(3); n > 0; --n)
          word += kanji[Pick(static_cast<uint32_t>(kanji.size()))];
      } else if (kind < 75) {
        // 3 to 7 characters from U+30A1 to U+30F3. ー is chosen 8% of the time, but never as the
        // final character, and Chance is not drawn for that final one.
        for (uint32_t n = 3 + Pick(5); n > 0; --n)
          word.push_back(static_cast<char16_t>(n > 1 && Chance(80) ? u'ー' : 0x30A1 + Pick(83)));
      } else if (kind < 85) {
        // 2 to 4 characters from U+3041 to U+3093.
        for (uint32_t n = 2 + Pick(3); n > 0; --n)
          word.push_back(static_cast<char16_t>(0x3041 + Pick(83)));
      } else if (kind < 97) {
        // 2 to 10 letters, each uppercase 30% of the time.
        for (uint32_t n = 2 + Pick(9); n > 0; --n)
          word.push_back(static_cast<char16_t>((Chance(300) ? u'A' : u'a') + Pick(26)));
      } else {
        word = Utf8ToUtf16(std::to_string(Pick(100000)));
      }
      // Stored as UTF-8 because sentences are assembled as UTF-8 and TextFile::Line converts them.
      lexicon_.push_back(core::Utf16ToUtf8(word));
    }
    // Unit-wide intervals give rank k the weight 1/(k + 0.5 + 0.5) = 1/(k+1). Rank 0 then comes up
    // about 1 in 10.9 draws, the sum of 1/k up to 30000.
    rank_ = std::discrete_distribution<uint32_t>(kLexiconSize, 0.0, 1.0 * kLexiconSize,
                                                 [](double r) { return 1.0 / (r + 0.5); });
  }
  const std::string& LexiconWord() { return lexicon_[rank_(rng_)]; }
  // 3 to 10 words. The words before the last are each followed by a particle, and the last one by
  // an ending. The common and rare words go in front.
  std::string RichSentence() {
    std::string s;
    for (uint32_t n = 3 + Pick(8); n > 0; --n) {
      s += LexiconWord();
      s += n > 1 ? kParticles[Pick(std::size(kParticles))] : kEndings[Pick(std::size(kEndings))];
    }
    if (Chance(50)) s.insert(0, kCommonWord);
    if (Chance(1)) s.insert(0, kRareWord);
    return s;
  }

  // The single source of every draw; the output depends on the seed and on the order of the calls.
  std::mt19937 rng_;
  std::vector<std::string> lexicon_;
  std::discrete_distribution<uint32_t> rank_;  // the first words far more often
};

// The line count gives the .tag index the line number of the headword just written.
struct TextFile {
  std::u16string text;
  uint32_t lines = 0;
  void Line(const std::string& utf8) {
    text += Utf8ToUtf16(utf8);
    text += u"\r\n";
    ++lines;
  }
  // Returns the encoded size, which GenerateGlossary adds to dic_bytes for DIC files only.
  uint64_t Save(const std::filesystem::path& path) const {
    std::string bytes = core::SjisEncode(text);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes.size();
  }
};

}  // namespace

GeneratorResult GenerateGlossary(const std::string& folder, const GeneratorOptions& options) {
  namespace fs = std::filesystem;
  fs::path root(folder);
  fs::create_directories(root);
  Writer w(options.seed, options.rich);
  GeneratorResult result;

  // Directories: ten top-level categories with ten subdirectories each, and a few links.
  std::vector<std::string> dirs;
  TextFile dir_lst;
  // Gives 110 directories: each top level at index a*11, followed by its ten subdirectories.
  // dir.lst gets 120 lines, because each category also has a link line.
  for (int a = 0; a < 10; ++a) {
    std::string top = std::string("/") + kKanji[a * 2] + kKanji[a * 2 + 1];
    dirs.push_back(top);
    dir_lst.Line(top + "\t" + kKanji[a * 2] + kKanji[a * 2 + 1]);
    for (int b = 0; b < 10; ++b) {
      // For a=0, b=0 this gives /情報通信/計算機0.
      std::string sub = top + "/" + kWords[(a + b) % std::size(kWords)] + std::to_string(b);
      dirs.push_back(sub);
      dir_lst.Line(sub + "\t" + kWords[(a + b) % std::size(kWords)] + std::to_string(b));
    }
    // Targets ((a+3)%10)*11 modulo the directories written so far, which is always a top-level
    // entry. For a=0, 33 % 11 = 0 links to its own top. For a=6, 99 % 77 = 22 links to the third
    // category.
    dir_lst.Line(top + "/リンク\t" + dirs[(a + 3) % 10 * 11 % dirs.size()] + "\tリンク");
  }
  dir_lst.Save(root / "dir.lst");

  TextFile gl;
  gl.Line("[INFO]");
  gl.Line("NAME=合成用語集");
  gl.Line("EDITION=" + std::to_string(options.entries) + "語版");
  gl.Line("#");
  // Both counts must be above zero, because count takes entries modulo this product.
  const uint32_t files_total = options.groups * options.files_per_group;
  uint32_t made = 0;
  for (uint32_t g = 1; g <= options.groups; ++g) {
    std::string gname = "g" + std::to_string(g);
    gl.Line(gname + "\t" + gname + ".inf\tグループ" + std::to_string(g));
    TextFile info, tag;
    info.Line("NAME=グループ" + std::to_string(g));
    info.Line("INDEX=" + gname + ".tag");
    info.Line("#");
    for (uint32_t f = 1; f <= options.files_per_group; ++f) {
      std::string dic_name = gname + "_" + std::to_string(f) + ".dic";
      info.Line(dic_name + "\t辞書" + std::to_string(g) + "-" + std::to_string(f) +
                "\t合成データ\t2004/05/06\t第" + std::to_string(f) + "版\t2004\t-");
      const uint32_t file_index = (g - 1) * options.files_per_group + (f - 1);
      // Spreads the remainder over the first files. For 10000 entries over 6 files, 10000/6 is
      // 1666 remainder 4, so files 0–3 get 1667 and files 4–5 get 1666.
      const uint32_t count =
          options.entries / files_total + (file_index < options.entries % files_total ? 1 : 0);
      TextFile dic;
      dic.Line("------------------------------");
      dic.Line("合成用語集 " + dic_name);
      dic.Line("------------------------------");
      for (uint32_t i = 0; i < count; ++i) {
        // Directory lines come before the headword, 30% and 8% of the time. They shift the line
        // numbers the index records.
        if (w.Chance(300)) dic.Line(dirs[w.Pick(static_cast<uint32_t>(dirs.size()))]);
        if (w.Chance(80)) dic.Line(dirs[w.Pick(static_cast<uint32_t>(dirs.size()))]);
        std::string head = w.Headword();
        dic.Line("#" + head);
        tag.Line(dic_name + "(" + std::to_string(dic.lines) + ")0#" + head + " [" + gname + "]");
        dic.Line("        [" + w.Katakana(2, 6) + "] [" + kPos[w.Pick(std::size(kPos))] + "] " +
                 w.Sentence());
        // 3% of entries are only a cross-reference. made is still incremented before continue, so
        // every iteration counts once.
        if (w.Chance(30)) {
          dic.Line("        →" + w.Headword());
          ++made;
          continue;
        }
        // 1 to 3 paragraphs of two sentences each; 40% of them get an indented continuation line.
        int paragraphs = 1 + static_cast<int>(w.Pick(3));
        for (int p = 0; p < paragraphs; ++p) {
          dic.Line("        ・" + w.Sentence() + w.Sentence());
          if (w.Chance(400)) dic.Line("          " + w.Sentence());
        }
        if (w.Chance(200)) dic.Line("        ★" + w.Headword());
        if (w.Chance(60)) dic.Line("        ◆" + w.Headword());
        if (w.Chance(80)) {
          dic.Line("        ▼参考");
          // made never resets across groups, so link and figure numbers are unique within one run.
          dic.Line("        ▽https://example.org/" + std::to_string(made) + " 解説");
        }
        if (w.Chance(20)) dic.Line("        ＠" + gname + "_" + std::to_string(made) + ".txt 図");
        if (w.Chance(100)) dic.Line("        ※" + w.Sentence());
        if (w.Chance(100)) dic.Line("        【用例】" + w.Sentence());
        ++made;
      }
      result.dic_bytes += dic.Save(root / dic_name);
    }
    info.Save(root / (gname + ".inf"));
    tag.Save(root / (gname + ".tag"));
  }
  gl.Save(root / "file.gl");
  TextFile man;
  man.Line("合成用語集の説明");
  man.Save(root / "vrnoall.man");
  // Every iteration increments made exactly once, so this equals the sum of the counts,
  // options.entries.
  result.entries = made;
  return result;
}

}  // namespace quodlet::tools
