#pragma once
// The player window's preferences as the section "Tesserindominoes" of the
// settings file holds them, with the defaults that stand for missing keys.
#include "shell/colour_text.h"
#include "wire/game.h"

#include <QRect>
#include <QString>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <optional>

namespace shell {

class IniFile;

inline constexpr QStringView kPreferencesSection = u"Tesserindominoes";
// The phrase buttons b_phrase1..9, whose phrases the settings keep.
inline constexpr int kPhraseCount = 9;
// Also where "Reset Screen Location" puts the window.
inline constexpr QRect kDefaultWindowBounds{3, 3, 790, 572};  // left, top, width, height
inline constexpr int kDefaultTextSize = 8;
inline constexpr int kBotSpeedSlowMs = 2000;
inline constexpr int kBotSpeedNormalMs = 1000;
inline constexpr int kBotSpeedFastMs = 500;
inline constexpr int kTurnSoundClassic = 0;
inline constexpr int kTurnSoundNew = 1;

using Phrases = std::array<QString, kPhraseCount>;

// The four keys of the window's bounds, in the order they are written.
struct BoundsKeys {
    QStringView top, left, width, height;
};

struct Preferences {
    bool firstTime = true;  // the quick instructions are still to be shown
    int textSize = kDefaultTextSize;
    QRect bounds = kDefaultWindowBounds;
    quint32 textColour = colourtext::kBlack;
    quint32 actionColour = colourtext::kBlack;
    // Absent when the stored text is empty or no number: the control keeps its position.
    std::optional<int> playToScore = wire::kDefaultTarget;
    int botSpeedMs = kBotSpeedNormalMs;
    wire::BotLevel botLevel = wire::BotLevel::Classic;
    int turnSound = kTurnSoundClassic;
    Phrases phrases;  // an empty one keeps its button's default
    bool playSounds = true;
    bool playerPhraseSounds = true;

    bool operator==(const Preferences &) const = default;

    // Every key once, with its kind and default, in the order the window's
    // values are written; reading and writing both follow it. The first-run
    // marker and the phrases are written only by writers of their own.
    template <class V, class P>
    static void fields(V &v, P &p)
    {
        v.marker(u"Firsttime", p.firstTime);
        v.number(u"Textsize", p.textSize, kDefaultTextSize);
        v.bounds({u"Top", u"Left", u"Width", u"Height"}, p.bounds, kDefaultWindowBounds);
        v.colour(u"Textcolor", p.textColour);
        v.colour(u"Actioncolor", p.actionColour);
        v.score(u"Playtoscore", p.playToScore, wire::kDefaultTarget);
        v.choice(u"Botspeed", p.botSpeedMs, {kBotSpeedSlowMs, kBotSpeedFastMs}, kBotSpeedNormalMs);
        v.level(u"Botlevel", p.botLevel);
        v.choice(u"Turnsound", p.turnSound, {kTurnSoundNew}, kTurnSoundClassic);
        v.phrases(u"Phrase", p.phrases);
        v.onOff(u"Playerphrasesounds", p.playerPhraseSounds);
        v.onOff(u"Playsounds", p.playSounds);
    }
};

// Every key with its default or fallback; a missing section gives Preferences{}.
Preferences readPreferences(const IniFile &file);

// These set the keys in the file's text; IniFile::save() writes them.
// All but the first-run marker and the phrases, which have writers of their own.
void writePreferences(IniFile &file, const Preferences &preferences);
void writeFirstTimeDone(IniFile &file);
void writePhrases(IniFile &file, const Phrases &phrases);

// Closing the window: nothing to save when it was neither moved nor resized
// since the bounds were last loaded or saved; otherwise the bounds to save,
// 15 pixels narrower (lower) once when wider (higher) than the work area.
std::optional<QRect> boundsToSaveOnClose(const QRect &lastSaved, const QRect &current, const QRect &workArea);

}  // namespace shell
