"""Builds the stand-in display fonts from the glyph layout and free Arabic fonts of
Debian's font packages.

Each stand-in maps the codes of glyph_layout.tsv (ASCII as itself, the marks on "a" to
"r", U+F000 plus the code from 0x80) to presentation-form glyphs of its source font. The
source's OpenType layout tables are dropped, so each glyph is drawn with its own advance,
left to right; a mark has no advance, its ink lies over the glyph that follows it, and
pair positioning moves it to that glyph's height.

usage: build_fonts.py --out DIR [--sources DIR]
The same Debian packages give the same bytes: timestamps are fixed and nothing of the
build machine goes into the files.
"""

import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import Layout  # noqa: E402

from fontTools import subset  # noqa: E402
from fontTools.misc.timeTools import timestampFromString  # noqa: E402
from fontTools.pens.areaPen import AreaPen  # noqa: E402
from fontTools.pens.basePen import BasePen  # noqa: E402
from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.pens.transformPen import TransformPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
AMIRI = '/usr/share/fonts/opentype/fonts-hosny-amiri/'
DEJAVU = '/usr/share/fonts/truetype/dejavu/'
FARSIWEB = '/usr/share/fonts/truetype/farsiweb/'
KACSTONE = '/usr/share/fonts/truetype/kacst-one/'

# family, file name, source face, face for Latin letters the source lacks, licence
FAMILIES = [
    ('VELMTRAFIC', 'VELMTRAFIC.ttf', AMIRI + 'Amiri-Regular.ttf', None, 'amiri'),
    ('VELMSADEH', 'VELMSADEH.ttf', DEJAVU + 'DejaVuSans.ttf', None, 'dejavu'),
    ('VELMTHULUTH1', 'VELMTHULUTH1.ttf', FARSIWEB + 'titr.ttf', DEJAVU + 'DejaVuSans-Bold.ttf', 'farsiweb'),
    ('VELM_COURIER1', 'VELM_COURIER1.ttf', DEJAVU + 'DejaVuSansMono.ttf', None, 'dejavu'),
    ('VELM_FERDOSI1', 'VELM_FERDOSI1.ttf', FARSIWEB + 'nazli.ttf', None, 'farsiweb'),
    ('sarv_nur_mnu1', 'sarv_nur_mnu1.ttf', KACSTONE + 'KacstOne.ttf', DEJAVU + 'DejaVuSans.ttf', 'kacst-one'),
    ('sarv_nur_mnu2', 'sarv_nur_mnu2.ttf', FARSIWEB + 'homa.ttf', DEJAVU + 'DejaVuSans.ttf', 'farsiweb'),
    ('sarv_nur_mnu2 EXTRA BOLD', 'sarv_nur_mnu2_EXTRA_BOLD.ttf', DEJAVU + 'DejaVuSans-Bold.ttf', None, 'dejavu'),
    ('sarv_nur_mnu2 thin-boldple', 'sarv_nur_mnu2_thin-boldple.ttf', FARSIWEB + 'nazlib.ttf', None, 'farsiweb'),
    ('sarv_nur_mnu1 thin-boldple', 'sarv_nur_mnu1_thin-boldple.ttf', KACSTONE + 'KacstOne-Bold.ttf',
     DEJAVU + 'DejaVuSans-Bold.ttf', 'kacst-one'),
]
LICENCE_FILES = {
    'amiri': ['amiri-OFL.txt'],
    'dejavu': ['dejavu-LICENSE.txt'],
    'farsiweb': ['farsiweb-copyright.txt', 'GPL-2.txt'],
    'kacst-one': ['kacst-one-copyright.txt', 'GPL-2.txt'],
}
TIMESTAMP = timestampFromString('Mon Jan  1 00:00:00 2024')
ABOVE = {0x064B, 0x064C, 0x064E, 0x064F, 0x0651, 0x0652, 0x0670, 0x0653, 0x0654, 0x0611}
# presentation form -> (letter form, mark) to draw it from where a source lacks it
COMPOSED = {0xFBA4: (0xFEE9, 0x0654), 0xFBA5: (0xFEEA, 0x0654)}
DROP_TABLES = ['GSUB', 'GPOS', 'GDEF', 'JSTF', 'kern', 'morx', 'mort', 'DSIG', 'FFTM', 'hdmx',
               'LTSH', 'VDMX', 'PCLT', 'vhea', 'vmtx', 'BASE', 'MATH', 'meta', 'prop']


