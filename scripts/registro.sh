# shellcheck shell=bash
# Sourced by the scripts that keep a log in the temporary folder.
#
#   registro_nuovo NAME   sets `registro` to a log made afresh, for its user alone, named NAME.log
#                         in the temporary folder, or to a fresh NAME.XXXXXX beside it where
#                         another user's file, link or folder holds that name; fails with why in
#                         `motivo`.
#
# mktemp opens nothing that is there, so no link planted at the name (which a system that leaves
# links in /tmp unprotected would follow) is written through; the rename replaces such a link
# rather than following it, and the sticky /tmp keeps another user's name from being taken.
registro_nuovo() {
    local temporanea=${TMPDIR:-/tmp}
    registro=$(mktemp "$temporanea/$1.XXXXXX" 2>&1) || { motivo=$registro; return 1; }
    mv -fT -- "$registro" "$temporanea/$1.log" 2>/dev/null && registro=$temporanea/$1.log
    return 0
}
