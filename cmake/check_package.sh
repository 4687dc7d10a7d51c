#!/usr/bin/env bash
# Builds the release package of the Windows build and unpacks it as a player would: the zip holds
# Brindlemoor.asi at its top level and everything else in Brindlemoor/ (README.txt, CHANGELOG.md,
# the example Brindlemoor.ini in Brindlemoor/example/), so unpacked into a game folder it replaces
# neither the player's save nor another mod's texts; the plug-in's version resource carries the
# project's version and the build id; the README tells how to install, how to play, the save file,
# DisableMusic, the log and how to report a problem; CHANGELOG.md has a section for the version
# that names every mission;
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
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
if [ "$files" != "Brindlemoor.asi Brindlemoor/CHANGELOG.md Brindlemoor/README.txt Brindlemoor/example/Brindlemoor.ini " ]; then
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
import re
for key in ('FileVersion', 'ProductVersion'):
    text = (key + '\0').encode('utf-16-le')
    k = data.find(text)
    if k < 0:
        sys.exit('no %s in the version resource' % key)
    k += len(text)
    k += (-k) % 4  # the value starts on a 32-bit boundary
    value = data[k:data.find(b'\0\0', k) + 1].decode('utf-16-le').rstrip('\0')
    # The product version names the build as the log's first line does.
    want = sys.argv[2] if key == 'FileVersion' else re.escape(sys.argv[2]) + r' \(build ([0-9a-f]{12}(-modified)?|unknown)\)'
    if not re.fullmatch(want, value):
        sys.exit('%s is %r' % (key, value))
PY

readme="$dir/game/Brindlemoor/README.txt"
grep -q "^Brindlemoor $version" "$readme" || { echo "README.txt does not name version $version"; fail=1; }
for words in "Installing" "ScriptHookV.dll" "Playing" "Paleto Bay" "Morningwood" "Sandy Shores" "Elysian Island" \
    "Brindlemoor.ini" "DisableMusic=1" "Brindlemoor.log" "Brindlemoor.log.1" "Reporting a problem"; do
    grep -q "$words" "$readme" || { echo "README.txt says nothing of $words"; fail=1; }
done
changelog="$dir/game/Brindlemoor/CHANGELOG.md"
grep -qx "## $version" "$changelog" || { echo "CHANGELOG.md has no section for version $version"; fail=1; }
for words in "set-up mission" "wanted zone" "guarded yard" "courier hunt" "truck heist" "guarded carrier" "gang brawl" \
    "sell mission"; do
    grep -qi "$words" "$changelog" || { echo "CHANGELOG.md says nothing of the $words"; fail=1; }
done
grep -q $'\r$' "$dir/game/Brindlemoor/example/Brindlemoor.ini" || { echo "the example save file has no Windows line breaks"; fail=1; }

# The example save file in a game folder: loaded, and left exactly as it is by the saves.
cp "$dir/game/Brindlemoor/example/Brindlemoor.ini" "$dir/game/Brindlemoor.ini"
cp "$dir/game/Brindlemoor/example/Brindlemoor.ini" "$dir/example.ini"
(cd "$dir/game" && "$sim" --idle 200 >/dev/null)
cmp -s "$dir/game/Brindlemoor.ini" "$dir/example.ini" || { echo "the saves changed the example save file"; fail=1; }
grep -q "Save file Brindlemoor.ini loaded: nothing owned" "$dir/game/Brindlemoor.log" ||
    { echo "the log does not show the example loaded"; cat "$dir/game/Brindlemoor.log"; fail=1; }

[ $fail -eq 0 ] && echo "package $zip: OK"
exit $fail