def has_area(glyphset, name):
    pen = AreaPen(glyphset)
    glyphset[name].draw(pen)
    return abs(pen.value) > 0


class Builder:
    def __init__(self, path, latin_path):
        self.font = TTFont(path, recalcTimestamp=False, lazy=False)
        self.latin = TTFont(latin_path, recalcTimestamp=False) if latin_path else None
        self.upem = self.font['head'].unitsPerEm
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.new = {}     # name -> (glyph, advance)

    # -- drawing helpers ----------------------------------------------------------
    def glyph_for(self, cp):
        return self.cmap.get(cp)

    def bounds(self, name, glyphset=None):
        pen = BoundsPen(glyphset or self.glyphs)
        (glyphset or self.glyphs)[name].draw(pen)
        return pen.bounds

    def advance(self, name):
        return self.font['hmtx'][name][0]

    def draw(self, parts, advance, name):
        """A new simple glyph from (glyph name, glyph set, transform) parts."""
        pen = TTGlyphPen(None)
        for src, glyphset, transform in parts:
            rec = DecomposingRecordingPen(glyphset)
            glyphset[src].draw(rec)
            rec.replay(TransformPen(pen, transform))
        self.new[name] = (pen.glyph(), advance)
        return name

    # -- glyphs the layout needs ----------------------------------------------------
    def mark(self, cps, name):
        """A mark of no advance whose ink is centred over the start of the next glyph."""
        alef = self.glyph_for(0xFE8D) or self.glyph_for(0x0627)
        centre = self.advance(alef) * 0.5 + self.upem * 0.03
        parts = []
        base = self.mark_source(cps[0])
        x0, y0, x1, y1 = self.bounds(base)
        dx = centre - (x0 + x1) / 2
        parts.append((base, self.glyphs, (1, 0, 0, 1, dx, 0)))
        if len(cps) == 2:
            vowel = self.mark_source(cps[1])
            vx0, vy0, vx1, vy1 = self.bounds(vowel)
            vdx = centre - (vx0 + vx1) / 2
            if cps[1] in ABOVE:     # the vowel goes over the shadda
                dy = y1 + self.upem * 0.04 - vy0
            else:                   # kasra and kasratan go just under the shadda
                dy = y0 - self.upem * 0.03 - vy1
            parts.append((vowel, self.glyphs, (1, 0, 0, 1, vdx, dy)))
        return self.draw(parts, 0, name)

    def mark_source(self, cp):
        name = self.glyph_for(cp)
        if name:
            return name
        # Missing in the source: a small copy of a letter standing above the line.
        letter = {0x0611: 0xFEC9, 0x0670: 0xFE8D}[cp]
        src = self.glyph_for(letter)
        x0, y0, x1, y1 = self.bounds(src)
        scale = 0.32
        top = self.bounds(self.glyph_for(0xFE8D))[3]
        new = 'synth.%04X' % cp
        if new not in self.new:
            self.draw([(src, self.glyphs, (scale, 0, 0, scale, -x0 * scale, top + self.upem * 0.06 - y0 * scale))],
                      0, new)
            self.glyphs = self.font.getGlyphSet()
            self.font.setGlyphOrder(self.font.getGlyphOrder())
            self.install()
        return new

    def allah(self):
        name = self.glyph_for(0xFDF2)
        if name:
            return name
        parts, x = [], 0
        for cp in (0xFEEA, 0xFEE0, 0xFEDF, 0xFE8D):   # left to right
            g = self.glyph_for(cp)
            parts.append((g, self.glyphs, (1, 0, 0, 1, x, 0)))
            x += self.advance(g)
        return self.draw(parts, x, 'synth.FDF2')

    def composed(self, cp):
        """A presentation form the source lacks, made of its letter and mark."""
        if cp not in COMPOSED:
            return None
        letter, mark = (self.glyph_for(x) for x in COMPOSED[cp])
        if not letter or not mark:
            return None
        x0, y0, x1, y1 = self.bounds(letter)
        mx0, my0, mx1, my1 = self.bounds(mark)
        dx = (x0 + x1) / 2 - (mx0 + mx1) / 2
        dy = y1 + self.upem * 0.04 - my0
        return self.draw([(letter, self.glyphs, (1, 0, 0, 1, 0, 0)),
                          (mark, self.glyphs, (1, 0, 0, 1, dx, dy))],
                         self.advance(letter), 'synth.%04X' % cp)

    def diamond(self):
        u = self.upem
        pen = TTGlyphPen(None)
        cx, cy, r, w = u * 0.3, u * 0.3, u * 0.25, u * 0.07
        for rad, ccw in ((r, False), (r - w, True)):
            pts = [(cx, cy + rad), (cx + rad, cy), (cx, cy - rad), (cx - rad, cy)]
            if ccw:
                pts.reverse()
            pen.moveTo(pts[0])
            for p in pts[1:]:
                pen.lineTo(p)
            pen.closePath()
        self.new['synth.diamond'] = (pen.glyph(), int(u * 0.6))
        return 'synth.diamond'

    def blank(self):
        """Nothing to see and no advance: the marker letters stay in the text unseen."""
        if 'synth.blank' not in self.new:
            self.new['synth.blank'] = (TTGlyphPen(None).glyph(), 0)
        return 'synth.blank'

    def kashida(self, cp):
        """The tatweel; a source that draws it only when justifying (no advance, no
        area) gets a bar of its own baseline stroke."""
        name = self.glyph_for(cp)
        if name and self.advance(name) > 0 and has_area(self.glyphs, name):
            return name
        y0, y1 = 0, self.upem * 0.09
        if name and self.bounds(name) and self.bounds(name)[3] > self.bounds(name)[1]:
            y0, y1 = self.bounds(name)[1], self.bounds(name)[3]
        width, overlap = self.upem * 0.25, self.upem * 0.02
        pen = TTGlyphPen(None)
        pen.moveTo((-overlap, y0))
        pen.lineTo((-overlap, y1))
        pen.lineTo((width + overlap, y1))
        pen.lineTo((width + overlap, y0))
        pen.closePath()
        self.new['synth.kashida'] = (pen.glyph(), int(width))
        return 'synth.kashida'

    def latin_char(self, cp):
        name = self.glyph_for(cp)
        if name:
            return name
        src = self.latin.getBestCmap()[cp]
        ls = self.latin.getGlyphSet()
        scale = self.upem / self.latin['head'].unitsPerEm
        adv = round(self.latin['hmtx'][src][0] * scale)
        return self.draw([(src, ls, (scale, 0, 0, scale, 0, 0))], adv, 'latin.%04X' % cp)

    def install(self):
        """Adds the new glyphs to the font."""
        glyf, hmtx = self.font['glyf'], self.font['hmtx']
        order = self.font.getGlyphOrder()
        for name, (glyph, adv) in self.new.items():
            if name not in glyf.glyphs:
                order.append(name)
            glyf.glyphs[name] = glyph
            glyph.recalcBounds(glyf)
            lsb = glyph.xMin if hasattr(glyph, 'xMin') and glyph.numberOfContours != 0 else 0
            hmtx.metrics[name] = (int(round(adv)), int(lsb))
        self.font.setGlyphOrder(order)
        glyf.glyphOrder = order
        self.glyphs = self.font.getGlyphSet()


