#include "download/programs.h"

#include <QCoreApplication>
#include <QDir>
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

QString programFolder()
{
    const QString beside = QCoreApplication::applicationDirPath();
    if (QFileInfo(beside).isWritable())
        return beside;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(own);
    return own;
}

QString installedLobby(const QString &configured)
{
    if (!configured.isEmpty() && QFileInfo(configured).isFile())
        return configured;
#ifdef Q_OS_WIN
    return QFileInfo(kUsualLobby).isFile() ? QString(kUsualLobby) : QString();
#else
    return QStandardPaths::findExecutable(kLobbyCommand);
#endif
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

}  // namespace download
