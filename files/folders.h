#pragma once
// Where the player's own files (settings, tally, the lobby installer) go:
// beside the executable when it may write there, so an unpacked copy keeps
// everything together, else in the user's own folders. An installed copy
// always uses the user's folders: its program folder belongs to the system
// or is shared by every program installed there.
#include <QString>

namespace files {

enum class UserFolder {
    configuration,  // $XDG_CONFIG_HOME, normally ~/.config
    data,           // the program's own folder under $XDG_DATA_HOME
};

// The folder for a file of the running executable; a user folder is
// created when missing.
QString folderFor(UserFolder fallback);
// The same for an executable kept in executableFolder.
QString folderFor(UserFolder fallback, const QString &executableFolder);

}  // namespace files
