#pragma once
#include <QStringList>

namespace shell::credits {

// Who made the game and the rights line, as the about and help windows show them.
inline QStringList lines()
{
    return {QStringLiteral("Made by Vorlan Software"), QStringLiteral("Copyright (C) Vorlan Software"),
            QStringLiteral("All rights reserved.")};
}

}  // namespace shell::credits
