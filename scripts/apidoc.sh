#!/usr/bin/env bash
# Regenerates docs/API.md, the interface reference of the published objects,
# from the meta-objects and docs/api-notes.txt (the test api_reference
# fails while the committed file differs from what this writes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target reminder-apidoc >/dev/null
build/tools/reminder-apidoc --notes docs/api-notes.txt --output docs/API.md
echo "apidoc: docs/API.md written"