BELOW = {0x0650, 0x064D, 0x0655}


def source_anchors(font):
    """(mark glyph, base glyph) -> base anchor x, from the source's mark-to-base lookups."""
    anchors = {}
    if 'GPOS' not in font:
        return anchors
    for lookup in font['GPOS'].table.LookupList.Lookup:
        for st in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 9:
                kind, st = st.ExtensionLookupType, st.ExtSubTable
            if kind != 4:
                continue
            for mark, mrec in zip(st.MarkCoverage.glyphs, st.MarkArray.MarkRecord):
                for base, brec in zip(st.BaseCoverage.glyphs, st.BaseArray.BaseRecord):
                    a = brec.BaseAnchor[mrec.Class]
                    if a is not None:
                        anchors.setdefault((mark, base), a.XCoordinate)
    return anchors


class Positioner:
    """Places each mark on the glyph that follows it (its letter, on its right).

    The text is in visual order and drawn left to right, so a mark comes before its
    base; mark-to-base lookups attach a mark to the glyph before it and cannot serve.
    Pair positioning can: each (mark, base) pair moves the mark by the base's anchor
    less the mark's. A base's anchor is over (or under) the point where the source's
    own mark-to-base anchor has it, else the centre of its ink; its height clears the
    base's ink under the mark's width."""

    def __init__(self, builder, anchors):
        self.b = builder
        self.gap = builder.upem * 0.06
        self.anchors = anchors
        self.points = {}

    def outline(self, name):
        """The glyph's outline as straight segments."""
        if name not in self.points:
            pen = SegmentPen(self.b.glyphs)
            self.b.glyphs[name].draw(pen)
            self.points[name] = pen.segments
        return self.points[name]

    def ink_in_strip(self, name, left, right):
        """Lowest and highest ink of a glyph between two x positions."""
        ys = []
        for (xa, ya), (xb, yb) in self.outline(name):
            lo, hi = max(min(xa, xb), left), min(max(xa, xb), right)
            if lo > hi:
                continue
            for x in (lo, hi):
                ys.append(ya if xa == xb else ya + (yb - ya) * (x - xa) / (xb - xa))
            if xa == xb:
                ys.append(yb)
        return (min(ys), max(ys)) if ys else None

    def offset(self, mark, source_mark, below, base):
        mx0, my0, mx1, my1 = self.b.bounds(mark)
        half = (mx1 - mx0) / 2
        x0, y0, x1, y1 = self.b.bounds(base)
        ax = self.anchors.get((source_mark, base))
        if ax is None or not x0 <= ax <= x1:
            ax = (x0 + x1) / 2
        ink = self.ink_in_strip(base, ax - half, ax + half) or (y0, y1)
        if below:
            return round(ax - (mx0 + mx1) / 2), round(ink[0] - self.gap - my1)
        return round(ax - (mx0 + mx1) / 2), round(ink[1] + self.gap - my0)


