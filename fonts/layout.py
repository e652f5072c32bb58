"""Reads glyph_layout.tsv and fixed_codes.tsv, checks them, and derives what the
encoder, the decoder, contextual shaping and the font build need from them."""

import os
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = ('isol', 'fina', 'init', 'medi')
ROLES = {'control', 'space', 'ascii', 'marker', 'digit', 'punct', 'tatweel',
         'letter', 'ligature', 'mark', 'substitute'}


class LayoutError(Exception):
    pass


@dataclass
class Code:
    code: int
    role: str
    chars: tuple          # the text the code stands for (code points)
    also: tuple           # single characters the code is also written for
    forms: frozenset
    alt: bool
    draws: str
    base: bool
    note: str


@dataclass
class Letter:
    ch: int
    joining: str = 'U'    # D (both sides), R (right only), U (never)
    by_form: dict = field(default_factory=dict)   # form -> code
    base: int = -1


def _hex_list(text):
    return tuple(int(x, 16) for x in text.split())


def read_layout(path=os.path.join(HERE, 'glyph_layout.tsv')):
    codes = {}
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            parts = line.split('\t')
            if len(parts) != 7:
                raise LayoutError(f'{path}:{lineno}: expected 7 columns')
            code, role, chars, forms, draws, base, note = parts
            code = int(code)
            if code in codes:
                raise LayoutError(f'{path}:{lineno}: code {code} listed twice')
            if role not in ROLES:
                raise LayoutError(f'{path}:{lineno}: unknown role {role}')
            if not 0 <= code <= 255:
                raise LayoutError(f'{path}:{lineno}: code out of range')
            primary, *others = chars.split('|')
            form_set = frozenset() if forms == '-' else frozenset(forms.split(','))
            alt = 'alt' in form_set
            form_set = form_set - {'alt'}
            if not form_set <= set(FORMS):
                raise LayoutError(f'{path}:{lineno}: unknown form in {forms}')
            if role in ('letter', 'ligature') and not (form_set or alt):
                raise LayoutError(f'{path}:{lineno}: a letter needs its forms')
            if code >= 0x80 and role in ('control', 'space', 'ascii', 'marker'):
                raise LayoutError(f'{path}:{lineno}: {role} must be an ASCII code')
            codes[code] = Code(code, role, _hex_list(primary),
                               tuple(_hex_list(o)[0] for o in others),
                               form_set, alt, draws, base == 'base', note)
    return codes


def read_fixed(path=os.path.join(HERE, 'fixed_codes.tsv')):
    fixed = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#') or line.startswith('name\t'):
                continue
            name, values, _why = line.split('\t')
            fixed[name] = [int(v) for v in values.split()]
    return fixed


