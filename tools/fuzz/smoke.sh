#!/usr/bin/env bash
# A short run of every fuzz target over the corpus kept in the repository (SECONDS_EACH, 60 by
# default). New inputs go to a scratch folder; a crash fails the run and leaves its input there.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/fuzz/build.sh
seconds="${SECONDS_EACH:-60}"
scratch="$(mktemp -d)"
status=0
for kind in text dic vxi lists settings fulltext; do
  mkdir -p "$scratch/$kind"
  echo "== fuzz_$kind for ${seconds}s"
  if ! (cd "$scratch" && "$OLDPWD/build-fuzz/tools/fuzz/fuzz_$kind" -max_total_time="$seconds" \
        -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$scratch/" \
        "$scratch/$kind" \
        "$OLDPWD/tools/fuzz/corpus/$kind" 2>&1 | tail -4); then
    status=1
  fi
  if ls "$scratch"/crash-* "$scratch"/timeout-* "$scratch"/leak-* >/dev/null 2>&1; then
    echo "fuzz_$kind found a failing input: see $scratch" >&2
    status=1
  fi
done
[ "$status" = 0 ] && rm -rf "$scratch"
exit "$status"
