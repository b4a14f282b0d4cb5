/*
 * Chooses the folder for the player's files. folderFor returns the executable's folder when it is
 * a writable folder and not an install's bin; otherwise it returns a QStandardPaths user folder,
 * which userFolder creates first.
 */
#include "files/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace files {
namespace {

constexpr const char *kInstallBin = "bin";
// Relative to bin, this is the prefix's launcher for TD_APP_ID. A folder counts as installed only
// when it is named bin and this file exists.
constexpr const char *kLauncherFromBin = "../share/applications/" TD_APP_ID ".desktop";

// The bin folder of an install prefix whose launchers include ours.
bool isInstalled(const QString &executableFolder)
{
    return QFileInfo(executableFolder).fileName() == QLatin1String(kInstallBin)
           && QFileInfo::exists(QDir(executableFolder).filePath(kLauncherFromBin));
}

QString userFolder(UserFolder kind)
{
    const QString folder = QStandardPaths::writableLocation(
        kind == UserFolder::configuration ? QStandardPaths::GenericConfigLocation : QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

QString folderFor(UserFolder fallback, const QString &executableFolder)
{
    const QFileInfo folder(executableFolder);
    if (folder.isDir() && folder.isWritable() && !isInstalled(executableFolder))
        return executableFolder;
    return userFolder(fallback);
}

QString folderFor(UserFolder fallback) { return folderFor(fallback, QCoreApplication::applicationDirPath()); }

}  // namespace files
