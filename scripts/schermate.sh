#!/usr/bin/env bash
# Screenshots of Quorna for a person to look at: the program runs against the simulated phone
# on a virtual X server with a window manager (Xvfb and openbox), once per language, and saves
# PNGs of every view of the main window and of every dialog into FOLDER, or, when none is given,
# into a folder made afresh in the temporary folder (quorna-schermate.XXXXXX), named at the end.
# Ends with an error when a screenshot was not saved.
#
#     scripts/schermate.sh [FOLDER]
set -euo pipefail
radice=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${QUORNA_BUILD_DIR:-$radice/build}"
"$radice/scripts/prepara.sh"

# The tool writes into a folder made afresh, the user's alone, where nobody else can have put a
# file, a link or a folder; those of a folder given are then renamed into it, which replaces a
# link at a screenshot's name rather than writing through it.
if [ $# -gt 0 ]; then
    cartella=$(realpath -m "$1")
    mkdir -p "$cartella"
    fatte=$(mktemp -d "$cartella/.schermate.XXXXXX")
    trap 'rm -rf "$fatte"' EXIT
else
    cartella=$(mktemp -d "${TMPDIR:-/tmp}/quorna-schermate.XXXXXX")
    fatte=$cartella
fi

salvate=true
for lingua in 0 1 2; do
    # Each language starts from empty settings and files, on an X server of its own.
    "$radice/tests/isolato.sh" "$radice/tests/conxvfb.sh" "$build/tools/schermate/schermate" \
        "$fatte" "$lingua" || salvate=false
done
if [ "$fatte" != "$cartella" ]; then
    for schermata in "$fatte"/*.png; do
        [ -e "$schermata" ] || continue
        mv -fT -- "$schermata" "$cartella/${schermata##*/}" || salvate=false
    done
fi
if ! $salvate; then
    echo "Some screenshots were not saved (see above); those saved are in $cartella" >&2
    exit 1
fi
echo "Screenshots in $cartella"