class SegmentPen(BasePen):
    """Collects a decomposed outline as straight segments, curves in eight steps."""

    def __init__(self, glyphset):
        super().__init__(glyphset)
        self.segments = []
        self.start = None

    def _moveTo(self, pt):
        self.start = pt

    def _lineTo(self, pt):
        self.segments.append((self._getCurrentPoint(), pt))

    def _qCurveToOne(self, pt1, pt2):
        p0 = self._getCurrentPoint()
        prev = p0
        for k in range(1, 9):
            t = k / 8
            q = tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * b + t * t * c for a, b, c in zip(p0, pt1, pt2))
            self.segments.append((prev, q))
            prev = q

    def _curveToOne(self, pt1, pt2, pt3):
        p0 = self._getCurrentPoint()
        prev = p0
        for k in range(1, 9):
            t = k / 8
            q = tuple((1 - t) ** 3 * a + 3 * (1 - t) ** 2 * t * b + 3 * (1 - t) * t * t * c + t ** 3 * d
                      for a, b, c, d in zip(p0, pt1, pt2, pt3))
            self.segments.append((prev, q))
            prev = q

    def _closePath(self):
        if self.start and self._getCurrentPoint() != self.start:
            self.segments.append((self._getCurrentPoint(), self.start))


def position_marks(builder, layout, cmap, marks, anchors):
    """GPOS pair positioning of every mark before every letter, ligature and tatweel."""
    from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
    pos = Positioner(builder, anchors)
    bases = sorted({cmap[cp(c.code)] for c in layout.codes.values()
                    if c.role in ('letter', 'ligature', 'tatweel')}, key=builder.font.getGlyphID)
    blanks = sorted({cmap[cp(c.code)] for c in layout.codes.values() if c.role == 'marker'})
    above = [m for m in marks if not m[2]]
    below = [m for m in marks if m[2]]
    fea = ['languagesystem DFLT dflt;', 'languagesystem latn dflt;',
           '@BASES = [%s];' % ' '.join(bases),
           '@MARKS = [%s];' % ' '.join(sorted({m[0] for m in marks} | set(blanks))),
           '@ABOVE = [%s];' % ' '.join(m[0] for m in above),
           '@BELOW = [%s];' % ' '.join(m[0] for m in below),
           'table GDEF { GlyphClassDef @BASES, , @MARKS, ; } GDEF;']
    for tag, group in (('ABOVE', above), ('BELOW', below)):
        # the other side's marks and the blank marker letters are passed over
        fea.append(f'lookup {tag} {{ lookupflag UseMarkFilteringSet @{tag};')
        for mark, source, is_below in group:
            for base in bases:
                dx, dy = pos.offset(mark, source, is_below, base)
                fea.append(f'  pos {mark} <{dx} {dy} 0 0> {base};')
        fea.append(f'}} {tag};')
    fea.append('feature mark { lookup ABOVE; lookup BELOW; } mark;')
    addOpenTypeFeaturesFromString(builder.font, '\n'.join(fea))


