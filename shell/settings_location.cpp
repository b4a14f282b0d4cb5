/*
 * Joins the settings file name to the configuration folder that files::folderFor picks for the
 * given or running executable.
 */
#include "shell/settings_location.h"

#include "files/folders.h"

#include <QDir>

namespace shell {

QString settingsFilePath(const QString &executableFolder)
{
    return QDir(files::folderFor(files::UserFolder::configuration, executableFolder)).filePath(kSettingsFileName);
}

QString settingsFilePath()
{
    return QDir(files::folderFor(files::UserFolder::configuration)).filePath(kSettingsFileName);
}

}  // namespace shell
