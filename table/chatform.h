#pragma once
#include "received_queue.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <string_view>

class Connection;
class QAction;
class QPushButton;
class QTcpSocket;
class QTextEdit;
class Scheduler;
class Tabout;

// The player window: the table, the hand, the chat and the main menu. It
// talks to its host only through the game connection `sock`.
class Tchat : public QMainWindow {
    Q_OBJECT
public:
    static constexpr quint32 kNoticeColour = 0xFF0000;  // blue, in blue-green-red order

    Tchat(Scheduler &scheduler, Tabout &about, QWidget *parent = nullptr);
    ~Tchat() override;

    // The one way a line is written into the chat pane; colour is 0xBBGGRR.
    void addlinetochat(const QString &line, quint32 colour);

    // Launch hooks.
    void setLoginName(const std::string &loginName) { loginName_ = loginName; }
    void setIsHost(bool isHost) { isHost_ = isHost; }
    bool isHost() const { return isHost_; }
    // Host-only controls: the start button and the "Start Game" menu item.
    void setHostControls(bool enabled);
    // Connects `sock` to the host's game port.
    void openGameConnection(const QString &host, quint16 port = 7772);
    // Holds a connection to the lobby on this machine for the program's life.
    void openLobbyConnection(quint16 port = 9001);

    int myseat() const { return myseat_; }

signals:
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void processsocktimer(const ReceivedQueue::Entry &entry);
    void sendloginfo(std::string_view fields);
    void newplayerinfo(std::string_view fields);
    void sendText(const std::string &message);

    Tabout &about_;
    QTextEdit *mainchat_;
    QPushButton *buttonStart_;
    QAction *startGame_;
    Connection *sock_;
    QTcpSocket *sock11_;
    ReceivedQueue receivedlist_;
    std::string loginName_;
    bool isHost_ = false;
    bool connected_ = false;
    bool shown_ = false;
    int myseat_ = 0;
};
