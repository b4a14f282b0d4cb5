#pragma once
#include <QStringList>

namespace shell::credits {

// Who made the game and the rights line, as the about and help windows show them.
inline QStringList lines()
{
    return {QStringLiteral("Tesserin Dominoes"), QStringLiteral("Made by Vorlan Software"),
            QStringLiteral("(C) Vorlan Software. All rights reserved.")};
}

}  // namespace shell::credits
