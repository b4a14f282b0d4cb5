/*
 * Turns a draw number into the computer player's chat line. Draws 1 to kDraws - 1 each pick one
 * fixed phrase and put the computer's name before it; any other draw gives no line.
 */
#include "shell/zizo_talk.h"

#include "wire/game.h"

#include <array>

namespace shell {

namespace zizotalk {
namespace {

// Sized kDraws - 1 because draw 0 is silence and has no phrase, so draw d reads kPhrases[d - 1].
constexpr std::array<const char *, kDraws - 1> kPhrases{
    "I need a Pepsi",
    "I'm a bit confused",
    "My vocabulary is lacking",
    "The show is over",
    "I'm in a glass house.",
    "Ready for round two?",
    "That is very wise of you",
    "I have played this game alot",
    "My favorite games is Marbolo.",
    "Is the bus leaving?",
    "I'm having a bad hair day.",
    "Do you know where your neighbors are?",
    "Is it lunch time yet?",
    "Who is winning?",
    "You're doing great!",
    "Did you see that?",
    "Why did you do that?",
    "Who knows..",
    "Want to play cards?",
    "I'm feeling lucky tonight.",
    "Will you come and play again sometime?",
    "I'm so happy you are here!",
    "I forgot my lunchbox today.",
    "Are pennies really worth anything?",
};

}  // namespace

std::optional<QString> remark(int draw)
{
    // Rejects 0 and anything at or past kDraws, which keeps the index below within the array; draw
    // 24, for example, reads the last phrase.
    if (draw < 1 || draw >= kDraws)
        return std::nullopt;
    const auto name = QString::fromUtf8(wire::kComputerName.data(), qsizetype(wire::kComputerName.size()));
    return name + QStringLiteral(" the bot says: ") + QString::fromUtf8(kPhrases[draw - 1]);
}

}  // namespace zizotalk

}  // namespace shell
