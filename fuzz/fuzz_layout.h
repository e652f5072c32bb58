#pragma once
// The table layout the table fuzz targets read and filter: a field of every
// kind a filter meets.
#include "core/record_layouts.h"

namespace fuzz {

inline const core::RecordLayout& layout()
{
    static const core::RecordLayout l{"fuzz",
                                      {{"S", core::FieldKind::Text, 30},
                                       {"U", core::FieldKind::Number, 0},
                                       {"P", core::FieldKind::Short, 0},
                                       {"TEXT", core::FieldKind::Memo, 10},
                                       {"DATA", core::FieldKind::CompressedMemo, 10}}};
    return l;
}

} // namespace fuzz
