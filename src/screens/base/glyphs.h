#pragma once

#include <QIcon>

// The pictures of the toolbar buttons, drawn in code so that they stay sharp at any size.
namespace station {

enum class Glyph
{
    None,
    Exit,
    Search,
    Details,
    Print,
    Chart,
    New,
    Save,
    Ok,
    Cancel,
    Table,
};

QIcon glyphIcon(Glyph glyph);

} // namespace station
