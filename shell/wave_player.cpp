#include "shell/wave_player.h"

#include "resources/sounds/embedded_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace shell {

namespace {

constexpr int CHATTER_SOUNDS = 14;
const QString RESOURCE_FOLDER = QStringLiteral(":/sounds/");
const QString RESOURCE_SUFFIX = QStringLiteral(".wav");
const QString PLACEMENT = QStringLiteral("placebone");
const QStringList TURN_SOUNDS{QStringLiteral("turn"), QStringLiteral("turnnew")};

// Spelled as the files are named.
const QStringList &soundNames()
{
    static const QStringList names = [] {
        QStringList all{"ENTERED", "SELECTBONE", "DRAW", "PLACEBONE", "INVALID",
                        "PASS", "TURN", "TURNNEW", "ROUNDOVER", "WINNER"};
        for (int number = 1; number <= CHATTER_SOUNDS; ++number)
            all << QStringLiteral("WAVE%1").arg(number);
        return all;
    }();
    return names;
}

}  // namespace

std::optional<QString> resourceFor(const QString &name)
{
    const QStringList &names = soundNames();
    const auto found = std::find_if(names.begin(), names.end(), [&name](const QString &known) {
        return known.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == names.end())
        return std::nullopt;
    return RESOURCE_FOLDER + *found + RESOURCE_SUFFIX;
}

// Asking for the devices once: a machine without any would otherwise get a
// warning from every effect played.
SoundEffectOutput::SoundEffectOutput() : silent_(QMediaDevices::audioOutputs().isEmpty())
{
    sounds::registerResources();
}

SoundEffectOutput::~SoundEffectOutput() = default;

void SoundEffectOutput::play(const QString &resource)
{
    if (silent_) {
        ended();
        return;
    }
    playing_ = &effectFor(resource);
    playing_->play();
}

void SoundEffectOutput::stop()
{
    // Forgotten first: the stop it causes is no end heard.
    if (QSoundEffect *effect = std::exchange(playing_, nullptr))
        effect->stop();
}

QSoundEffect &SoundEffectOutput::effectFor(const QString &resource)
{
    auto &effect = effects_[resource];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        QSoundEffect *self = effect.get();
        // Over when it has played out, or when the file cannot be read.
        const auto over = [this, self](bool isOver) {
            if (self == playing_ && isOver) {
                playing_ = nullptr;
                ended();
            }
        };
        QObject::connect(self, &QSoundEffect::playingChanged, self, [self, over] { over(!self->isPlaying()); });
        QObject::connect(self, &QSoundEffect::statusChanged, self,
                         [self, over] { over(self->status() == QSoundEffect::Error); });
        // A file still loading is played as soon as it is ready.
        effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    }
    return *effect;
}

WavePlayer::WavePlayer(std::unique_ptr<WaveOutput> output) : output_(std::move(output))
{
    output_->setEnded([this] { ended(); });
}

void WavePlayer::play(const QString &name)
{
    const std::optional<QString> resource = resourceFor(name);
    if (!resource)
        return;
    if (playing_ == resourceFor(PLACEMENT) && TURN_SOUNDS.contains(name, Qt::CaseInsensitive)) {
        waiting_ = *resource;
        return;
    }
    waiting_.reset();
    start(*resource);
}

void WavePlayer::start(const QString &resource)
{
    output_->stop();
    playing_ = resource;  // before playing: a silent output ends it at once
    output_->play(resource);
}

void WavePlayer::ended()
{
    playing_.clear();
    if (waiting_)
        start(*std::exchange(waiting_, std::nullopt));
}

}  // namespace shell
