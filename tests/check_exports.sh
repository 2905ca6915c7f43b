#!/bin/sh
# The plug-in exports its two entry points and the message transfer global,
# and nothing else of its own.
lib=$1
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
[ $fail -eq 0 ] && echo "exports: 1 passed, 0 failed"
exit $fail
