#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan into build-fuzz/.
# Run one over its corpus: build-fuzz/tools/fuzz/fuzz_dic -max_total_time=60 tools/fuzz/corpus/dic
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUODLET_FUZZ=ON -DQUODLET_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_text fuzz_dic fuzz_vxi fuzz_lists \
  fuzz_settings fuzz_fulltext