def cp(code):
    return code if code < 0x80 else 0xF000 + code


def resolve(builder, layout):
    """code point -> glyph name, for every code of the layout that draws something."""
    cmap, marks = {}, []
    for c in sorted(layout.codes.values(), key=lambda c: c.code):
        if c.role == 'control':
            continue
        cp = c.code if c.code < 0x80 else 0xF000 + c.code
        draws = c.draws
        if draws.startswith('mark '):
            cps = [int(x[2:], 16) for x in draws.split()[1:]]
            name = builder.mark(cps, 'mark.%02X' % c.code)
            marks.append((name, builder.mark_source(cps[0]), cps[0] in BELOW))
        elif draws == 'diamond':
            name = builder.diamond()
        elif draws == 'U+FDF2':
            name = builder.allah()
        elif c.role == 'marker':
            name = builder.blank()
        elif c.role == 'tatweel':
            name = builder.kashida(int(draws[2:], 16))
        else:
            target = int(draws[2:], 16)
            if c.role == 'ascii':
                name = builder.latin_char(target)
            else:
                name = builder.glyph_for(target) or builder.composed(target)
        if not name:
            raise SystemExit(f'{builder.font.reader.file.name}: nothing to draw code {c.code} ({draws})')
        builder.install()
        if c.role in ('letter', 'ligature', 'tatweel') and \
                (builder.advance(name) <= 0 or not has_area(builder.glyphs, name)):
            raise SystemExit(f'{builder.font.reader.file.name}: code {c.code} ({draws}) has no ink or no width')
        cmap[cp] = name
    return cmap, marks


def rename(font, family):
    weight = font['OS/2'].usWeightClass
    style = 'Bold' if weight >= 700 else 'Regular'
    ps = ''.join(ch for ch in family if ch.isalnum() or ch in '_-') + '-' + style
    old = font['name']
    copyright_ = old.getDebugName(0) or ''
    licence = old.getDebugName(13) or ''
    licence_url = old.getDebugName(14) or ''
    old.names = []
    entries = {
        0: copyright_,
        1: family,
        2: style,
        3: f'{ps};stand-in display font',
        4: f'{family} {style}' if style != 'Regular' else family,
        5: 'Version 1.0',
        6: ps,
        10: 'Stand-in display font built from a free font, glyphs rearranged to the '
            'talveran display encoding; see the licence files next to it.',
        13: licence,
        14: licence_url,
    }
    for nid, text in entries.items():
        if text:
            old.setName(text, nid, 3, 1, 0x409)


def build_one(family, filename, source, latin, layout, out_dir):
    b = Builder(source, latin)
    cmap, marks = resolve(b, layout)
    anchors = source_anchors(b.font)
    font = b.font
    for t in ('cmap',):
        pass
    # Only the layout's code points, in a fresh cmap.
    from fontTools.ttLib.tables._c_m_a_p import cmap_format_4, cmap_format_12
    table = font['cmap']
    sub4 = cmap_format_4(4)
    sub4.platformID, sub4.platEncID, sub4.language = 3, 1, 0
    sub4.cmap = dict(cmap)
    table.tables = [sub4]
    for tag in DROP_TABLES:
        if tag in font:
            del font[tag]
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += DROP_TABLES
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.name_legacy = True
    options.notdef_outline = True
    options.hinting = False
    options.legacy_kern = False
    options.glyph_names = False
    options.recalc_timestamp = False
    options.prune_unicode_ranges = False
    sub = subset.Subsetter(options)
    sub.populate(unicodes=list(cmap))
    sub.subset(font)
    b.glyphs = font.getGlyphSet()
    position_marks(b, layout, cmap, marks, anchors)
    rename(font, family)
    head = font['head']
    head.created = head.modified = TIMESTAMP
    font['OS/2'].achVendID = 'TLVN'
    path = os.path.join(out_dir, filename)
    font.save(path, reorderTables=True)
    return path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    layout = Layout()
    os.makedirs(args.out, exist_ok=True)
    licences = set()
    for family, filename, source, latin, licence in FAMILIES:
        build_one(family, filename, source, latin, layout, args.out)
        licences.update(LICENCE_FILES[licence])
    for name in sorted(licences) + ['README.txt']:
        shutil.copyfile(os.path.join(HERE, 'licences', name), os.path.join(args.out, name))


if __name__ == '__main__':
    main()
