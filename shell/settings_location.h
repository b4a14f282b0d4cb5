#pragma once
// Where the settings file lives.
#include <QString>

namespace shell {

inline constexpr char kSettingsFileName[] = "vorlanlobby.ini";

// The file in executableFolder when that folder is writable and no install's
// bin folder, else in the user's configuration folder (files/folders.h).
QString settingsFilePath(const QString &executableFolder);
// The same for the folder of the running executable.
QString settingsFilePath();

}  // namespace shell
