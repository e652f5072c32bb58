#!/usr/bin/python3
"""Test fonts that stand for real display fonts, made from the project's own stand-ins.

make_test_fonts.py STAND_IN_DIR OUT_DIR writes
  symbol/VELMTRAF.TTF    family VELMTRAFIC, a symbol font: one (3,0) cmap, codes at U+F020..U+F0FF
  latin/SARVNUR1.TTF     family sarv_nur_mnu1, an ordinary 8-bit font: codes at their
                         Windows-1252 characters
Neither carries the stand-in vendor id. So that a test can tell which font drew a code,
both draw for each code from 0x80 the glyph the stand-in draws for its partner: the codes
from 0x80 the stand-in has, in ascending order, paired with the same codes descending.
"""
import os
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

PRIVATE_USE = 0xF000


def windows1252(code):
    if 0x80 <= code < 0xA0:
        ch = bytes([code]).decode('cp1252', errors='ignore')
        return ord(ch) if ch else code
    return code


def codes_of(font):
    """code -> glyph name of the stand-in."""
    best = font.getBestCmap()
    out = {}
    for code in range(0x20, 0x100):
        cp = code if code < 0x80 else PRIVATE_USE + code
        if cp in best:
            out[code] = best[cp]
    return out


def partnered(glyphs):
    high = sorted(c for c in glyphs if c >= 0x80)
    swapped = dict(glyphs)
    for a, b in zip(high, reversed(high)):
        swapped[a] = glyphs[b]
    return swapped


def write(source, out_path, cmap, platform_encoding):
    font = TTFont(source)
    sub = cmap_format_4(4)
    sub.platformID, sub.platEncID, sub.language = 3, platform_encoding, 0
    sub.cmap = cmap
    font['cmap'].tables = [sub]
    font['OS/2'].achVendID = 'TEST'
    name = font['name']
    family = name.getDebugName(1)
    name.setName(f'{family};test font', 3, 3, 1, 0x409)
    name.setName('Test font made from a stand-in display font, glyphs swapped.', 10, 3, 1, 0x409)
    if platform_encoding == 0:
        # Windows symbol fonts name themselves in the symbol encoding.
        for record in list(name.names):
            if record.platformID == 3:
                name.setName(record.toUnicode(), record.nameID, 3, 0, 0x409)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    font.save(out_path)


def main():
    stand_ins, out = sys.argv[1], sys.argv[2]
    trafic = os.path.join(stand_ins, 'VELMTRAFIC.ttf')
    glyphs = partnered(codes_of(TTFont(trafic)))
    write(trafic, os.path.join(out, 'symbol', 'VELMTRAF.TTF'),
          {PRIVATE_USE + c: g for c, g in glyphs.items()}, 0)
    menu = os.path.join(stand_ins, 'sarv_nur_mnu1.ttf')
    glyphs = partnered(codes_of(TTFont(menu)))
    write(menu, os.path.join(out, 'latin', 'SARVNUR1.TTF'),
          {windows1252(c): g for c, g in glyphs.items()}, 1)


if __name__ == '__main__':
    main()
