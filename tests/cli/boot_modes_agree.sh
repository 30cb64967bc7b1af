#!/usr/bin/env bash
# Every command gives the same output whichever boot mode loaded the sample glossary.
set -euo pipefail
cli="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$sample"/. "$work"
cd "$work"

commands=(
  "search TCP"
  "search --mode 0 --match 0 ポート"
  "search --mode 0 --match 1 あ"
  "search --mode 5 暗号"
  "search --mode 3 TCP"
  "search --mode 4 略"
  "search --mode 6 語源"
  "search --mode 7 example"
  "search --mode 8 --raw データ"
  "search --mode 0 --match 0 --grep ^[あ-お]"
  "show TCP (protocol) :net"
  "show パソコン"
  "show ＃ポート (通信) :net"
  "show ｱﾅﾛｸﾞ"
  "copy ATM"
  "copy TCP (protocol) :net --gname --plug"
  "dir /通信/プロトコル"
  "data --select k001002 k003001"
  "manual 7"
)
status=0
for mode in index vxi search vxi; do
  for i in "${!commands[@]}"; do
    read -r -a args <<<"${commands[$i]}"
    # Items with blanks are passed whole: everything after the command word.
    case "${args[0]}" in
      show) out="$("$cli" --boot "$mode" show "${commands[$i]#show }")" ;;
      dir) out="$("$cli" --boot "$mode" dir "${commands[$i]#dir }")" ;;
      copy)
        rest="${commands[$i]#copy }"
        flags=()
        while [[ "$rest" == *" --"* ]]; do flags+=("--${rest##* --}"); rest="${rest% --*}"; done
        out="$("$cli" --boot "$mode" copy "$rest" "${flags[@]}")" ;;
      *) out="$("$cli" --boot "$mode" "${args[@]}")" ;;
    esac
    if [ "$mode" = index ]; then
      printf '%s' "$out" >"expected.$i"
    elif ! diff -u "expected.$i" <(printf '%s' "$out") >/dev/null; then
      echo "boot mode $mode differs for: ${commands[$i]}"
      diff -u "expected.$i" <(printf '%s' "$out") || true
      status=1
    fi
  done
done
exit $status
