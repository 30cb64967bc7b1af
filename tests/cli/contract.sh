#!/usr/bin/env bash
# The command-line contract: outputs, exit codes and usage errors on the sample glossary.
set -uo pipefail
cli="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$sample"/. "$work"
cd "$work"
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failures=$((failures + 1))
  fi
}

check "info entry count" 166 "$("$cli" info | grep -o '"EntryCount": [0-9]*' | grep -o '[0-9]*$')"
check "shortened list" "ポート (接続口) :hard
ポート (通信) :net
ポート番号" "$("$cli" search --mode 0 --match 0 ポート)"
check "single hit loses its group" "TCP/IP" "$("$cli" search --mode 0 --match 1 TCP/)"
check "no hits" "" "$("$cli" search --mode 0 --match 3 存在しない語)"
"$cli" search --mode 0 --match 3 存在しない語; check "no hits exit" 0 $?
check "empty text without BlankAll" "" "$("$cli" search "")"
check "empty text with BlankAll" 166 "$("$cli" --set 'BlankAll = 1' search --mode 0 --match 0 "" | wc -l | tr -d ' ')"
check "redirect title" '"DispTitle": "パソコン → パーソナルコンピュータ",' \
  "$("$cli" show パソコン | grep '"DispTitle"' | sed 's/^ *//')"
"$cli" show 存在しない語 2>/dev/null; check "show of nothing exits 1" 1 $?
"$cli" nosuchcommand 2>/dev/null; check "unknown command exits 2" 2 $?
"$cli" search --mode 12 x 2>/dev/null; check "bad mode exits 2" 2 $?
"$cli" --boot 7 info 2>/dev/null; check "bad boot mode exits 2" 2 $?
"$cli" copy ATM >copy.txt
check "copy keeps CR LF on every line" "$(wc -l <copy.txt)" "$(tr -cd '\r' <copy.txt | wc -c)"
check "copy starts with the quoted glossary name" "> ヴェルノ・サンプル版" "$(head -1 copy.txt | tr -d '\r')"
check "directory of a linked tree" "←  (トップ)" "$("$cli" dir /ソフトウェア | head -1)"
check "link node has two arrows" 1 "$("$cli" dir /ソフトウェア | grep -c '^→→ 通信ソフト$')"
check "blank separator after the subdirectories" "5" "$("$cli" dir /通信 | grep -n '^$' | head -1 | cut -d: -f1)"
check "unknown path lists the top" "→ 通信" "$("$cli" dir /nothing | head -1)"
# The dictionary data window's content and the information window's excerpts.
check "data totals" '"EntryCount": 166,' "$("$cli" data | grep -m1 '"EntryCount"' | sed 's/^ *//')"
check "data row key and column" '"Key": "k002001",
"Name": "soft::soft.dic",' "$("$cli" data | grep -A1 '"k002001"' | sed 's/^ *//')"
check "index mode counts the headwords" 38 \
  "$("$cli" --boot index data | grep -A10 '"k002001"' | grep -o '"DicEntryCount": [0-9]*' | grep -o '[0-9]*$')"
check "selection totals" '"Selected": {
"DicFileCount": 2,
"EntryCount": 65,
"DicBytesTotal": 12364' "$("$cli" data --select k001001 k001002 k001001 | grep -A3 '"Selected"' | sed 's/^ *//')"
"$cli" data --select k009009 >/dev/null 2>&1; check "unknown row exits 1" 1 $?
"$cli" data --select 2>/dev/null; check "select without keys exits 2" 2 $?
check "excerpt titles" 27 "$("$cli" manual | wc -l | tr -d ' ')"
check "first title" "クオドレ / 基本の使い方" "$("$cli" manual | head -1)"
"$cli" manual 14 >manual.txt
check "excerpt keeps CR LF" "$(wc -l <manual.txt)" "$(tr -cd '\r' <manual.txt | wc -c)"
check "excerpt text" "    0 ぜろ   1 いち   2 に     3 さん   4 よん" "$(head -1 manual.txt | tr -d '\r')"
"$cli" manual 27 2>/dev/null; check "no such excerpt exits 1" 1 $?
"$cli" manual x 2>/dev/null; check "bad position exits 2" 2 $?
# The companion windows' lists and the opening decisions.
check "related lines" "←プロトコル /通信/プロトコル
★TCP/IP
◆UDP" "$("$cli" related 'TCP (protocol) :net')"
check "related sorted, a homonym in another group" " ←プロトコル /通信/プロトコル
ポート (接続口) :hard" "$("$cli" related --sorted 'ポート (通信)')"
check "history as stored" "＃URL
★ポート (接続口) :hard
＃パソコン → パーソナルコンピュータ
●OSI 参照モデル" "$("$cli" history)"
check "history sorted" "OSI 参照モデル" "$("$cli" history --sorted | head -1)"
check "links tree" "RT		URL
U001	RT	https://example.org/verno/url URL の書き方の早見表
S002	RT	手順ごとの例
U003	S002	https://example.org/verno/url/web ウェブの URL" "$("$cli" links URL | head -4)"
check "links plug-in node" "P001	RT	url-parts.txt URL の各部の名前" "$("$cli" links URL | tail -1)"
check "open a link" '"action": "open-url",' "$("$cli" links URL --open U003 | grep action | sed 's/^ *//')"
check "open a plug-in" "\"$PWD/plugin/url-parts.txt\"" \
  "$("$cli" links URL --open P001 | grep url-parts | sed 's/^ *//')"
check "a program plug-in asks first" 1 "$("$cli" links パリティ --open P001 | grep -c はプログラムです)"
check "no viewer: nothing" '"action": "none"' "$("$cli" links URL --open U003 --tool | grep action | sed 's/^ *//')"
check "viewer as an argument list" "/bin/echo" \
  "$("$cli" --set 'UrlViewer = /bin/echo' links URL --open U003 --tool | grep program | grep -o /bin/echo)"
"$cli" --set 'UrlViewer = no-such-viewer' links URL --open U003 --tool >/dev/null
check "missing viewer exits 1" 1 $?
"$cli" links URL --open RT >/dev/null; check "root opens nothing" 0 $?
"$cli" links URL --open X999 2>/dev/null; check "no such node exits 1" 1 $?
"$cli" links URL --tool 2>/dev/null; check "--tool without --open exits 2" 2 $?
# A full-text search in vxi mode keeps the index files in step as any vxi start does.
"$cli" --boot vxi search --mode 5 暗号 >/dev/null
other="$(md5sum net/net2.vxi)"
touch -d '2030-01-02 03:04:05' net/net1.dic
check "vxi full-text search hits" "$("$cli" --boot index search --mode 5 暗号)" \
  "$("$cli" --boot vxi search --mode 5 暗号)"
check "stale index rewritten by a full-text search" "2030/01/02 03:04:05" \
  "$(sed -n 2p net/net1.vxi | tr -d '\r')"
check "current index left as it was" "$other" "$(md5sum net/net2.vxi)"
# The settings file is read but never written.
before="$(md5sum quodlet.ini)"
"$cli" --set 'KenMode = 5' info >/dev/null
check "quodlet.ini untouched" "$before" "$(md5sum quodlet.ini)"
exit $((failures > 0))
