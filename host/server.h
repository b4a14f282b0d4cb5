#pragma once
#include "wire/game.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace host {

// The host window: the game authority. It exists in every process and does
// nothing until the host launch path switches its listener on.
class Server : public QObject {
    Q_OBJECT
public:
    // botSpeed: the computer player's delay in ms, read each time it is armed.
    Server(std::function<int()> botSpeed, std::string version, QObject *parent = nullptr);
    ~Server() override;
    // Listens on all IPv4 addresses; throws core::err::AppError when it cannot.
    void startListening(quint16 port = wire::kGamePort);
    // How long a connection may stay without logging in before it is closed.
    void setLoginTimeoutMs(int ms);
    // How the computer plays the seats it takes, read each time it moves.
    void setBotLevel(std::function<wire::BotLevel()> level);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
