/*
 * Maps Preferences to and from the keys of one settings section through a single field list,
 * Preferences::fields, which both the Reader and the Writer walk. The Reader fills each field from
 * its key's text or from its default. The Writer sets only the keys of the group it was made for,
 * so one walk writes the window values, the first-run marker or the phrases alone. The write
 * functions only change the IniFile's text and leave saving to the caller. boundsToSaveOnClose
 * picks the bounds stored when the window closes.
 */
#include "shell/preferences.h"

#include "shell/ini_file.h"

namespace shell {
namespace {

// Pixels taken off, once, from a width or height that exceeds the work area.
constexpr int kOversizeShrink = 15;

constexpr QStringView kYes = u"yes";
constexpr QStringView kNo = u"no";
constexpr QStringView kTrue = u"true";
constexpr QStringView kFalse = u"false";

// Keys count from 1: index 0 with the prefix "Phrase" gives "Phrase1".
QString phraseKey(QStringView prefix, std::size_t index) { return prefix.toString() + QString::number(index + 1); }

// Numbers and colours are read with blanks at their end ignored, as a hand-
// edited "Top = 5 " means 5 (toInt skips them itself); the words ("yes",
// "false", "2000") are compared exactly, letter case and all.
std::optional<int> integerOf(const std::optional<QString> &text)
{
    // A missing key and text that is no number both give nothing, so the caller's fallback
    // applies; "abc" fails toInt.
    bool ok = false;
    const int value = text ? text->toInt(&ok, 10) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Takes every key's value from the section, or its default.
class Reader {
public:
    explicit Reader(const IniFile &file) : file_(file) {}

    // A missing marker counts as set, so a file without Firsttime is a first run; any other text,
    // even "Yes", clears it.
    void marker(QStringView key, bool &set) { set = text(key).value_or(kYes.toString()) == kYes; }
    void number(QStringView key, int &value, int fallback) { value = integerOf(text(key)).value_or(fallback); }
    void bounds(const BoundsKeys &keys, QRect &value, const QRect &fallback)
    {
        // Each side falls back on its own: a file with only Top = 50 reads as (3, 50, 790, 572).
        int left, top, width, height;
        number(keys.left, left, fallback.left());
        number(keys.top, top, fallback.top());
        number(keys.width, width, fallback.width());
        number(keys.height, height, fallback.height());
        value.setRect(left, top, width, height);
    }
    void colour(QStringView key, quint32 &value)
    {
        const auto stored = text(key);
        // Blanks around the colour text are trimmed; text that does not decode gives black.
        const auto colour = stored ? colourtext::fromText(stored->trimmed().toStdString()) : std::nullopt;
        value = colour.value_or(colourtext::kBlack);
    }
    // Missing: the default; present but no number: nothing.
    void score(QStringView key, std::optional<int> &value, int fallback)
    {
        const auto stored = text(key);
        // Empty text is present, so it gives nothing rather than the default, because integerOf
        // fails on it.
        value = stored ? integerOf(stored) : fallback;
    }
    // One of the listed values by its exact text, else the fallback.
    void choice(QStringView key, int &value, std::initializer_list<int> listed, int fallback)
    {
        const auto stored = text(key);
        // Matched exactly against each candidate: for Botspeed, "2000" gives 2000, but " 2000" or
        // a missing key gives 1000.
        value = fallback;
        for (int candidate : listed)
            if (stored == QString::number(candidate))
                value = candidate;
    }
    void phrases(QStringView prefix, Phrases &value)
    {
        // A missing phrase key gives an empty string.
        for (std::size_t i = 0; i < value.size(); ++i)
            value[i] = text(phraseKey(prefix, i)).value_or(QString());
    }
    // "1" is the Expert; anything else, a missing key included, the classic player.
    void level(QStringView key, wire::BotLevel &value)
    {
        value = text(key) == QString::number(int(wire::BotLevel::Expert)) ? wire::BotLevel::Expert
                                                                          : wire::BotLevel::Classic;
    }
    // Only the exact text "false" turns a switch off; a missing key leaves it on.
    void onOff(QStringView key, bool &on) { on = text(key) != kFalse; }

private:
    std::optional<QString> text(QStringView key) const { return file_.value(kPreferencesSection, key); }

    const IniFile &file_;
};

// Which keys a writer puts in the file.
enum class Group { windowValues, firstRunMarker, phrases };

// Sets the keys of one group in the file's text.
class Writer {
public:
    Writer(IniFile &file, Group group) : file_(file), group_(group) {}

    void marker(QStringView key, bool set)
    {
        // Only the first-run writer sets the marker, as "yes" or "no".
        if (group_ == Group::firstRunMarker)
            file_.setValue(kPreferencesSection, key, set ? kYes : kNo);
    }
    void number(QStringView key, int value, int = 0) { windowValue(key, QString::number(value)); }
    void bounds(const BoundsKeys &keys, const QRect &value, const QRect &)
    {
        // Set in the order BoundsKeys lists: top, left, width, height.
        number(keys.top, value.top());
        number(keys.left, value.left());
        number(keys.width, value.width());
        number(keys.height, value.height());
    }
    void colour(QStringView key, quint32 value) { windowValue(key, QString::fromStdString(colourtext::toText(value))); }
    void score(QStringView key, const std::optional<int> &value, int)
    {
        // An absent score is stored as empty text, which reads back as absent.
        windowValue(key, value ? QString::number(*value) : QString());
    }
    // Written as a plain number; reading takes back only the listed values, so anything else
    // returns as the fallback.
    void choice(QStringView key, int value, std::initializer_list<int>, int) { number(key, value); }
    void phrases(QStringView prefix, const Phrases &value)
    {
        // Only the phrases writer sets the nine phrase keys.
        if (group_ != Group::phrases)
            return;
        for (std::size_t i = 0; i < value.size(); ++i)
            file_.setValue(kPreferencesSection, phraseKey(prefix, i), value[i]);
    }
    void level(QStringView key, wire::BotLevel value) { number(key, int(value)); }
    void onOff(QStringView key, bool on) { windowValue(key, on ? kTrue : kFalse); }

private:
    // Every value kind but the marker and the phrases passes here, so only a window-values writer
    // sets them.
    void windowValue(QStringView key, QStringView value)
    {
        if (group_ == Group::windowValues)
            file_.setValue(kPreferencesSection, key, value);
    }

    IniFile &file_;
    Group group_;
};

void write(IniFile &file, const Preferences &p, Group group)
{
    Writer writer(file, group);
    Preferences::fields(writer, p);
}

}  // namespace

Preferences readPreferences(const IniFile &file)
{
    Reader reader(file);
    Preferences p;
    Preferences::fields(reader, p);
    return p;
}

void writePreferences(IniFile &file, const Preferences &p) { write(file, p, Group::windowValues); }

void writeFirstTimeDone(IniFile &file)
{
    // The other fields keep their defaults, but the first-run writer drops all except the marker.
    Preferences p;
    p.firstTime = false;
    write(file, p, Group::firstRunMarker);
}

void writePhrases(IniFile &file, const Phrases &phrases)
{
    // The default fields that come along are dropped by the phrases writer.
    Preferences p;
    p.phrases = phrases;
    write(file, p, Group::phrases);
}

std::optional<QRect> boundsToSaveOnClose(const QRect &lastSaved, const QRect &current, const QRect &workArea)
{
    // Neither moved nor resized: nothing to save.
    if (current == lastSaved)
        return std::nullopt;
    QRect bounds = current;
    // Shrunk once, not until it fits: a width of 1000 against a work area 800 wide gives 985.
    if (bounds.width() > workArea.width())
        bounds.setWidth(bounds.width() - kOversizeShrink);
    if (bounds.height() > workArea.height())
        bounds.setHeight(bounds.height() - kOversizeShrink);
    return bounds;
}

}  // namespace shell
