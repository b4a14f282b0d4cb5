/*
 * Links the settings file to a window's controls. load() reads the stored preferences into the
 * window and records the loaded bounds, and that record gates every saver. Each save reloads the
 * file, changes one group of keys and stores it, so keys outside that group are kept. A failed
 * store is passed to the onSaveFailed callback.
 */
#include "shell/player_settings.h"

#include "shell/ini_file.h"

namespace shell {

PlayerSettings::PlayerSettings(QString path) : path_(std::move(path)) {}

void PlayerSettings::attach(PreferencesWindow *window) { window_ = window; }

void PlayerSettings::load()
{
    if (!window_)
        return;
    IniFile file = IniFile::load(path_);
    const Preferences stored = readPreferences(file);
    if (stored.firstTime) {
        writeFirstTimeDone(file);
        store(file);
    }
    // From here on the savers write; before the first load, the empty lastBounds_ stops all three.
    lastBounds_ = stored.bounds;
    window_->applyPreferences(stored);
}

void PlayerSettings::save()
{
    if (window_ && lastBounds_)
        write(window_->currentPreferences());
}

void PlayerSettings::savePhrases(const Phrases &phrases)
{
    if (!lastBounds_)
        return;
    IniFile file = IniFile::load(path_);
    writePhrases(file, phrases);
    store(file);
}

void PlayerSettings::saveOnClose(const QRect &workArea)
{
    if (!window_ || !lastBounds_)
        return;
    Preferences values = window_->currentPreferences();
    const std::optional<QRect> bounds = boundsToSaveOnClose(*lastBounds_, values.bounds, workArea);
    if (!bounds)
        return;
    values.bounds = *bounds;
    // Remembering the saved bounds makes a second close without moving or resizing save nothing.
    lastBounds_ = bounds;
    write(values);
}

void PlayerSettings::write(const Preferences &values)
{
    IniFile file = IniFile::load(path_);
    writePreferences(file, values);
    store(file);
}

void PlayerSettings::store(const IniFile &file) const
{
    const files::Saved saved = file.save();
    // When no callback is set, a failed save goes unreported.
    if (!saved && saveFailed_)
        saveFailed_(path_, saved.reason());
}

}  // namespace shell
