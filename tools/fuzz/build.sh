#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan into build-fuzz/.
# Run one: build-fuzz/fuzz_text -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/../.."
mkdir -p build-fuzz
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
core=(src/core/*.cpp)
settings=(src/settings/*.cpp)
dict=(src/dict/*.cpp)
search=(src/search/*.cpp)
present=(src/present/*.cpp)
ui=(src/ui/application.cpp src/ui/result_list.cpp)
defs=(-DQUODLET_VERSION_MAJOR=1 -DQUODLET_VERSION_MINOR=0)
clang++ "${flags[@]}" "${defs[@]}" tools/fuzz/fuzz_text.cpp "${core[@]}" "${dict[@]}" "${search[@]}" \
  -o build-fuzz/fuzz_text
clang++ "${flags[@]}" "${defs[@]}" tools/fuzz/fuzz_glossary.cpp "${core[@]}" "${settings[@]}" "${dict[@]}" \
  "${search[@]}" "${present[@]}" "${ui[@]}" -o build-fuzz/fuzz_glossary
