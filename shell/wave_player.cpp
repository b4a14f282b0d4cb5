/*
 * Maps game sound names to embedded wave resources and plays them one at a time through a
 * WaveOutput, which can be made only when first needed. A started sound counts as playing until
 * the output reports its end. A turn sound asked for while the placement sound plays is held as
 * waiting and started from that end callback.
 */
#include "shell/wave_player.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace shell {

namespace {

// WAVE1 to WAVE14 follow the ten event names.
constexpr int CHATTER_SOUNDS = 14;
const QString RESOURCE_FOLDER = QStringLiteral(":/sounds/");
const QString RESOURCE_SUFFIX = QStringLiteral(".wav");
const QString PLACEMENT = QStringLiteral("placebone");
const QStringList TURN_SOUNDS{QStringLiteral("turn"), QStringLiteral("turnnew")};

// Spelled as the files are named.
const QStringList &soundNames()
{
    // Built once, on first use.
    static const QStringList names = [] {
        QStringList all{"ENTERED", "SELECTBONE", "DRAW",    "PLACEBONE", "INVALID",
                        "PASS",    "TURN",       "TURNNEW", "ROUNDOVER", "WINNER"};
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
        // Case is ignored, but the listed spelling is used: "turn" gives ":/sounds/TURN.wav".
        return known.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == names.end())
        return std::nullopt;
    return RESOURCE_FOLDER + *found + RESOURCE_SUFFIX;
}

WavePlayer::WavePlayer(std::unique_ptr<WaveOutput> output) : output_(std::move(output))
{
    output_->setEnded([this] { ended(); });
}

WavePlayer::WavePlayer(OutputMaker makeOutput) : makeOutput_(std::move(makeOutput)) {}

void WavePlayer::prepare()
{
    if (output_)
        return;
    output_ = makeOutput_();
    output_->setEnded([this] { ended(); });
}

void WavePlayer::play(const QString &name)
{
    const std::optional<QString> resource = resourceFor(name);
    if (!resource)
        return;
    // A later turn sound replaces one already waiting.
    if (playing_ == resourceFor(PLACEMENT) && TURN_SOUNDS.contains(name, Qt::CaseInsensitive)) {
        waiting_ = *resource;
        return;
    }
    // Any other sound drops a waiting turn sound.
    waiting_.reset();
    start(*resource);
}

void WavePlayer::start(const QString &resource)
{
    prepare();
    // Stopping first lets the new sound cut the old one off; a stopped sound does not report its
    // end.
    output_->stop();
    playing_ = resource;  // before playing: a silent output ends it at once
    output_->play(resource);
}

void WavePlayer::ended()
{
    playing_.clear();
    // waiting_ is emptied before the start, because an output that ends at once calls back here
    // and would otherwise start the sound again.
    if (waiting_)
        start(*std::exchange(waiting_, std::nullopt));
}

}  // namespace shell
