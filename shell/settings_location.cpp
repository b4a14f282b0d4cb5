#include "shell/settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

QString settingsFilePath(const QString &executableFolder)
{
    const QFileInfo folder(executableFolder);
    if (folder.isDir() && folder.isWritable())
        return QDir(executableFolder).filePath(kSettingsFileName);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(userFolder);
    return QDir(userFolder).filePath(kSettingsFileName);
}

QString settingsFilePath()
{
    return settingsFilePath(QCoreApplication::applicationDirPath());
}

}  // namespace shell
