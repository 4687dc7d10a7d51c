#!/usr/bin/env bash
# The built Brindlemoor.asi played under Wine by brindlemoor-runner.exe (the simulator's host as
# ScriptHookV.dll, the script main on a fibre), beside the Linux simulator:
# - the demo road (the runner's own, so both play the same current road) ends with the same
#   Brindlemoor.ini byte for byte, the same transcript, and a trace that matches call for call;
# - a read-only save file is left as it is, and the log says why nothing was saved; the purchase
#   prompt read through the text routine the plug-in found by scanning the runner's image;
# - damaged save files (UTF-16, unreadable, a stale temporary file) leave the same folder on both;
# - a fault thrown out of a native call is caught by the plug-in;
# - a plug-in that stays registered when unloaded is reported, and one that is missing or is no DLL;
# - a plug-in named by a relative path plays the demo road.
# Exit 77 (skipped) without Wine, the MinGW tools or python3.
set -euo pipefail
sim=$1
src=$2
prefix=$3

wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; } || true
if [ -z "$wine" ]; then
    echo "wine64 is not installed: skipping the Windows run"
    exit 77
fi
if ! command -v python3 > /dev/null; then
    echo "python3 is not installed: skipping the Windows run (its trace comparison needs it)"
    exit 77
fi
if ! command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
    echo "the MinGW-w64 cross compiler is not installed: skipping the Windows run"
    exit 77
fi

# The Windows build, brought up to date with the sources the Linux simulator was built from.
win=$src/build/windows
(cd "$src" && { [ -f "$win/build.ninja" ] || cmake --preset windows > /dev/null; } && cmake --build --preset windows > /dev/null)

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
runner() { "$wine" "$win/brindlemoor-runner.exe" "$@"; }

dir=$(mktemp -d)
trap 'chmod -R u+w "$dir"; rm -rf "$dir"' EXIT
cd "$dir"
mkdir linux windows readonly
start=$SECONDS

# The demo road, as a scenario file both hosts play in an empty game folder.
# The plug-in's random draws from one fixed sequence on both sides.
runner --write-demo-road road.scenario
[ -s road.scenario ] || { echo "the runner wrote no demo road"; exit 1; }
{ echo "seed-random 1"; cat road.scenario; } > demo.scenario
(cd linux && "$sim" --scenario ../demo.scenario --trace ../linux.jsonl > ../linux.txt) ||
    { echo "the demo road failed on Linux:"; tail -5 linux.txt; exit 1; }
(cd windows && runner --scenario ../demo.scenario --trace ../windows.jsonl > ../windows.txt 2> ../windows.err) ||
    { echo "the demo road failed under Wine:"; tail -5 windows.txt; cat windows.err; exit 1; }

cmp linux/Brindlemoor.ini windows/Brindlemoor.ini ||
    { echo "the demo road left different save files"; exit 1; }
echo "Brindlemoor.ini: the same $(wc -c < linux/Brindlemoor.ini) bytes on both"
# The log's banner names each build's source revision; a tree changed between the two builds
# differs there only.
for side in linux windows; do sed 's/(build [^)]*)/(build ID)/' $side.txt > $side.transcript; done
cmp linux.transcript windows.transcript ||
    { echo "the transcripts differ:"; diff linux.transcript windows.transcript | head -20; exit 1; }
echo "transcript: the same $(wc -l < linux.txt) lines on both"
python3 "$src/tests/sim/compare_traces.py" "$src/sim/script_host/native_catalogue.inc" linux.jsonl windows.jsonl
grep -q 'label texts read through the text routine at brindlemoor-runner.exe+0x[0-9A-F]*, found by the plug-in.s scan' \
    windows.err || { echo "the Windows plug-in read no label text through the text routine:"; cat windows.err; exit 1; }
echo "where the builds differ: under Wine $(sed -n 's/^brindlemoor-runner: \([0-9]*\) label texts.*/\1/p' windows.err)" \
    "label texts came through the routine the plug-in found by scanning brindlemoor-runner.exe, on Linux through" \
    "the simulator's planted image; the Windows save is replaced with MoveFileEx, the Linux one with rename"

# A save file the player made read-only stays as it is, read-only; no temporary file is left
# beside it (the log may be).
cd readonly
printf '[Factory]\r\n; made read-only by the player\r\nValid=0\r\n' > Brindlemoor.ini
cp Brindlemoor.ini ../readonly.ini
chmod a-w Brindlemoor.ini
runner --scenario "$src/tests/sim/windows/read_only_save.scenario" > ../readonly.txt 2> ../readonly.err ||
    { echo "the read-only scenario failed under Wine:"; tail -5 ../readonly.txt; cat ../readonly.err; exit 1; }
cmp Brindlemoor.ini ../readonly.ini || { echo "the read-only save file was changed"; exit 1; }
[ -z "$(find Brindlemoor.ini -perm /222)" ] || { echo "the save file lost its read-only mark"; exit 1; }
left=$(ls | grep -vx 'Brindlemoor\.\(ini\|log\)' || true)
[ -z "$left" ] || { echo "files left beside the save:"; echo "$left"; exit 1; }
grep -q 'log: Save skipped: Brindlemoor.ini is read-only' ../readonly.txt ||
    { echo "the log does not say why the read-only save file was not saved:"; cat ../readonly.txt; exit 1; }
