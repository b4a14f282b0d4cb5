/*
 * Chooses the installer's folder, finds an installed lobby program, and starts programs detached
 * from the game.
 */
#include "download/programs.h"

#include "files/folders.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace download {

namespace {

#ifdef Q_OS_WIN
constexpr const char *kUsualLobby = "C:\\Program Files\\Vorlan\\VorlanLobby.exe";
#else
constexpr const char *kLobbyCommand = "vorlanlobby";
#endif

}  // namespace

QString programFolder() { return files::folderFor(files::UserFolder::data); }

QString installedLobby(const QString &configured)
{
    // A configured path counts only if it names an existing file.
    if (!configured.isEmpty() && QFileInfo(configured).isFile())
        return configured;
#ifdef Q_OS_WIN
    return QFileInfo(kUsualLobby).isFile() ? QString(kUsualLobby) : QString();
#else
    // Searches PATH; empty when the command is absent.
    return QStandardPaths::findExecutable(kLobbyCommand);
#endif
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    // Runs in its own folder; false when it cannot start.
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

}  // namespace download
