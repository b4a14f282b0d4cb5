#pragma once
// Telling the player that a file could not be saved, without repeating it
// at every later attempt: the game goes on either way.
#include <QSet>
#include <QString>

#include <functional>

namespace files {

class SaveFailures {
public:
    // say shows one line to the player.
    explicit SaveFailures(std::function<void(const QString &line)> say);

    // The first failure of each file in a run is told; later ones are not.
    void failed(const QString &path, const QString &reason);

private:
    std::function<void(const QString &)> say_;
    QSet<QString> told_;
};

}  // namespace files
