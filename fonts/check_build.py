"""Builds the stand-in fonts into a scratch folder and compares them, byte for byte,
with an existing build. Exit status 0 when every file is the same."""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    built = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(HERE, 'build_fonts.py'), '--out', scratch], check=True)
        names = sorted(os.listdir(scratch))
        if sorted(os.listdir(built)) != names:
            print('different files:', sorted(os.listdir(built)), names)
            return 1
        _, mismatch, errors = filecmp.cmpfiles(built, scratch, names, shallow=False)
        if mismatch or errors:
            print('differ:', mismatch + errors)
            return 1
    print(len(names), 'files identical')
    return 0


if __name__ == '__main__':
    sys.exit(main())
