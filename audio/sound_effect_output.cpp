#include "audio/sound_effect_output.h"

#include "resources/sounds/embedded_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace audio {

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

}  // namespace audio
