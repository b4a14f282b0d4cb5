#include "audio/sound_effect_output.h"

#include "resources/sounds/embedded_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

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
    if (silent_)
        return;
    playing_ = &effectFor(resource);
    playing_->play();
}

void SoundEffectOutput::stop()
{
    if (playing_)
        playing_->stop();
    playing_ = nullptr;
}

QSoundEffect &SoundEffectOutput::effectFor(const QString &resource)
{
    auto &effect = effects_[resource];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        // A file still loading is played as soon as it is ready.
        effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    }
    return *effect;
}

}  // namespace audio
