#!/usr/bin/env python3
"""Compares two traces of the same scenario call for call: frame, native, every pushed slot and
the strings behind string arguments. Addresses differ from one process to another, so a string
slot is compared by its text and a pointer slot by being null or not; every other slot must be
the same 64-bit value. Usage: compare_traces.py CATALOGUE A.jsonl B.jsonl (CATALOGUE is
sim/script_host/native_catalogue.inc, which gives each native's slot kinds)."""
import json
import re
import sys


def slot_kinds(catalogue):
    text = open(catalogue, encoding="utf-8").read()
    pattern = r'\{0x([0-9A-Fa-f]+)ull, "(\w+)", (\d+), "(\w*)"'
    return {int(h, 16): (name, kinds) for h, name, _, kinds in re.findall(pattern, text)}


def calls(path, kinds):
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            record = json.loads(line)
            name, kind = kinds.get(int(record["hash"], 16), (record["hash"], ""))
            slots = []
            for k, value in enumerate(record["args"]):
                if k < len(kind) and kind[k] in "sp":
                    slots.append((kind[k], int(value, 16) != 0))
                else:
                    slots.append(value)
            yield number, (record["frame"], name, slots, record["text"])


def main():
    catalogue, first, second = sys.argv[1:4]
    kinds = slot_kinds(catalogue)
    a = list(calls(first, kinds))
    b = list(calls(second, kinds))
    for (line, x), (_, y) in zip(a, b):
        if x != y:
            print(f"the traces part at call {line}:\n  {first}: {x}\n  {second}: {y}")
            return 1
    if len(a) != len(b):
        print(f"{first} has {len(a)} calls, {second} {len(b)}")
        return 1
    strings = sum(1 for _, call in a for slot in call[2] if isinstance(slot, tuple) and slot[0] == "s")
    pointers = sum(1 for _, call in a for slot in call[2] if isinstance(slot, tuple) and slot[0] == "p")
    print(f"{len(a)} calls match call for call ({strings} string arguments compared by their text, "
          f"{pointers} pointer arguments by being null or not: addresses differ between the processes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
