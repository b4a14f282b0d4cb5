#pragma once
// Where the game's sounds are heard: Qt Multimedia's QSoundEffect, one per
// embedded wave file, made when the file is first played. Built into the
// module the game loads when it first needs sound (module.cpp), so a start
// loads neither Qt Multimedia nor the sound server's libraries.
#include "shell/wave_player.h"

#include <QString>

#include <map>
#include <memory>

class QSoundEffect;

namespace audio {

// Without a sound device it stays silent, each sound over at once.
class SoundEffectOutput : public shell::WaveOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;

    void play(const QString &resource) override;
    void stop() override;

private:
    QSoundEffect &effectFor(const QString &resource);

    bool silent_;
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect *playing_ = nullptr;
};

}  // namespace audio
