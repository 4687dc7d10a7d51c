#!/usr/bin/env bash
# Reads the built plug-in's import and export tables and fails unless it imports only from
# KERNEL32.dll, msvcrt.dll and ScriptHookV.dll, takes from ScriptHookV.dll only the seven
# decorated names of the seam, and exports nothing. Exit 77 (skipped) without the MinGW tools.
set -euo pipefail
asi=$1
src=${2:-}
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
if [ -z "$objdump" ]; then
    echo "x86_64-w64-mingw32-objdump is not installed: skipping the plug-in check"
    exit 77
fi
if [ ! -f "$asi" ] && [ -n "$src" ]; then
    echo "building $asi"
    (cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows >/dev/null)
fi
[ -f "$asi" ] || { echo "missing $asi"; exit 1; }

dump=$("$objdump" -p "$asi")
fail=0
dlls=$(printf '%s\n' "$dump" | sed -n 's/^\s*DLL Name: //p' | sort -u)
for dll in $dlls; do
    case "$dll" in
        KERNEL32.dll|msvcrt.dll|ScriptHookV.dll) ;;
        *) echo "unexpected import from $dll"; fail=1 ;;
    esac
done
printf '%s\n' "$dlls" | grep -qx 'ScriptHookV.dll' || { echo "no import from ScriptHookV.dll"; fail=1; }

# The names imported from ScriptHookV.dll: the lines after its "DLL Name" up to the next blank line.
names=$(printf '%s\n' "$dump" | awk '
    /DLL Name:/ { inside = ($3 == "ScriptHookV.dll"); next }
    inside && /^[ \t]*$/ { inside = 0 }
    inside && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $NF }' | sort -u)
expected=$(sort -u <<'NAMES'
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?scriptWait@@YAXK@Z
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?nativeCall@@YAPEA_KXZ
?worldGetAllObjects@@YAHPEAHH@Z
NAMES
)
for name in $names; do
    grep -qxF -- "$name" <<<"$expected" || { echo "unexpected ScriptHookV import $name"; fail=1; }
done
for name in $expected; do
    grep -qxF -- "$name" <<<"$names" || { echo "missing ScriptHookV import $name"; fail=1; }
done

# Export entries: the address table's "[ n] +base[ m]" lines and the name table's "[ n] name" lines.
exported=$(printf '%s\n' "$dump" | awk '
    /^Export Address Table -- / { t = 1; next }
    /^\[Ordinal\/Name Pointer\] Table/ { t = 1; next }
    t && /^[ \t]*$/ { t = 0 }
    t && /^[ \t]*\[/ { print }')
if [ -n "$exported" ]; then
    echo "the plug-in has export entries:"; printf '%s\n' "$exported"; fail=1
fi
[ "$fail" = 0 ] && echo "Brindlemoor.asi imports and exports are as expected"
exit "$fail"
