#pragma once
#include <QFont>

namespace shell::fonts {

// Arial at the given size; where Arial is missing, the desktop's sans serif.
QFont arial(int points, bool bold = false);

}  // namespace shell::fonts
