#pragma once
// The player window's preferences kept in the settings file. Each load or
// save opens the file for that one operation, so what other programs keep in
// it survives.
#include "shell/preferences.h"

#include <QRect>
#include <QString>

#include <optional>

namespace shell {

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

    // Applies the stored values to the window; a first run is marked done in
    // the file at once.
    void load();
    // Writes the window's values (all but the first-run marker and the phrases).
    void save();
    void savePhrases(const Phrases &phrases);
    // The window is closing: saves once more when it was moved or resized
    // since the last load or close. Before any load nothing is saved, so a
    // window that never logged in cannot put its defaults over stored values.
    void saveOnClose(const QRect &workArea);

    const QString &path() const { return path_; }

private:
    void write(const Preferences &values);

    QString path_;
    PreferencesWindow *window_ = nullptr;
    std::optional<QRect> lastBounds_;  // loaded or saved at closing
};

}  // namespace shell
