#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace shell {

// The embedded wave file behind a sound name the game asks for ("turn",
// "wave3"...), matched without regard to letter case; nothing for other names.
std::optional<QString> resourceFor(const QString &name);

// Where sounds are heard: plays one embedded wave file, or stops. The
// program's own is in the sound module (sound_module.h).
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

// Plays sounds by the game's names, one at a time: a new sound cuts off the
// one still playing, except that the turn sound waits for a bone being set
// down to be heard out. A name that names no sound changes nothing.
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
    void start(const QString &resource);
    void ended();

    OutputMaker makeOutput_;
    std::unique_ptr<WaveOutput> output_;
    QString playing_;                 // until heard to its end
    std::optional<QString> waiting_;  // to follow it
};

}  // namespace shell
