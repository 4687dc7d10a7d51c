#!/usr/bin/env bash
# Builds the release package of the Windows build and unpacks it as a player would: the zip holds
# Brindlemoor.asi, README.txt and CHANGELOG.md at its top level and the example Brindlemoor.ini in
# example/ (unpacked into a game folder, it never replaces the player's save); the plug-in's
# version resource carries the project's version; the README tells how to install, the save file,
# DisableMusic, the log and how to report a problem; CHANGELOG.md has a section for the version;
# and the example save file is one the plug-in loads (nothing owned) and keeps byte for byte,
# comments included. Exit 77 (skipped) without the MinGW tools.
# Usage: check_package.sh SOURCE_DIR VERSION SIMULATOR
set -euo pipefail
src=$1
version=$2
sim=$3
command -v x86_64-w64-mingw32-g++-posix >/dev/null || { echo "MinGW-w64 is not installed: skipping"; exit 77; }
command -v unzip >/dev/null || { echo "unzip is not installed: skipping"; exit 77; }

(cd "$src" && cmake --preset windows >/dev/null && cmake --build --preset windows --target package >/dev/null)
zip="$src/build/windows/Brindlemoor-$version.zip"
[ -f "$zip" ] || { echo "no $zip"; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
entries=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
if [ "$entries" != "Brindlemoor.asi CHANGELOG.md README.txt example/ example/Brindlemoor.ini " ] &&
    [ "$entries" != "Brindlemoor.asi CHANGELOG.md README.txt example/Brindlemoor.ini " ]; then
    echo "the zip holds: $entries"
    fail=1
fi
unzip -q "$zip" -d "$dir/game"

# The file properties: the fixed version numbers and the version texts.
python3 - "$dir/game/Brindlemoor.asi" "$version" <<'PY' || fail=1
import struct, sys
data = open(sys.argv[1], 'rb').read()
major, minor, patch = (int(p) for p in sys.argv[2].split('.'))
at = data.find(struct.pack('<I', 0xFEEF04BD))
if at < 0:
    sys.exit('no version resource in the plug-in')
file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<IIII', data, at + 8)
want = ((major << 16) | minor, patch << 16)
if (file_ms, file_ls) != want or (product_ms, product_ls) != want:
    sys.exit('the version resource says %d.%d.%d' % (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16))
for key in ('FileVersion', 'ProductVersion'):
    text = (key + '\0').encode('utf-16-le')
    k = data.find(text)
    if k < 0:
        sys.exit('no %s in the version resource' % key)
    k += len(text)
    k += (-k) % 4  # the value starts on a 32-bit boundary
    value = data[k:data.find(b'\0\0', k) + 1].decode('utf-16-le').rstrip('\0')
    if value != sys.argv[2]:
        sys.exit('%s is %r' % (key, value))
PY

readme="$dir/game/README.txt"
grep -q "^Brindlemoor $version" "$readme" || { echo "README.txt does not name version $version"; fail=1; }
for words in "Installing" "ScriptHookV.dll" "Brindlemoor.ini" "DisableMusic=1" "Brindlemoor.log" "Reporting a problem"; do
    grep -q "$words" "$readme" || { echo "README.txt says nothing of $words"; fail=1; }
done
grep -qx "## $version" "$dir/game/CHANGELOG.md" || { echo "CHANGELOG.md has no section for version $version"; fail=1; }
grep -q $'\r$' "$dir/game/example/Brindlemoor.ini" || { echo "the example save file has no Windows line breaks"; fail=1; }

# The example save file in a game folder: loaded, and left exactly as it is by the saves.
cp "$dir/game/example/Brindlemoor.ini" "$dir/game/Brindlemoor.ini"
cp "$dir/game/example/Brindlemoor.ini" "$dir/example.ini"
(cd "$dir/game" && "$sim" --idle 200 >/dev/null)
cmp -s "$dir/game/Brindlemoor.ini" "$dir/example.ini" || { echo "the saves changed the example save file"; fail=1; }
grep -q "Save file Brindlemoor.ini loaded: nothing owned" "$dir/game/Brindlemoor.log" ||
    { echo "the log does not show the example loaded"; cat "$dir/game/Brindlemoor.log"; fail=1; }

[ $fail -eq 0 ] && echo "package $zip: OK"
exit $fail
