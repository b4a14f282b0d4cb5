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
    // Told when the sound last played has been heard to its end; a sound
    // stopped is not.
    void setEnded(std::function<void()> ended) { ended_ = std::move(ended); }

protected:
    void ended() const
    {
        if (ended_)
            ended_();
    }

private:
    std::function<void()> ended_;
};

// Plays through QSoundEffect, one per file, made when the file is first
// played. Without a sound device it stays silent, each sound over at once.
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
// one still playing, except that the turn sound waits for a bone being set
// down to be heard out. A name that names no sound changes nothing.
class WavePlayer {
public:
    explicit WavePlayer(std::unique_ptr<WaveOutput> output);

    void play(const QString &name);

private:
    void start(const QString &resource);
    void ended();

    std::unique_ptr<WaveOutput> output_;
    QString playing_;                 // until heard to its end
    std::optional<QString> waiting_;  // to follow it
};

}  // namespace shell
