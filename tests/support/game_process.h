#pragma once
// Starts the real executable in a private home and talks to it as a raw peer.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>

#include <unistd.h>

// A copy of the game with its own HOME and runtime folder, run from a folder
// of its own: the settings and tally files live beside the executable, so a
// test never shares them with another or leaves them in the build tree.
class GameProcess {
public:
    explicit GameProcess(const QString &home, const QStringList &args = {})
    {
        QDir().mkpath(home + "/run");
        QDir().mkpath(home + "/bin");
        // A hard link, not a symbolic one: the program finds its folder
        // through the path it was started by.
        const QByteArray original = qgetenv("TD_EXECUTABLE");
        const QString executable = home + "/bin/tesserin-dominoes";
        // The modules it opens when needed lie beside it, as they do in the build.
        const QFileInfo program(QString::fromLocal8Bit(original));
        QStringList files{program.fileName()};
        files += program.dir().entryList({program.fileName() + "-*.so"}, QDir::Files);
        for (const QString &file : files) {
            const QString copy = home + "/bin/" + file;
            if (!QFile::exists(copy)
                && ::link(QFile::encodeName(program.dir().filePath(file)).constData(),
                          QFile::encodeName(copy).constData())
                       != 0)
                QFile::copy(program.dir().filePath(file), copy);
        }
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home);
        process.setProgram(executable);
        process.setArguments(args);
    }
    ~GameProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    void start() { process.start(); }

    QProcess process;
};
