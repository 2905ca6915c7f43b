#!/bin/sh
# The plug-in exports its two entry points and the message transfer global,
# and nothing else of its own; it contains no symbol of the test support
# library (given as the second argument).
lib=$1
support=$2
nm -D --defined-only "$lib" >/dev/null || exit 1
fail=0
for sym in CreateAppControl DestroyAppControl m_messageTransfer; do
    nm -D --defined-only "$lib" | awk '{print $3}' | grep -qx "$sym" || { echo "missing export: $sym"; fail=1; }
done
extra=$(nm -D --defined-only "$lib" | awk '$2 ~ /[TDBRVW]/ {print $3}' \
    | grep -vxE 'CreateAppControl|DestroyAppControl|m_messageTransfer|_init|_fini|_edata|_end|__bss_start')
if [ -n "$extra" ]; then
    echo "unexpected exports:"; echo "$extra" | c++filt | head -40
    fail=1
fi
if [ -n "$support" ]; then
    # Every symbol the test support defines, in the plug-in's full symbol table.
    nm -C --defined-only "$support" | awk 'NF >= 3 && $2 ~ /[TDBRVW]/ {$1 = ""; $2 = ""; sub(/^  /, ""); print}' \
        | sort -u >"${TMPDIR:-/tmp}/support.$$"
    leaked=$(nm -C --defined-only "$lib" | awk 'NF >= 3 {$1 = ""; $2 = ""; sub(/^  /, ""); print}' | sort -u \
        | comm -12 - "${TMPDIR:-/tmp}/support.$$")
    rm -f "${TMPDIR:-/tmp}/support.$$"
    if [ -n "$leaked" ]; then
        echo "test support symbols in the plug-in:"; echo "$leaked" | head -40
        fail=1
    fi
fi
[ $fail -eq 0 ] && echo "exports: 1 passed, 0 failed"
exit $fail
