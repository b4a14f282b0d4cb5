#pragma once
// The chat of the player window, put together from its three parts: the
// pane `mainchat` (chat_pane.h), the entry `mychat` (chat_entry.h) and the
// phrase bar with the sounds button (phrase_bar.h). This class holds what
// the chat says and sends: colours, typed lines, phrases, chatter sounds and
// the lines received. Colour values are 0x00BBGGRR as on the wire.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QLineEdit;
class QWidget;
namespace core {
class Scheduler;
}

namespace shell {

class ChatEntry;
class ChatPane;
class PhraseBar;

class ChatArea : public QObject {
    Q_OBJECT
public:
    // Sends a whole built message (may be a no-op when not connected).
    using Sender = std::function<void(const std::string &message)>;
    // Returns a number in 0..bound-1; tests inject a fixed sequence.
    using Random = std::function<int(int bound)>;
    // Hands a found link to the desktop; tests capture it instead.
    using LinkOpener = std::function<void(const QString &link)>;

    // board: the window's outer panel `panel_board`; the chat widgets are
    // created as its children at their fixed places.
    // myseat: the own slot number, 0 while not logged in (nothing is sent then).
    ChatArea(QWidget *board, core::Scheduler &scheduler, Sender send, std::function<int()> myseat,
             QObject *parent = nullptr);
    ~ChatArea() override;

    // The one way any line enters the pane.
    void addlinetochat(const QString &line, quint32 colour);
    // Body of CMD_chat from the host; shows it and lets Zizo answer.
    void chatReceived(std::string_view fields);
    // Body of CMD_action from the host.
    void actionReceived(std::string_view fields);
    // Reads label_playername2's caption, for Zizo's remarks.
    void setSeat2Caption(std::function<QString()> caption);
    void setRandom(Random random);
    void setLinkOpener(LinkOpener opener);

    // Menu handlers of the main window's Options/View menus and the pop-ups.
    void chooseTextColour();
    void chooseActionColour();
    void setTextSize(int points);
    void toggleScrollChatOff();
    void clearChat();
    void copySelection();
    void pasteClipboard();
    // Checkable; the Options menu shows the same action.
    QAction *scrollChatOffAction();

    quint32 textColour() const;
    quint32 actionColour() const;
    void setTextColour(quint32 colour);
    void setActionColour(quint32 colour);
    int textSize() const;
    QString phrase(int n) const;  // n = 1..9
    void setPhrase(int n, const QString &text);
    // What a click on b_phrase<n> does (ignored while the buttons are locked).
    void sendPhrase(int n);
    // Releasing a mouse button over the sounds button b_phrase10 pops up
    // popup_sounds at the button's lower right corner.
    void popUpSounds();
    // Sends chatter sound `tag` (1..14) to the table; only a seated player
    // sends, and 0 (<Cancel>) sends nothing.
    void sendChatterSound(int tag);
    // popup_sounds: "<Cancel>" and the items wave1..wave14, whose hints name the sounds.
    QMenu *soundsMenu() const;
    bool phrasesLocked() const;

    // Sends the entry's content, as Enter in mychat does.
    void sendit();

    QPlainTextEdit *mainchat() const;
    QLineEdit *mychat() const;
    QPushButton *phraseButton(int n) const;  // n = 1..10
    // The link under a point of the pane's viewport, as a click would open it.
    std::optional<QString> geturlatpos(const QPoint &viewportPos) const;

signals:
    // A colour was chosen in its dialog; the settings are saved on it.
    void settingsChanged();

private:
    bool loggedIn() const;
    void sendAction(const QString &text);
    bool say(const QString &phrase);
    void showReceived(std::string_view fields);
    void computerRemark();
    bool zizoSitsInSeat2() const;

    Sender send_;
    std::function<int()> myseat_;
    std::function<QString()> seat2Caption_;
    Random random_;

    std::unique_ptr<ChatPane> pane_;
    std::unique_ptr<ChatEntry> entry_;
    std::unique_ptr<PhraseBar> bar_;

    quint32 textColour_ = 0;
    quint32 actionColour_ = 0;
};

}  // namespace shell