grep -q 'label texts read through the text routine' ../readonly.err ||
    { echo "the purchase prompt did not come through the text routine:"; cat ../readonly.err; exit 1; }
echo "read-only save file: left as it was"
cd ..

# Damaged save files on both sides: a UTF-16 file is read and written back in UTF-16; a file that
# cannot be read as a business is kept as the next free .unreadable copy (an older copy stays)
# before it is saved over; a temporary file a killed save left is removed. The folder each side
# leaves must be the same, byte for byte.
damaged() {
    mkdir "$1" && cd "$1"
    case $2 in
        utf16) printf '\xff\xfe[\x00F\x00a\x00c\x00t\x00o\x00r\x00y\x00]\x00\r\x00\n\x00V\x00a\x00l\x00i\x00d\x00=\x001\x00\r\x00\n\x00I\x00D\x00=\x002\x00' \
            > Brindlemoor.ini ;;
        unreadable)
            printf '[Factory\r\nValid=1\r\nID=2\r\n' > Brindlemoor.ini
            printf 'an older copy' > Brindlemoor.ini.unreadable
            printf '[Factory]\r\nValid=1\r\nID=2\r\nSup' > Brindlemoor.ini.tmp ;;
    esac
    cd ..
}
for kind in utf16 unreadable; do
    damaged "linux-$kind" $kind
    damaged "windows-$kind" $kind
    (cd "linux-$kind" && "$sim" --idle 200 > /dev/null) || { echo "the $kind save failed on Linux"; exit 1; }
    (cd "windows-$kind" && runner --idle 200 > /dev/null 2> ../damaged.err) ||
        { echo "the $kind save failed under Wine:"; cat damaged.err; exit 1; }
    rm -f "linux-$kind/Brindlemoor.log" "windows-$kind/Brindlemoor.log"
    diff -r "linux-$kind" "windows-$kind" > /dev/null ||
        { echo "the $kind save files differ:"; ls -l "linux-$kind" "windows-$kind"; exit 1; }
done
[ -e linux-unreadable/Brindlemoor.ini.unreadable.1 ] && [ ! -e windows-unreadable/Brindlemoor.ini.tmp ] ||
    { echo "the unreadable save file was not kept, or the stale temporary file stayed"; exit 1; }
echo "damaged save files: the same folders on both"

# A fault thrown out of a native call (from this DLL, through the plug-in's frames on the script's
# fibre) is caught by the plug-in's own spine, which goes back to state 0.
mkdir fault
printf 'wait 5 frames\nfault PLAYER_PED_ID\nwait 3 frames\nexpect state 0\nwait 20 frames\n' > fault.scenario
(cd fault && runner --scenario ../fault.scenario > ../fault.txt 2> ../fault.err) ||
    { echo "the fault scenario failed under Wine:"; tail -5 fault.txt; cat fault.err; exit 1; }
grep -q 'log: Caught .*injected fault in PLAYER_PED_ID' fault.txt ||
    { echo "the plug-in did not catch the fault:"; cat fault.txt; exit 1; }
echo "a fault in a native call: caught by the plug-in, back to state 0"

# A plug-in that does not unregister its script main when unloaded.
if runner --plugin "$win/StickyPlugin.asi" --idle 5 > /dev/null 2> sticky.err; then
    echo "a plug-in that stays registered was accepted"; exit 1
fi
grep -q 'unloading the plug-in did not unregister its script main' sticky.err ||
    { echo "bad message:"; cat sticky.err; exit 1; }
echo "a plug-in left registered is reported"

# A plug-in file that is missing or is no DLL: said so, exit 2, nothing played.
echo "not a DLL" > notadll.asi
for plugin in missing.asi notadll.asi; do
    status=0
    runner --plugin $plugin --idle 5 > /dev/null 2> plugin.err || status=$?
    [ $status -eq 2 ] && grep -q "cannot load the plug-in .*$plugin: " plugin.err ||
        { echo "the runner given $plugin (exit $status):"; cat plugin.err; exit 1; }
done
echo "a missing or non-DLL plug-in file is reported: $(head -1 plugin.err)"

# The plug-in named by a relative path, as a user types it: the demo road (which plays in a
# folder of its own) loads and plays the same file.
mkdir relative
cp "$win/Brindlemoor.asi" relative/
for plugin in Brindlemoor.asi ./Brindlemoor.asi; do
    status=0
    (cd relative && runner --plugin $plugin > ../relative.txt 2> ../relative.err) || status=$?
    [ $status -eq 0 ] && grep -q 'log: Mission ended: sell, sold' relative.txt ||
        { echo "the demo road with --plugin $plugin (exit $status):"; tail -3 relative.txt; cat relative.err; exit 1; }
done
echo "a relative --plugin path plays the demo road"
echo "Wine runs took $((SECONDS - start)) s"