class Layout:
    def __init__(self, codes=None, fixed=None):
        self.codes = codes if codes is not None else read_layout()
        self.fixed = fixed if fixed is not None else read_fixed()
        self.letters = self._letters()
        self._check_letters()
        self._check_fixed()
        self.shaping = self._shaping_tables()

    # -- letters and forms --------------------------------------------------
    def _letters(self):
        letters = {}
        for c in self.codes.values():
            if c.role != 'letter' or c.alt:
                continue
            for ch in (c.chars[0],) + c.also:
                letter = letters.setdefault(ch, Letter(ch))
                for form in c.forms:
                    if form in letter.by_form:
                        raise LayoutError(f'two codes draw {ch:04X} {form}')
                    letter.by_form[form] = c.code
                if c.base and ch == c.chars[0]:
                    if letter.base >= 0:
                        raise LayoutError(f'two base codes for {ch:04X}')
                    letter.base = c.code
        for letter in letters.values():
            forms = set(letter.by_form)
            letter.joining = 'D' if forms & {'init', 'medi'} else 'R' if 'fina' in forms else 'U'
        return letters

    def _check_letters(self):
        for letter in self.letters.values():
            if letter.base < 0 and any(self.codes[c].chars[0] == letter.ch
                                       for c in letter.by_form.values()):
                raise LayoutError(f'letter {letter.ch:04X} has no base code')

    def code_for(self, ch, form):
        """The code the encoder writes for a letter in a positional form; a letter
        with fewer codes than forms uses the nearest one."""
        order = {'isol': ('isol', 'fina', 'init', 'medi'),
                 'fina': ('fina', 'isol', 'medi', 'init'),
                 'init': ('init', 'medi', 'isol', 'fina'),
                 'medi': ('medi', 'init', 'fina', 'isol')}[form]
        by_form = self.letters[ch].by_form
        for f in order:
            if f in by_form:
                return by_form[f]
        raise LayoutError(f'letter {ch:04X} has no code')

    def letter_of(self, code):
        c = self.codes.get(code)
        return c.chars[0] if c and c.role == 'letter' else None

    def joins_left(self, code):
        c = self.codes[code]
        return c.role == 'tatweel' or bool(c.forms & {'init', 'medi'})

    def joins_right(self, code):
        """Whether the code joins the letter on its right (the one before it in reading):
        every letter that joins at all, tatweel and lam-alef."""
        c = self.codes[code]
        if c.role == 'tatweel':
            return True
        if c.role == 'ligature':
            return len(c.chars) == 2
        return c.role == 'letter' and self.letters[c.chars[0]].joining in ('D', 'R')

    def ligatures(self):
        """lam + alef-like letter -> {form: code}."""
        result = {}
        for c in self.codes.values():
            if c.role == 'ligature' and len(c.chars) == 2:
                for form in c.forms:
                    result.setdefault(c.chars, {})[form] = c.code
        return result

    def single(self, name):
        values = self.fixed[name]
        if len(values) != 1:
            raise LayoutError(f'{name} must be one code')
        return values[0]

    # -- fixed codes -------------------------------------------------------
    def _check_fixed(self):
        f = self.fixed
        ta, tb = f['TA'], f['TB']
        if len(ta) != 32 or len(tb) != 32:
            raise LayoutError('TA and TB have 32 codes each')
        spelling = {1: (0x0629, 0x0647), 2: (0x0643, 0x06A9)}
        for k, (a, b) in enumerate(zip(ta, tb), 1):
            ca, cb = self.codes.get(a), self.codes.get(b)
            if not ca or not cb or ca.role != 'letter' or cb.role != 'letter':
                raise LayoutError(f'TA{k}/TB{k} must be letters')
            if ca.forms & {'init', 'medi'}:
                raise LayoutError(f'TA{k} ({a}) must be an end form')
            la, lb = ca.chars[0], cb.chars[0]
            if k in spelling:
                if (la, lb) != spelling[k]:
                    raise LayoutError(f'TA{k}/TB{k} must be the spelling pair {spelling[k]}')
                if cb.forms & {'init', 'medi'}:
                    raise LayoutError(f'TB{k} must be the end form of the Persian spelling')
                continue
            if la != lb:
                raise LayoutError(f'TA{k} and TB{k} are not one letter')
            if self.letters[la].joining == 'D' and not (cb.forms & {'init', 'medi'}):
                raise LayoutError(f'TB{k} ({b}) must be a joined form')
        alef, lam, heh = 0x0627, 0x0644, 0x0647
        m1 = self.codes[self.single('m1')]
        if m1.chars != (alef, lam, lam, heh):
            raise LayoutError('m1 must be the word Allah')
        if self._reading(f['P4']) != [alef, lam, lam, heh]:
            raise LayoutError('P4 must spell m1 in visual order')
        e1 = self.codes[self.single('E1')]
        if e1.chars != (lam, alef) or self._reading(f['D2']) != [lam, alef]:
            raise LayoutError('E1 and D2 must both be lam-alef')
        if self.letter_of(self.single('c1')) != lam or self.single('c1') not in ta:
            raise LayoutError('c1 must be an end form of lam')
        c2, r2, r3 = self.single('c2'), self.single('r2'), self.single('r3')
        k2 = ta.index(c2)
        if tb[k2] != r3 or r3 not in ta or tb[ta.index(r3)] != r2:
            raise LayoutError('c2, r3 and r2 must chain through TA and TB')
        if 0x0643 not in self.codes[r2].also:
            raise LayoutError('r2 must also be the joined Arabic kaf')

    def _reading(self, visual):
        """The letters of a visual code string, in reading order."""
        return [self.codes[c].chars[0] for c in reversed(visual)]

    # -- contextual shaping tables -----------------------------------------
    def _shaping_tables(self):
        f = self.fixed
        wordstart = f['shape.wordstart']
        dual = [l for l in self.letters.values() if l.joining == 'D' and l.base >= 0
                and self.codes[l.base].chars[0] == l.ch]
        for w in wordstart:
            if w not in [l.base for l in dual]:
                raise LayoutError(f'word-start letter {w} is not a base code of a two-sided letter')
        first = [next(l for l in dual if l.base == w) for w in wordstart]
        rest = sorted((l for l in dual if l.base not in wordstart), key=lambda l: l.base)
        class1 = first + rest
        c1 = [l.base for l in class1]
        c1n = [self.code_for(l.ch, 'init') for l in class1]
        c1j = [self.code_for(l.ch, 'medi') for l in class1]
        # at a word's end (no joining letter on the left) a two-sided letter ends the word
        c1en = [self.code_for(l.ch, 'isol') for l in class1]
        c1ej = [self.code_for(l.ch, 'fina') for l in class1]

        c2, c2n, c2j = [], [], []
        for l in first:     # end forms, which the word-start letters take
            c2.append(self.code_for(l.ch, 'isol'))
            c2n.append(self.code_for(l.ch, 'isol'))
            c2j.append(self.code_for(l.ch, 'fina'))
        right = sorted((l for l in self.letters.values() if l.joining == 'R'), key=lambda l: l.base)
        for l in right:
            c2.append(l.base)
            c2n.append(self.code_for(l.ch, 'isol'))
            c2j.append(self.code_for(l.ch, 'fina'))
        e1 = self.single('E1')
        ligature_index = -1
        ligature_alefs, ligature_entries = [], []
        for chars, by_form in sorted(self.ligatures().items()):
            if 'isol' not in by_form or 'fina' not in by_form:
                raise LayoutError(f'ligature {chars} needs both forms')
            if by_form['isol'] == e1:
                ligature_index = len(c2)
            # every kind of alef before a lam (in byte order) becomes its lam-alef
            ligature_alefs.append(self.letters[chars[1]].base)
            ligature_entries.append(len(c2))
            c2.append(by_form['isol'])
            c2n.append(by_form['isol'])
            c2j.append(by_form['fina'])
        if ligature_index < 0:
            raise LayoutError('E1 must be the free-standing lam-alef')

        c3, c3f = [], []
        for c in sorted(self.codes.values(), key=lambda c: c.code):
            if c.role == 'letter' and self.letters.get(c.chars[0]) and \
                    self.letters[c.chars[0]].joining == 'U' and c.base:
                c3.append(c.code); c3f.append(c.code)
            elif c.role == 'letter' and c.alt:
                # a spelling variant prints as the regular code of the same form
                form = sorted(c.forms)[0]
                c3.append(c.code); c3f.append(self.code_for(c.chars[0], form))
            elif c.role == 'ligature' and len(c.chars) > 2:
                c3.append(c.code); c3f.append(c.code)

        marks = [c.code for c in sorted(self.codes.values(), key=lambda c: c.code) if c.role == 'mark']
        printform = dict(zip(f['shape.printform'][0::2], f['shape.printform'][1::2]))
        mark_forms = [printform.get(m, m) for m in marks]
        class1_set = set(c1)
        extra = [c.code for c in sorted(self.codes.values(), key=lambda c: c.code)
                 if self.joins_left(c.code) and c.code not in class1_set]
        skipped = [c.code for c in sorted(self.codes.values(), key=lambda c: c.code) if c.role == 'marker']
        right_joiners = [c.code for c in sorted(self.codes.values(), key=lambda c: c.code)
                         if self.joins_right(c.code)]

        dropped = f['shape.dropped']
        prefixed = self.single('shape.prefixed')
        prefix = f['shape.prefix']
        lig = f['shape.ligature']
        for m in dropped + [prefixed]:
            if m not in marks:
                raise LayoutError(f'{m} is not a mark')
        if len(prefix) != 3 or prefixed not in printform:
            raise LayoutError('the prefixed mark needs three prefix codes and a print form')
        alef = self.letters[0x0627].base
        lam = self.letters[0x0644].base
        if lig != [alef, lam]:
            raise LayoutError('the ligature pair must be the base codes of alef and lam, in byte order')
        return dict(class1=c1, class1_notjoined=c1n, class1_joined=c1j,
                    class1_end_notjoined=c1en, class1_end_joined=c1ej, right_joiners=right_joiners,
                    class2=c2, class2_notjoined=c2n, class2_joined=c2j,
                    class3=c3, class3_forms=c3f, marks=marks, mark_forms=mark_forms,
                    extra_joiners=extra, skipped=skipped,
                    dropped=dropped, prefixed=prefixed, prefix=prefix,
                    ligature=lig, wordstart=wordstart, ligature_index=ligature_index,
                    ligature_alefs=ligature_alefs, ligature_entries=ligature_entries)


if __name__ == '__main__':
    layout = Layout()
    for k, v in layout.shaping.items():
        print(k, len(v) if isinstance(v, list) else '', v)
