#!/usr/bin/env python3
"""The simulator's folders lean the way the README's table of them says: a file includes files of
its own row or of the rows below it, never of a row above. Usage: check_sim_folders.py TOP"""
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1])
readme = (top / "README.md").read_text(encoding="utf-8")

# The table's rows, top first: each row's first cell names folders (`sim/windows/`) or files
# (`sim/main.cpp`) of sim/.
rows = []
for line in readme.splitlines():
    cells = line.split("|")
    if len(cells) < 3 or not cells[1].strip().startswith("`sim/"):
        continue
    rows.append(re.findall(r"`(sim/[^`]*)`", cells[1]))
if not rows:
    sys.exit("README.md: no table of the simulator's folders found")


def row_of(path):
    text = path.as_posix()
    for index, names in enumerate(rows):
        for name in names:
            if text == name or (name.endswith("/") and text.startswith(name)):
                return index
            if not name.endswith("/") and text == name[: -len(pathlib.PurePath(name).suffix)] + ".h":
                return index  # a source file's own header stands in its row
    return None


sources = sorted(p for p in (top / "sim").rglob("*") if p.suffix in (".cpp", ".h", ".inc"))
faults = []
for source in sources:
    own = source.relative_to(top)
    mine = row_of(own)
    if mine is None:
        faults.append(f"{own}: in no row of the README's table of the simulator's folders")
        continue
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        found = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
        if not found:
            continue
        for candidate in (source.parent / found.group(1), top / "sim" / found.group(1)):
            if candidate.is_file():
                theirs = row_of(candidate.relative_to(top))
                if theirs is not None and theirs < mine:
                    faults.append(f"{own}:{number}: includes {candidate.relative_to(top)}, a row above its own")
                break

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
