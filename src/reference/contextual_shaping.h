#pragma once
// Contextual shaping: base letter codes (one code per letter, whatever its position) to
// the positional glyph codes a page is printed with. Pure function; the output can be
// shorter or longer than the input.
#include <QByteArray>

namespace reference {

QByteArray contextualShaping(const QByteArray& text);

} // namespace reference
