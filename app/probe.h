#pragma once
#include <QObject>

class QLocalServer;

namespace app {

// A read-only window inspector for end-to-end tests of the real executable.
// Off unless the environment names a socket in TD_PROBE. Each request is one
// line: "dump" answers one line per named widget (window/object name, class,
// visible, enabled, global centre x and y, width, height, tag, text, owner
// window; a window's text is its title, a menu's lists its items,
// checked ones marked "*", a picture's the pip values it shows, first half
// first) and an
// empty line; "shot PATH" saves a picture of the main window. The tests
// click with real input events; the probe never changes the game.
class Probe : public QObject {
    Q_OBJECT
public:
    explicit Probe(QObject *parent = nullptr);
    // Starts listening when TD_PROBE is set; returns whether it did.
    bool startFromEnvironment();

private:
    QByteArray answer(const QByteArray &request) const;
    QLocalServer *server_ = nullptr;
};

}  // namespace app
