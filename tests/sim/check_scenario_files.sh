#!/usr/bin/env bash
# brindlemoor-sim --scenario from the command line: a passing file exits 0 and leaves the save in
# the directory it ran in; a failed expectation and an unknown line exit 1 naming file and line;
# the demo road traced gives every native its parameter count (checked by the simulator itself).
set -euo pipefail
sim=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

cat > buy.scenario <<'END'
# buy the first site
cash 2000000
move 51.55811 6485.7476 31.428875
wait 2 frames
expect help contains ($1, 305, 000)
press 0 51
wait until state 1 within 30 frames
expect file Valid 1
wait until state 7 within 2000 frames
wait until control within 10 frames
wait 1 frames
expect no help
END
"$sim" --scenario buy.scenario > out.txt
grep -qi '^valid=1' Brindlemoor.ini || { echo "the save was not left in the directory"; exit 1; }
grep -qi '^firsttime=1' Brindlemoor.ini || { echo "the save does not hold FirstTime 1"; exit 1; }

printf 'wait 1 frames\n\nexpect state 7\nhealth 0\n' > fail.scenario
if "$sim" --scenario fail.scenario > /dev/null 2> err.txt; then echo "a failed expectation exited 0"; exit 1; fi
grep -q '^fail.scenario:3: expected ScriptState 7, found ' err.txt || { echo "bad message:"; cat err.txt; exit 1; }

printf '# nothing\nfly to the moon\n' > unknown.scenario
if "$sim" --scenario unknown.scenario > /dev/null 2> err.txt; then echo "an unknown line exited 0"; exit 1; fi
grep -q "^unknown.scenario:2: unknown line 'fly'" err.txt || { echo "bad message:"; cat err.txt; exit 1; }

if "$sim" --scenario missing.scenario 2> /dev/null; then echo "a missing file exited 0"; exit 1; fi

# A rule fault a scenario expects and that never comes fails the run, as an unexpected one would.
printf 'expect rule fault not-owned\nwait 2 frames\n' > unmet.scenario
if "$sim" --scenario unmet.scenario > /dev/null 2> err.txt; then echo "an unmet rule fault exited 0"; exit 1; fi
grep -q "expected a rule fault not-owned, none came" err.txt || { echo "bad message:"; cat err.txt; exit 1; }

"$sim" --trace road.jsonl > road.txt || { echo "the demo road failed:"; tail -5 road.txt; exit 1; }
grep -q '"hash":"0x8C18E0F9080ADD73"' road.jsonl || { echo "the traced road has no desk scene"; exit 1; }
# A sale from a scenario file: variant 6 in the Blaine County area, its one drop made, the save
# left with the sale booked and the product gone.
printf '[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=30\r\n' > Brindlemoor.ini
cat > sale.scenario <<'END'
random 6
sale start 0
wait until state 54 within 200 frames
wait 10 frames
phone decline
wait until state 56 within 900 frames
sale meeting
wait until state 58 within 60 frames
sale enter 1
wait 1 frames
sale drive 1
wait 1 frames
expect drops left 0
wait until state 0 within 900 frames
expect flares 0
END
"$sim" --scenario sale.scenario > out.txt || { echo "the sale scenario failed"; exit 1; }
grep -qi '^totalsellsblainecountry=1' Brindlemoor.ini || { echo "the sale was not saved"; exit 1; }
grep -qi '^productvl=0' Brindlemoor.ini || { echo "the product was not emptied"; exit 1; }

# The same sale with the cash write failing as it is paid: nothing paid, nothing booked, the
# product kept in the record and in the file.
printf '[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProductVL=30\r\n' > Brindlemoor.ini
sed -e '1i cash 5000' -e 's/^expect drops left 0$/expect drops left 0\nfault STAT_SET_INT/' \
    -e 's/^expect flares 0$/wait 100 frames\nexpect cash 5000\nexpect field product 30\nexpect field totalSellsBlaineCountry 0\nexpect field totalEarnings 0\nexpect file ProductVL 30/' \
    sale.scenario > sale-fault.scenario
grep -q '^fault STAT_SET_INT$' sale-fault.scenario || { echo "the fault line was not added"; exit 1; }
grep -q '^expect file ProductVL 30$' sale-fault.scenario || { echo "the expectations were not added"; exit 1; }
"$sim" --scenario sale-fault.scenario > out.txt || { echo "the sale with a failing payout booked something"; cat out.txt | tail -5; exit 1; }
grep -q 'log: Mission ended: sell, cut short by a fault' out.txt || { echo "the sale was not cut short by the fault"; exit 1; }

