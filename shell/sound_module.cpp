#include "shell/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <cstdio>

namespace shell {

namespace {

const char *const kModule = "tesserin-dominoes-audio.so";

class SilentOutput : public WaveOutput {
public:
    void play(const QString &) override {}
    void stop() override {}
};

}  // namespace

std::unique_ptr<WaveOutput> loadWaveOutput()
{
    // Beside the program in the build tree, in its own folder when installed.
    const QDir program(QCoreApplication::applicationDirPath());
    QString why;
    for (const QString &place : {program.filePath(kModule), program.filePath(TD_MODULE_DIR "/" + QString(kModule))}) {
        QLibrary module(place);
        // Kept loaded: the output's code lives there for the program's life.
        if (auto make = reinterpret_cast<WaveOutputMaker>(module.resolve("td_make_wave_output")))
            return std::unique_ptr<WaveOutput>(make());
        why = module.errorString();
    }
    std::fprintf(stderr, "No sound: %s\n", qPrintable(why));
    return std::make_unique<SilentOutput>();
}

}  // namespace shell
