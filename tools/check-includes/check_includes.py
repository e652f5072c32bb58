#!/usr/bin/env python3
"""Checks the layering of the libraries.

Reads the list the build writes (target, include folder, source folder, direct
links) and fails when
  - a library links a library it may not (links point down the layers), or
  - a file of a library or test includes "<folder>/x.h" of a library that its
    target neither is nor links, directly or through what it links.
"""
import os
import re
import sys

# Which of our libraries each library may link.
BELOW = {
    "platform": set(),
    "core": {"platform"},
    "display": {"platform"},
    "widgets": {"core", "display", "platform"},
    "shell": {"widgets", "core", "display", "platform"},
    "table_writer": {"core", "display", "platform"},
    "intro_lib": {"platform", "display"},
}
for subsystem in ("text", "commentary", "reference"):
    BELOW[subsystem] = BELOW["shell"] | {"shell"}
BELOW["reader_app"] = BELOW["text"] | {"text", "commentary", "reference"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.M)


def read_targets(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 3:
                continue
            name, folder, source_dir = parts[0], parts[1], parts[2]
            links = parts[3].split() if len(parts) > 3 else []
            sources = parts[4].split() if len(parts) > 4 else []
            own = {os.path.normpath(os.path.join(source_dir, s)) for s in sources}
            targets[name] = {"folder": None if folder == "-" else folder, "dir": source_dir, "links": links,
                             "sources": own}
    return targets


def files_to_check(targets):
    """Each target's own sources; a file of a folder that no target there lists
    (a test's helper header) is checked against what all of that folder's targets reach."""
    by_dir = {}
    for name, t in targets.items():
        by_dir.setdefault(t["dir"], []).append(name)
    jobs = []
    for folder, names in sorted(by_dir.items()):
        claimed = set()
        for name in names:
            claimed |= targets[name]["sources"]
        for entry in sorted(os.listdir(folder)):
            if not entry.endswith((".h", ".cpp")):
                continue
            path = os.path.normpath(os.path.join(folder, entry))
            owners = [n for n in names if path in targets[n]["sources"]] if path in claimed else names
            jobs.append((path, owners))
    return jobs
    return targets


def closure(name, targets, seen=None):
    seen = set() if seen is None else seen
    for link in targets.get(name, {}).get("links", []):
        if link in targets and link not in seen:
            seen.add(link)
            closure(link, targets, seen)
    return seen


def check(targets):
    problems = []
    libraries = {n for n, t in targets.items() if t["folder"]}
    folder_of = {targets[n]["folder"]: n for n in libraries}
    for name in sorted(libraries):
        allowed = BELOW.get(name)
        if allowed is None:
            problems.append(f"{name}: library missing from the layer table")
            continue
        for link in targets[name]["links"]:
            if link in libraries and link not in allowed:
                problems.append(f"{name} links {link}, which is not below it")
    def reachable(name):
        folders = {targets[l]["folder"] for l in closure(name, targets) if l in libraries}
        if targets[name]["folder"]:
            folders.add(targets[name]["folder"])
        return folders

    jobs = files_to_check(targets)
    for path, owners in jobs:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        # A file no target lists need only be reachable by one of its folder's targets.
        shared = len(owners) > 1 and all(path not in targets[n]["sources"] for n in owners)
        reach = set().union(*(reachable(n) for n in owners)) if shared else None
        for folder in INCLUDE.findall(text):
            if folder not in folder_of:
                continue
            for name in owners:
                if folder not in (reach if shared else reachable(name)):
                    problems.append(f"{path}: includes {folder}/ but {name} does not link {folder_of[folder]}")
                if shared:
                    break
    return problems, len(jobs)


def main():
    if len(sys.argv) != 2:
        print("usage: check_includes.py TARGETS_FILE", file=sys.stderr)
        return 2
    targets = read_targets(sys.argv[1])
    missing = [n for n in BELOW if n not in targets]
    if missing:
        print("targets not in the build's list: " + ", ".join(missing))
        return 1
    problems, checked = check(targets)
    for p in problems:
        print(p)
    print(f"{checked} files of {len(targets)} targets checked, {len(problems)} problems")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
