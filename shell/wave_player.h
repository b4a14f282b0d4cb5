#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QSoundEffect;

namespace shell {

// The embedded wave file behind a sound name the game asks for ("turn",
// "wave3"...), matched without regard to letter case; nothing for other names.
std::optional<QString> resourceFor(const QString &name);

// Where sounds are heard: plays one embedded wave file, or stops.
class WaveOutput {
public:
    virtual ~WaveOutput() = default;
    virtual void play(const QString &resource) = 0;
    virtual void stop() = 0;
};

// Plays through QSoundEffect, one per file, made when the file is first
// played. Without a sound device it stays silent.
class SoundEffectOutput : public WaveOutput {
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

// Plays sounds by the game's names, one at a time: a new sound cuts off the
// one still playing. A name that names no sound changes nothing.
class WavePlayer {
public:
    using OutputMaker = std::function<std::unique_ptr<WaveOutput>()>;

    explicit WavePlayer(std::unique_ptr<WaveOutput> output);
    // The output, which finds and opens the sound device, is made by
    // prepare() or else when the first sound is played.
    explicit WavePlayer(OutputMaker makeOutput);

    void prepare();
    void play(const QString &name);

private:
    OutputMaker makeOutput_;
    std::unique_ptr<WaveOutput> output_;
};

}  // namespace shell
