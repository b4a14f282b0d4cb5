#pragma once
// A solo game of the real executable for a benchmark: offscreen, in a
// private home that disappears with it, hosting on port 7772.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

class SoloGame {
public:
    // Starts the executable and waits until it hosts with its own window
    // logged in; false when it could not be started.
    bool start(const char *executable)
    {
        QDir().mkpath(home_.filePath("run"));
        QFile::setPermissions(home_.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.path());
        env.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home_.path());
        process.start(QFileInfo(QString::fromLocal8Bit(executable)).absoluteFilePath(), {});
        if (!process.waitForStarted(5000))
            return false;
        QThread::sleep(3);  // listening, and its own window logged in as slot 1
        return process.state() == QProcess::Running;
    }
    ~SoloGame()
    {
        process.kill();
        process.waitForFinished(3000);
    }

    QProcess process;

private:
    QTemporaryDir home_;
};
