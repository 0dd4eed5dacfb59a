#!/usr/bin/env bash
# The house style, checked; any finding fails:
# - clang-format over every tracked C++ file;
# - qmllint over every QML module (ninja all_qmllint): Qt 6.4's qmllint exits non-zero on any message
#   of level warning (levels: qmllint --help, or a .qmllint.ini in a folder above the files);
# - clang-tidy over the C++ files a change touches: every change from BASE to the working tree, plus
#   untracked files. A changed source is checked if build/compile_commands.json compiles it; a changed
#   header through one source that includes it (its own .cpp first, else one found in ninja's
#   dependency log). Findings count only in the changed files themselves; generated files are skipped.
# Usage: scripts/lint.sh [--format-only] [BASE]
#   BASE: the revision the change starts from (default: HEAD, i.e. the uncommitted change);
#   scripts/test.sh passes HEAD~1 (the last commit and anything uncommitted).
# QUILLMERE_BUILD_DIR: the build tree (default: build); QUILLMERE_JOBS: clang-tidy runs at once (default: 2).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
format_only=false
if [ "${1:-}" = "--format-only" ]; then
    format_only=true
    shift
fi
base=${1:-HEAD}
build_dir=$(realpath -ms "${QUILLMERE_BUILD_DIR:-"$root/build"}")
jobs=${QUILLMERE_JOBS:-2}
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint: the files above drift from .clang-format; run: clang-format -i FILE…" >&2
    status=1
else
    echo "lint: formatting of ${#sources[@]} files is clean"
fi
$format_only && exit $status

# Without the target there would be nothing to check the QML with, which must not pass for clean.
if [ -n "$(git ls-files '*.qml')" ]; then
    if ninja -C "$build_dir" -k 0 all_qmllint; then
        echo "lint: qmllint is clean"
    else
        echo "lint: qmllint found the warnings above (or could not run)" >&2
        status=1
    fi
fi

# Prints one line per dependency of an object file that is one of the headers in file $1: the
# header, a tab, and the source of that object file, both as normalised absolute paths.
includers() {
    ninja -C "$build_dir" -t deps 2>/dev/null | awk -v build="$build_dir" -v wanted="$1" '
        function norm(p,   n, parts, out, i, k, r) {
            if (p !~ /^\//) p = build "/" p
            n = split(p, parts, "/"); k = 0
            for (i = 2; i <= n; i++) {
                if (parts[i] == "" || parts[i] == ".") continue
                if (parts[i] == "..") { if (k > 0) k--; continue }
                out[++k] = parts[i]
            }
            r = ""; for (i = 1; i <= k; i++) r = r "/" out[i]
            return r
        }
        BEGIN { while ((getline h < wanted) > 0) { need[h] = 1; b = h; sub(/.*\//, "", b); names[b] = 1 } }
        /^[^ ]/ { src = ""; next }
        /^    / {
            p = substr($0, 5)
            if (src == "") { src = norm(p); next }
            b = p; sub(/.*\//, "", b)
            if (b in names) { d = norm(p); if (d in need) print d "\t" src }
        }'
}

tidy_changed() {
    if ! git rev-parse --verify -q "$base^{commit}" >/dev/null; then
        echo "lint: unknown base revision $base (a shallow clone needs more history: git fetch --deepen=1)" >&2
        return 1
    fi
    local db="$build_dir/compile_commands.json"
    if [ ! -f "$db" ]; then
        echo "lint: no $db; configure a build first" >&2
        return 1
    fi
    local changed
    mapfile -t changed < <( { git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'; \
        git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)

    local -A compiled=()
    local file
    while IFS= read -r file; do
        compiled[$file]=1
    done < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db")

    # Build trees, moc, rcc and qmlcache output are generated: not the change's to answer for.
    local generated='^build[^/]*/|(^|/)(CMakeFiles|\.rcc|qmlcache|[^/]*_autogen)/'
    local path
    local -a units=() headers=() checked=() skipped=()
    for file in "${changed[@]}"; do
        path="$root/$file"
        if [[ $file =~ $generated || $path == "$build_dir"/* ]]; then
            continue
        elif [[ $file == *.h ]]; then
            headers+=("$path")
        elif [ -n "${compiled[$path]:-}" ]; then
            units+=("$path")
            checked+=("$path")
        else
            skipped+=("$file (not in $db)")
        fi
    done

    if [ ${#headers[@]} -gt 0 ]; then
        printf '%s\n' "${headers[@]}" >"$tmp/headers"
        includers "$tmp/headers" >"$tmp/includers"
        local header own unit chosen
        for header in "${headers[@]}"; do
            own="${header%.h}.cpp"
            chosen=
            while IFS=$'\t' read -r _ unit; do
                [[ ${compiled[$unit]:-} && ! ${unit#"$root"/} =~ $generated && $unit != "$build_dir"/* ]] || continue
                if [ "$unit" = "$own" ]; then
                    chosen=$unit
                    break
                fi
                [ -n "$chosen" ] || chosen=$unit
            done < <(awk -F '\t' -v h="$header" '$1 == h' "$tmp/includers")
            # Before a build has written the dependency log, only the header's own .cpp is known.
            [ -z "$chosen" ] && [ -n "${compiled[$own]:-}" ] && chosen=$own
            if [ -n "$chosen" ]; then
                units+=("$chosen")
                checked+=("$header")
            else
                skipped+=("${header#"$root"/} (no source in $build_dir includes it)")
            fi
        done
    fi
    if [ ${#skipped[@]} -gt 0 ]; then
        printf 'lint: clang-tidy skips %s\n' "${skipped[@]}"
    fi
    if [ ${#checked[@]} -eq 0 ]; then
        echo "lint: no changed C++ file for clang-tidy (base $base)"
        return 0
    fi
    mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u)

    # Every header may report, but only lines of the changed files pass the line filter, so an
    # unchanged file that a changed header is checked through is not held to account.
    local filter
    filter=$(printf '{"name":"%s"},' "${checked[@]}")
    local -a tidy=(clang-tidy -p "$build_dir" --quiet --warnings-as-errors='*' --header-filter='.*'
        --line-filter="[${filter%,}]")
    echo "lint: clang-tidy on ${#checked[@]} changed files through ${#units[@]} sources, $jobs at once (base $base)"
    local start=$SECONDS running=0 i
    for i in "${!units[@]}"; do
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
        { "${tidy[@]}" "${units[$i]}" >"$tmp/$i.log" 2>&1 || touch "$tmp/$i.failed"; } &
        running=$((running + 1))
    done
    wait
    local failed=0
    for i in "${!units[@]}"; do
        grep -v -E '^[0-9]+ warnings? generated\.$' "$tmp/$i.log" || true
        [ -e "$tmp/$i.failed" ] && failed=$((failed + 1))
    done
    echo "lint: clang-tidy took $((SECONDS - start)) s; $failed of ${#units[@]} sources failed"
    [ "$failed" -eq 0 ]
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tidy_changed || status=1
exit $status
