#!/usr/bin/env bash
# Copies the icons the symbol table names (src/style/SymbolTable.cpp) from the published Tabler
# Icons package into src/style/icons/, with the package's licence, and removes icons no longer named.
# Usage: scripts/refresh-icons.sh [VERSION]   (needs npm; default: the version the icons came from)
set -euo pipefail

version=${1:-3.56.0}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
icons=$root/src/style/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "@tabler/icons@$version" >/dev/null && tar xzf tabler-icons-"$version".tgz)
package=$work/package/icons

mapfile -t used < <(grep -oE '"(outline|filled)/[a-z0-9-]+\.svg"' "$root/src/style/SymbolTable.cpp" | tr -d '"' | sort -u)
missing=0
for file in "${used[@]}"; do
    if [ ! -f "$package/$file" ]; then
        echo "refresh-icons: $file is not in @tabler/icons $version" >&2
        missing=1
    fi
done
[ $missing -eq 0 ] || exit 1

rm -rf "$icons/outline" "$icons/filled"
for file in "${used[@]}"; do
    mkdir -p "$icons/$(dirname "$file")"
    cp "$package/$file" "$icons/$file"
done
cp "$work/package/LICENSE" "$icons/LICENSE"
echo "@tabler/icons $version" >"$icons/VERSION"
echo "refresh-icons: ${#used[@]} icons from @tabler/icons $version in $icons"
