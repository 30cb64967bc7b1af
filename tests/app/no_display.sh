#!/usr/bin/env bash
# quodlet where no display can be opened: one line on standard error naming what is missing
# and quodlet-cli, status 1 (not an abort); and --help explaining every start-up option.
set -uo pipefail
quodlet="$1"
sample="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$sample"/. "$work"
cd "$work"
failures=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}

# X11 asked for, but no DISPLAY (and no Wayland either).
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$quodlet" /silent >out.txt 2>err.txt
status=$?
[ "$status" = 1 ] || fail "status without a display: $status"
[ "$(wc -l <err.txt)" = 1 ] || fail "not one line on standard error: $(cat err.txt)"
grep -q "DISPLAY" err.txt || fail "the message does not say what is missing: $(cat err.txt)"
grep -q "quodlet-cli" err.txt || fail "the message does not name quodlet-cli: $(cat err.txt)"
[ ! -s out.txt ] || fail "standard output is not empty: $(cat out.txt)"

# A display named that cannot be reached.
env -u WAYLAND_DISPLAY DISPLAY=:97531 QT_QPA_PLATFORM=xcb "$quodlet" >/dev/null 2>err.txt
status=$?
[ "$status" = 1 ] || fail "status with an unreachable display: $status"
grep -q ":97531" err.txt || fail "the unreachable display is not named: $(cat err.txt)"

# Every start-up option is explained.
help="$("$quodlet" --help)" || fail "--help exits with $?"
for option in /start /index /search /vxi /remakevxi /section /minimize /silent /refresh \
  /clearhistory --version; do
  grep -q -- "^  $option" <<<"$help" || fail "--help does not explain $option"
done

# Nothing was written without windows.
cmp -s "$sample/quodlet.ini" quodlet.ini || fail "quodlet.ini changed"
exit $((failures > 0))
