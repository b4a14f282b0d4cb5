#!/bin/sh
# Each library defines only its own namespace's code, so no class can be
# defined twice under one name by two libraries; and only core keeps time or
# queues received messages. Arguments: NAME=ARCHIVE pairs, the name being
# the library's namespace.
set -eu
status=0
all=$(mktemp)
trap 'rm -f "$all"' EXIT
# Code of a clock (a class that tells the time or makes timers) or of a
# received-message queue, in any namespace or none. Inline code of core's
# own classes, compiled into the libraries that use them, is core's.
clock='^([A-Za-z0-9_]+(\([^)]*\)( const)?)?::)*([A-Za-z0-9_]*Scheduler::|ReceivedQueue::|makeTimer\(std::function<void \(\)>\)|nowMs\(\) const)'
for pair in "$@"; do
    name=${pair%%=*}
    archive=${pair#*=}
    if [ "$name" != core ]; then
        found=$(nm -C --defined-only "$archive" 2>/dev/null | awk 'NF >= 3 { type = $2; $1 = ""; $2 = ""; print type $0 }' |
            sed -E 's/^(.) *(vtable|typeinfo|typeinfo name|VTT|non-virtual thunk to) (for )?/\1 /; s/\(anonymous namespace\):://g' |
            grep -E '^[TtWwVvDdBbRr] ' | grep -Ev '^[WwVv] +core::' | sed -E 's/^. +//' | grep -E "$clock" | sort -u || true)
        if [ -n "$found" ]; then
            echo "$name keeps a clock or a received queue of its own:"; echo "$found"; status=1
        fi
    fi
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
