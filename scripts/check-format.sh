#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format says; prints the
# files that are not. To format them: clang-format -i <files>.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$file" > /dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted as .clang-format says (run clang-format -i on them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
