#!/bin/sh
# Each library defines only its own namespace's code, so no class can be
# defined twice under one name by two libraries. Arguments: NAME=ARCHIVE
# pairs, the name being the library's namespace.
set -eu
status=0
all=$(mktemp)
trap 'rm -f "$all"' EXIT
for pair in "$@"; do
    name=${pair%%=*}
    archive=${pair#*=}
    # Strong code symbols of our namespaces, as "namespace::...::member".
    nm -C --defined-only "$archive" 2>/dev/null | awk '$2 == "T" { $1 = ""; $2 = ""; print }' |
        sed 's/^ *//; s/(.*//' | grep -E '^(core|wire|deal|files|audio|net|host|table|shell|resources|sounds|tally|download|app)::' |
        sed "s|^|$name |" >>"$all" || true
done
# A library's code in another library's namespace.
foreign=$(awk '{ split($2, parts, "::"); if (parts[1] != $1) print $1 " defines " $2 }' "$all" | sort -u)
if [ -n "$foreign" ]; then
    echo "code outside its library's namespace:"; echo "$foreign"; status=1
fi
# One class defined by two libraries.
twice=$(awk '{ n = split($2, parts, "::"); cls = parts[1]; for (i = 2; i < n; ++i) cls = cls "::" parts[i];
               if (n > 2) print cls " " $1 }' "$all" | sort -u | awk '{ count[$1]++; libs[$1] = libs[$1] " " $2 }
               END { for (c in count) if (count[c] > 1) print c ":" libs[c] }')
if [ -n "$twice" ]; then
    echo "classes defined by more than one library:"; echo "$twice"; status=1
fi
[ $status -eq 0 ] && echo "$(wc -l <"$all") symbols checked in $# libraries"
exit $status
