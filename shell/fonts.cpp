/*
 * Builds Arial fonts that fall back to a sans serif face when Arial is absent.
 */
#include "shell/fonts.h"

namespace shell::fonts {

QFont arial(int points, bool bold)
{
    QFont f(QStringLiteral("Arial"), points);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    return f;
}

}  // namespace shell::fonts
