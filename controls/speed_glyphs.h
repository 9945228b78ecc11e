#pragma once
// The pictures of the nine toolbar buttons.
#include <QIcon>

namespace zel {

enum class SpeedGlyph { Select, Overwrite, OutputToFile, ShiftJIS, EUC, JIS, CRLF, LF, CR };

QIcon SpeedButtonGlyph(SpeedGlyph glyph);

}  // namespace zel
