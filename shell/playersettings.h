#pragma once

namespace shell {

// The player's stored preferences; this base keeps nothing, so windows that
// save on every change can be used before the settings file exists.
class PlayerSettings {
public:
    virtual ~PlayerSettings() = default;
    virtual void load() {}
    virtual void save() {}
};

}  // namespace shell
