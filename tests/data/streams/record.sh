#!/usr/bin/env bash
# Records what lumtrax-cli writes for every case of cases.tsv into expected/, for
# tests/app/cli_streams_test.cpp to compare with. Run it only with a build whose output is
# trusted (the streams are the printer's bytes): record.sh path/to/lumtrax-cli
set -euo pipefail
cli=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/expected" "$work/config"
while IFS=$'\t' read -r -a fields; do
    [[ ${#fields[@]} -eq 0 || ${fields[0]} == \#* ]] && continue
    name=${fields[0]}
    kind=${fields[1]}
    args=()
    for a in "${fields[@]:2}"; do
        a=${a//\{data\}/$here}
        args+=("${a//\{out\}/$work/out}")
    done
    rm -f "$work/out"
    set +e
    XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$cli" "${args[@]}" \
        >"$work/stdout" 2>"$work/stderr"
    status=$?
    set -e
    { printf 'exit: %d\n--- stdout\n' "$status"; cat "$work/stdout"
      printf -- '--- stderr\n'; cat "$work/stderr"; } >"$here/expected/$name.log"
    if [[ $kind != none ]]; then cp "$work/out" "$here/expected/$name.$kind"; fi
done <"$here/cases.tsv"
