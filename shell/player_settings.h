#pragma once
// The player window's preferences kept in the settings file. Each load or
// save opens the file for that one operation, so what other programs keep in
// it survives.
#include "files/safe_write.h"
#include "shell/preferences.h"

#include <QRect>
#include <QString>

#include <optional>

namespace shell {

class IniFile;

// The window whose controls hold the preferences.
class PreferencesWindow {
public:
    // What the controls hold now.
    virtual Preferences currentPreferences() const = 0;
    // Puts stored values into the controls; a first run also shows the quick
    // instructions.
    virtual void applyPreferences(const Preferences &preferences) = 0;

protected:
    ~PreferencesWindow() = default;
};

class PlayerSettings {
public:
    explicit PlayerSettings(QString path);

    // The window must outlive the settings' use of it.
    void attach(PreferencesWindow *window);
    // Told of every save that fails; the values stay in force for the run.
    void onSaveFailed(files::SaveFailed told) { saveFailed_ = std::move(told); }

    // Applies the stored values to the window; a first run is marked done in
    // the file at once.
    void load();
    // Writes the window's values (all but the first-run marker and the phrases).
    void save();
    void savePhrases(const Phrases &phrases);
    // The window is closing: saves once more when it was moved or resized
    // since the last load or close.
    void saveOnClose(const QRect &workArea);
    // The three savers write nothing before the load, so that a window that
    // never logged in (the host could not be reached) cannot put its
    // defaults over the stored values: a change then holds for this run only.

    const QString &path() const { return path_; }

private:
    void write(const Preferences &values);
    void store(const IniFile &file) const;

    QString path_;
    PreferencesWindow *window_ = nullptr;
    files::SaveFailed saveFailed_;
    std::optional<QRect> lastBounds_;  // loaded or saved at closing; none before the load
};

}  // namespace shell
