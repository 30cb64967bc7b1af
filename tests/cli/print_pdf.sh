#!/usr/bin/env bash
# quodlet-cli print --pdf: the entry's page laid out as "印刷(&P)" prints it, read back with
# pdftotext; long entries go on over further pages; bad output paths leave no file behind.
set -uo pipefail
cli="$1"
sample="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cp -r "$sample"/. "$work"
cd "$work"
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1:"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | head -20
    failures=$((failures + 1))
  fi
}
# PDF text maps some kanji to their radicals' code points and "・" to U+2027 (one glyph serves
# both); compare in compatibility form.
nfkc() {
  python3 -c 'import sys, unicodedata
sys.stdout.write(unicodedata.normalize("NFKC", sys.stdin.read()).replace("\u2027", "\u30fb"))'
}
# The lines of the PDF's text, without blank lines and page breaks.
pdf_lines() { pdftotext "$@" - | tr -d '\f' | sed '/^[[:space:]]*$/d' | nfkc; }
# The body lines of the entry with headword $2 in DIC file $1, as the file holds them (trimmed).
dic_lines() {
  iconv -f CP932 -t UTF-8 "$1" | tr -d '\r' | sed -n "/^#$2\$/,/^[#\/]/p" | sed '1d;$d' |
    sed 's/^ *//'
}

# The header lines, "#" and the title, then the entry's own lines in order.
"$cli" print "TCP (protocol)" --pdf tcp.pdf
check "print exits 0" 0 $?
expected="$({
  printf '%s\n' "ヴェルノ・サンプル版" "通信・ネットワーク 通信手順辞書" "第3版 2026" \
    "#TCP (protocol)"
  dic_lines net/net1.dic "TCP (protocol)"
} | nfkc)"
check "page lines" "$expected" "$(pdf_lines tcp.pdf)"
check "one page" "Pages:           1" "$(pdfinfo tcp.pdf | grep '^Pages:')"
check "A4 by default" "A4" "$(pdfinfo tcp.pdf | grep -o '(A4)' | tr -d '()')"
"$cli" --set 'PrtSize = 11' print "TCP (protocol)" --pdf a5.pdf
check "PrtSize 11 prints on A5" "A5" "$(pdfinfo a5.pdf | grep -o '(A5)' | tr -d '()')"

# A long entry goes on over a second page, its lines in order.
mkdir long
(
  cd long
  printf '[INFO]\r\nNAME=試験用語集\r\n#\r\nlong\tlong.inf\t試験グループ\r\n' |
    iconv -f UTF-8 -t CP932 >file.gl
  mkdir long
  touch long/long.wlf  # marks the group's folder as a dictionary folder
  printf 'INDEX=long.tag\r\n#\r\nlong.dic\t試験辞書\t説明\t2020/01/01\t第1版\t2020\r\n' |
    iconv -f UTF-8 -t CP932 >long/long.inf
  printf '/試験\t試験\r\n' | iconv -f UTF-8 -t CP932 >dir.lst
  {
    printf -- '--------------------\r\n試験辞書\r\n--------------------\r\n/試験\r\n#多くの行\r\n'
    printf '        [おおくのぎょう] [名]\r\n'
    for i in $(seq 1 100); do printf '        ・本文の %d 行目。\r\n' "$i"; done
    printf '#次の項目\r\n        [つぎ]\r\n        ・次。\r\n'
  } | iconv -f UTF-8 -t CP932 >long/long.dic
)
(cd long && "$cli" --boot search print 多くの行 --pdf ../long.pdf)
check "long entry exits 0" 0 $?
pages="$(pdfinfo long.pdf | sed -n 's/^Pages: *//p')"
check "long entry spans two pages" 2 "$pages"
expected="$({
  printf '%s\n' "試験用語集" "試験グループ 試験辞書" "第1版 2020" "#多くの行"
  dic_lines long/long/long.dic "多くの行"
} | nfkc)"
check "long entry lines in order" "$expected" "$(pdf_lines long.pdf)"
check "page 1 starts with the header" "試験用語集" "$(pdf_lines -f 1 -l 1 long.pdf | head -1)"
check "page 2 ends with the last line" "・本文の 100 行目。" "$(pdf_lines -f 2 -l 2 long.pdf | tail -1)"

# Bad output paths: a clear message, exit 1, and no file left behind.
"$cli" print "TCP (protocol)" --pdf no/such/folder/x.pdf 2>err.txt
check "missing folder exits 1" 1 $?
check "missing folder is named" 1 "$(grep -c 'no/such/folder/ does not exist' err.txt)"
check "missing folder leaves nothing" "" "$(ls -d no 2>/dev/null)"
mkdir sub
"$cli" print "TCP (protocol)" --pdf sub 2>err.txt
check "a folder as FILE exits 1" 1 $?
check "a folder as FILE is told" 1 "$(grep -c 'it is a folder' err.txt)"
if [ "$(id -u)" != 0 ]; then  # root writes into read-only folders
  mkdir locked
  chmod a-w locked
  "$cli" print "TCP (protocol)" --pdf locked/x.pdf 2>err.txt
  check "read-only folder exits 1" 1 $?
  check "read-only folder is told" 1 "$(grep -c 'not writable' err.txt)"
  check "read-only folder stays empty" "" "$(ls -A locked)"
fi
"$cli" print 存在しない語 --pdf none.pdf 2>/dev/null
check "unknown entry exits 1" 1 $?
check "unknown entry writes nothing" "" "$(ls none.pdf 2>/dev/null)"
"$cli" print "TCP (protocol)" 2>/dev/null
check "print without --pdf is a usage error" 2 $?
check "no temporary files left" "" "$(ls -A | grep -F '.tmp-')"
# A program copied without its PDF module says so and writes nothing.
mkdir alone
cp "$cli" alone/
alone/quodlet-cli print "TCP (protocol)" --pdf alone.pdf 2>err.txt
check "without the module exits 1" 1 $?
check "without the module is told" 1 "$(grep -c 'no PDF output' err.txt)"
check "without the module writes nothing" "" "$(ls alone.pdf 2>/dev/null)"

# The command-line program starts without Qt; its PDF module beside it draws the pages with
# Qt's GUI module, never with its widgets.
check "no Qt in the program" "" "$(readelf -d "$cli" | grep NEEDED | grep Qt6)"
needed="$(readelf -d "$(dirname "$cli")/quodlet-cli-pdf.so" | grep NEEDED)"
check "Qt's GUI module in the PDF module" 1 "$(grep -c 'libQt6Gui' <<<"$needed")"
check "no widgets linked" "" "$(grep -E 'Qt6(Widgets|PrintSupport)' <<<"$needed")"
exit $((failures > 0))