# The app's sell button of a business not set up is disabled: the click fails as a bad line does.
printf '[Factory]\r\nValid=1\r\nID=2\r\nFirstTime=1\r\n' > Brindlemoor.ini
cat > disabled.scenario <<'END'
move 387.557 3584.6172 33.29223 -2.892964
wait 2 frames
press 0 51
wait until state 7 within 400 frames
wait until control within 200 frames
move 1087.244 -3194.306 -38.993465 -133.9995
wait 2 frames
press 0 51
wait until state 8 within 600 frames
wait 2 frames
press 0 201
wait until state 9 within 600 frames
wait 1 frames
click 3012
END
status=0
"$sim" --scenario disabled.scenario > /dev/null 2> err.txt || status=$?
[ "$status" -eq 1 ] || { echo "a click on a disabled button exited $status"; cat err.txt; exit 1; }
grep -q '^disabled.scenario:14: the button of selection 3012 (buyer 2) is disabled: the plug-in sent SET_BUSINESS_BUYER_STATUS(1, 2, false)' err.txt ||
    { echo "bad message:"; cat err.txt; exit 1; }

# The buy scenario drawn: pictures of the frames whose screen changed, and their contact sheet.
rm -f Brindlemoor.ini
"$sim" --scenario buy.scenario --frames pictures --every 20 > /dev/null || { echo "the run with --frames failed"; exit 1; }
pictures=$(ls pictures/frame-*.png | wc -l)
[ "$pictures" -ge 5 ] || { echo "only $pictures pictures of the buy scenario"; exit 1; }
[ "$(grep -c '<figure>' pictures/index.html)" -eq "$pictures" ] || { echo "the contact sheet does not list every picture"; exit 1; }
# The folder again: the earlier run's pictures and sheet go, other files stay.
touch pictures/frame-999999.png pictures/notes.txt
rm -f Brindlemoor.ini
"$sim" --scenario buy.scenario --frames pictures --every 20 > /dev/null || { echo "the second run with --frames failed"; exit 1; }
[ ! -e pictures/frame-999999.png ] || { echo "a picture of the earlier run was left in the folder"; exit 1; }
[ -e pictures/notes.txt ] || { echo "a file the simulator does not write was removed from the folder"; exit 1; }
[ "$(ls pictures/frame-*.png | wc -l)" -eq "$pictures" ] || { echo "the second run drew another set of pictures"; exit 1; }
if "$sim" --every 5 2> err.txt; then echo "--every without --frames exited 0"; exit 1; fi
# A directory given as the scenario file is named as one.
mkdir adir
if "$sim" --scenario adir > /dev/null 2> err.txt; then echo "--scenario with a directory exited 0"; exit 1; fi
grep -q "'adir' is a directory, not a scenario file" err.txt || { echo "bad message:"; cat err.txt; exit 1; }
# A file with nothing to play, or one saved in another encoding than UTF-8, is named so, exit 2.
: > empty.scenario
printf '\n  \r\n\t\n' > blank.scenario
printf '\xff\xfew\0a\0i\0t\0 \x001\0 \0f\0r\0a\0m\0e\0s\0\r\0\n\0' > utf16le.scenario
printf '\0w\0a\0i\0t\0 \x001\0 \0f\0r\0a\0m\0e\0s\0\n' > utf16be.scenario
for c in "empty.scenario|it is empty: there is no line to play" \
         "blank.scenario|it is empty: there is no line to play" \
         "utf16le.scenario|it is in UTF-16 (little-endian): save it as UTF-8" \
         "utf16be.scenario|it is in UTF-16 (big-endian, no byte-order mark): save it as UTF-8"; do
    file=${c%%|*}; message=${c#*|}
    status=0; "$sim" --scenario "$file" > /dev/null 2> err.txt || status=$?
    [ "$status" -eq 2 ] || { echo "$file: exit $status, not 2"; exit 1; }
    grep -qF "cannot play the scenario file '$file': $message" err.txt || { echo "$file: bad message:"; cat err.txt; exit 1; }
done
echo "scenario files ok"
