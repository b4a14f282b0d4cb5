#pragma once
#include "core/received_queue.h"
#include "shell/chat_pane.h"
#include "shell/player_settings.h"
#include "table/table_state.h"
#include "wire/messages.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QTcpSocket;

namespace shell {
class ChatArea;
class AboutWindow;
class WavePlayer;
class GameStartDialog;
class HelpWindow;
class PhraseEditor;
class SpyListWindow;
}  // namespace shell
namespace net {
class Connection;
}
namespace core {
class Scheduler;
}
namespace tally {
class TallyWindow;
}

namespace table {

class Board;

class Hand;
class MainMenu;
class Motion;
class QuickInstructions;
class SeatMenu;
class StatusPanel;
class TurnFlow;

// The player window: the table, the hand, the chat and the main menu. It
// talks to its host only through the game connection `sock`; every message
// it receives waits in `receivedlist` and is handled one per tick. Its
// controls hold the player's preferences.
class PlayerWindow : public QMainWindow, private shell::PreferencesWindow {
    Q_OBJECT
public:
    // Received messages are worked off one per tick.
    static constexpr int kTickMs = 1;

    explicit PlayerWindow(core::Scheduler &scheduler, QWidget *parent = nullptr);
    ~PlayerWindow() override;

    // The one way a line is written into the chat pane; colour is 0xBBGGRR,
    // the window's own notices in shell::kNoticeColour.
    void addlinetochat(const QString &line, quint32 colour);

    // Launch hooks.
    // The name this window logs in with, as given at launch.
    void setLoginName(const std::string &name) { loginName_ = name; }
    void setIsHost(bool isHost) { state_.isHost = isHost; }
    // Host-only controls: the start button, the "Start Game" menu item and
    // the spy list's removal.
    void setHostControls(bool enabled);
    // Connects `sock` to the host's game port.
    void openGameConnection(const QString &host, quint16 port = wire::kGamePort);
    // Holds a connection to the lobby on this machine for the program's life.
    void openLobbyConnection(quint16 port = wire::kLobbyPort);

    int myseat() const { return state_.myseat; }
    // The names of the other seated players as the seats show them, for the
    // win tally; an empty seat ("<Waiting>") is left out.
    QStringList otherSeatedPlayers() const;
    // The computer player's pace chosen under Options > Bot Speed, in ms.
    int botSpeed() const;
    // How the computer player plays, chosen under Options > Zizo Plays.
    wire::BotLevel botLevel() const;
    // The sound that tells the player it is their turn, chosen under
    // Options > Turn Sound: shell::kTurnSoundClassic or kTurnSoundNew.
    int turnSound() const;
    // The other windows, shown from the menu once they exist.
    void setCompanions(shell::GameStartDialog *gamestart, shell::PhraseEditor *phrases, shell::SpyListWindow *spylist,
                       shell::HelpWindow *help, shell::AboutWindow *about, tally::TallyWindow *tallylist);

    // What the window sends goes here instead of the socket (tests, tools);
    // an empty one sends over the socket again.
    void setOutbox(std::function<void(const std::string &)> outbox);
    // One received message without its end byte, queued as the socket does.
    void receive(std::string message);
    // The socket's information event; "Socket Closed" closes the window.
    void connectionInfo(const QString &text);
    // Whether this window cut its host off for going past a limit.
    bool hostCutOff() const { return hostCut_; }
    // How message boxes are shown (tests capture them).
    void setMessageBox(std::function<void(const QString &)> show) { messageBox_ = std::move(show); }
    // Where sounds that are to be heard go, by the game's names.
    void setSoundPlayer(std::function<void(const QString &)> play) { playSound_ = std::move(play); }
    // The sound player and the settings store; both outlive the window.
    void setSounds(shell::WavePlayer *player);
    void setPlayerSettings(shell::PlayerSettings *settings);

    shell::ChatArea *chat() const { return chat_; }
    // The list of spies: the spy window when it is known.
    shell::SpyListWindow *spyList() const;
    // Asks the host to remove a participant; only the hosting process may.
    void askToRemove(int slot);

    void offerGameStart();

signals:
    // A game this window's player sat in has ended: the winner's text, or
    // "addtomine" when the player won. For the win tally.
    void tallyGame(const QString &winner);
    // The host closed the connection: the window has closed and the program
    // is to end, whatever dialog is open.
    void hostClosed();

protected:
    void showEvent(QShowEvent *event) override;
    // FormClose: the settings are saved once more when the window was moved or resized.
    void closeEvent(QCloseEvent *event) override;

private:
    shell::Preferences currentPreferences() const override;
    void applyPreferences(const shell::Preferences &stored) override;
    // Top, left, width and height as the user sees them: the frame's.
    void setFrameBounds(const QRect &bounds);
    void saveinifile();
    void buildMenuActions();
    // Shows one of the other windows (not modal) in front.
    void showCompanion(QWidget *window);
    void handleMessage(const core::ReceivedQueue::Entry &entry);
    void sendText(const std::string &message);
    // After a message is handled: takes on what the host sent while the
    // queue was full, and cuts a host that keeps it full too long.
    void readOnFromHost();
    void connectionEnded();
    // Stops listening to a host that went past a limit, and says why; the
    // window stays open to show it.
    void cutHost(const QString &why);
    // A game-event sound, heard only while Options > Play Sounds is checked.
    void playsounds(const QString &name);
    // A chatter sound from the table: heard, or named in the chat.
    void hearChatterSound(const wire::msg::to_window::ChatterSound &m);
    // Handlers of the connection side.
    void logIn(const wire::msg::to_window::SlotGiven &m);
    void playerArrived(int seat, const std::string &name);
    void playerLeft(const wire::msg::to_window::PlayerLeft &m);
    void showWatching(const wire::msg::to_window::WatchChanged &m);
    void tableFull();
    void toggleJustWatch();

    TableState state_;
    TableHooks hooks_;
    MainMenu *menu_;
    StatusPanel *panel_;
    Board *board_;
    Hand *hand_;
    std::unique_ptr<Motion> motion_;
    TurnFlow *turnflow_;
    shell::ChatArea *chat_;
    SeatMenu *seatMenu_;
    QuickInstructions *quickInstructions_;
    // Keeps the spies while no spy window is given (tests, tools).
    std::unique_ptr<shell::SpyListWindow> ownSpylist_;
    net::Connection *hostLink_;
    QTcpSocket *lobbyLink_;
    core::ReceivedQueue receivedlist_;
    std::string loginName_;
    std::function<void(const std::string &)> outbox_;
    std::function<void(const QString &)> messageBox_;
    std::function<void(const QString &)> playSound_;
    shell::PlayerSettings *settings_ = nullptr;
    shell::GameStartDialog *gamestart_ = nullptr;
    shell::PhraseEditor *phrases_ = nullptr;
    shell::SpyListWindow *spylist_ = nullptr;
    shell::HelpWindow *help_ = nullptr;
    shell::AboutWindow *aboutWindow_ = nullptr;
    tally::TallyWindow *tallylist_ = nullptr;
    bool shown_ = false;
    bool hostCut_ = false;
    // Messages worked off while the queue stayed full without a break.
    std::size_t fullRun_ = 0;
};

}  // namespace table
