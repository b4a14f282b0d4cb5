#pragma once
// The places and programs the lobby download deals with outside the game.
#include <QString>
#include <QStringList>

namespace download {

// Where the installer is saved: the executable's folder, or the per-user data
// folder when that cannot be written or is an install's (files/folders.h).
QString programFolder();

// The installed lobby program: configured when it names an existing file,
// else the platform's usual place; empty when there is none.
QString installedLobby(const QString &configured);

// Starts program on its own, outliving the game; false when it could not start.
bool startProgram(const QString &program, const QStringList &arguments);

}  // namespace download
