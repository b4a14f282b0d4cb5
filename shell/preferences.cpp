#include "shell/preferences.h"

#include "shell/inifile.h"

namespace shell {
namespace {

constexpr int kOversizeShrink = 15;

constexpr QStringView kFirsttime = u"Firsttime";
constexpr QStringView kTextsize = u"Textsize";
constexpr QStringView kTop = u"Top";
constexpr QStringView kLeft = u"Left";
constexpr QStringView kWidth = u"Width";
constexpr QStringView kHeight = u"Height";
constexpr QStringView kTextcolor = u"Textcolor";
constexpr QStringView kActioncolor = u"Actioncolor";
constexpr QStringView kPlaytoscore = u"Playtoscore";
constexpr QStringView kBotspeed = u"Botspeed";
constexpr QStringView kBotlevel = u"Botlevel";
constexpr QStringView kTurnsound = u"Turnsound";
constexpr QStringView kPhrase = u"Phrase";
constexpr QStringView kPlaysounds = u"Playsounds";
constexpr QStringView kPlayerphrasesounds = u"Playerphrasesounds";

constexpr QStringView kYes = u"yes";
constexpr QStringView kNo = u"no";
constexpr QStringView kTrue = u"true";
constexpr QStringView kFalse = u"false";

QString phraseKey(int index)
{
    return kPhrase.toString() + QString::number(index + 1);
}

// Numbers and colours are read with blanks around them ignored, as a hand-
// edited "Top = 5" means 5 (toInt skips them itself); the words ("yes",
// "false", "2000") are compared exactly, letter case and all.
std::optional<int> number(const std::optional<QString> &text)
{
    bool ok = false;
    const int value = text ? text->toInt(&ok, 10) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

class Section {
public:
    explicit Section(const IniFile &file) : file_(file) {}

    std::optional<QString> text(QStringView key) const { return file_.value(kPreferencesSection, key); }
    QString text(QStringView key, QStringView fallback) const { return text(key).value_or(fallback.toString()); }
    int integer(QStringView key, int fallback) const { return number(text(key)).value_or(fallback); }
    bool isNot(QStringView key, QStringView word) const { return text(key) != word; }

    quint32 colour(QStringView key) const
    {
        const auto stored = text(key);
        const auto colour = stored ? colourtext::fromText(stored->trimmed().toStdString()) : std::nullopt;
        return colour.value_or(colourtext::kBlack);
    }

private:
    const IniFile &file_;
};

int botSpeedFrom(const QString &text)
{
    for (int speed : {kBotSpeedSlowMs, kBotSpeedFastMs})
        if (text == QString::number(speed))
            return speed;
    return kBotSpeedNormalMs;
}

QStringView onOff(bool on)
{
    return on ? kTrue : kFalse;
}

}  // namespace

Preferences readPreferences(const IniFile &file)
{
    const Section section(file);
    Preferences p;
    p.firstTime = section.text(kFirsttime, kYes) == kYes;
    p.textSize = section.integer(kTextsize, kDefaultTextSize);
    p.bounds.setRect(section.integer(kLeft, kDefaultWindowBounds.left()),
                     section.integer(kTop, kDefaultWindowBounds.top()),
                     section.integer(kWidth, kDefaultWindowBounds.width()),
                     section.integer(kHeight, kDefaultWindowBounds.height()));
    p.textColour = section.colour(kTextcolor);
    p.actionColour = section.colour(kActioncolor);
    p.playToScore = number(section.text(kPlaytoscore, QString::number(kDefaultPlayToScore)));
    p.botSpeedMs = botSpeedFrom(section.text(kBotspeed, {}));
    p.botLevel = section.text(kBotlevel, {}) == QString::number(int(wire::BotLevel::Expert)) ? wire::BotLevel::Expert
                                                                                          : wire::BotLevel::Classic;
    p.turnSound = section.text(kTurnsound, {}) == QString::number(kTurnSoundNew) ? kTurnSoundNew
                                                                                  : kTurnSoundClassic;
    for (int i = 0; i < kPhraseCount; ++i)
        p.phrases[std::size_t(i)] = section.text(phraseKey(i), {});
    p.playSounds = section.isNot(kPlaysounds, kFalse);
    p.playerPhraseSounds = section.isNot(kPlayerphrasesounds, kFalse);
    return p;
}

void writePreferences(IniFile &file, const Preferences &p)
{
    const auto set = [&file](QStringView key, QStringView value) {
        file.setValue(kPreferencesSection, key, value);
    };
    set(kTextsize, QString::number(p.textSize));
    set(kTop, QString::number(p.bounds.top()));
    set(kLeft, QString::number(p.bounds.left()));
    set(kWidth, QString::number(p.bounds.width()));
    set(kHeight, QString::number(p.bounds.height()));
    set(kTextcolor, QString::fromStdString(colourtext::toText(p.textColour)));
    set(kActioncolor, QString::fromStdString(colourtext::toText(p.actionColour)));
    set(kPlaytoscore, p.playToScore ? QString::number(*p.playToScore) : QString());
    set(kBotspeed, QString::number(p.botSpeedMs));
    set(kBotlevel, QString::number(int(p.botLevel)));
    set(kTurnsound, QString::number(p.turnSound));
    set(kPlayerphrasesounds, onOff(p.playerPhraseSounds));
    set(kPlaysounds, onOff(p.playSounds));
}

void writeFirstTimeDone(IniFile &file)
{
    file.setValue(kPreferencesSection, kFirsttime, kNo);
}

void writePhrases(IniFile &file, const Phrases &phrases)
{
    for (int i = 0; i < kPhraseCount; ++i)
        file.setValue(kPreferencesSection, phraseKey(i), phrases[std::size_t(i)]);
}

std::optional<QRect> boundsToSaveOnClose(const QRect &lastSaved, const QRect &current,
                                         const QRect &workArea)
{
    if (current == lastSaved)
        return std::nullopt;
    QRect bounds = current;
    if (bounds.width() > workArea.width())
        bounds.setWidth(bounds.width() - kOversizeShrink);
    if (bounds.height() > workArea.height())
        bounds.setHeight(bounds.height() - kOversizeShrink);
    return bounds;
}

}  // namespace shell
