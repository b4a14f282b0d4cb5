/*
 * Builds the player's table window and routes all traffic with the host through it. Messages from
 * the host connection wait in a bounded queue tagged kFromHost, which hands them to handleMessage
 * one per tick. After each one, readOnFromHost resumes reading and counts how long the queue has
 * stayed full. Everything the window sends passes through sendText, which forwards only while
 * connected, to a replaceable outbox that writes to the connection by default. A host that
 * overflows the queue, sends an oversized message or stops reading is cut once, with a chat
 * notice, and the window stays open; a plain close shuts the window and emits hostClosed.
 */
#include "table/player_window.h"

#include "core/error_report.h"
#include "net/connection.h"
#include "shell/about_window.h"
#include "shell/chat_area.h"
#include "shell/game_start_dialog.h"
#include "shell/help_window.h"
#include "shell/link.h"
#include "shell/phrase_editor.h"
#include "shell/player_settings.h"
#include "shell/spy_list_window.h"
#include "shell/wave_player.h"
#include "shell/zoom.h"
#include "table/board.h"
#include "table/hand.h"
#include "table/key_play.h"
#include "table/main_menu.h"
#include "table/motion.h"
#include "table/picture.h"
#include "table/picture_button.h"
#include "table/quick_instructions.h"
#include "table/seat_menu.h"
#include "table/status_panel.h"
#include "table/table_frame.h"
#include "table/turn_flow.h"
#include "tally/tally_window.h"
#include "wire/limits.h"
#include "wire/messages.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTcpSocket>

namespace table {

namespace {
// The window's one connection, as its queue tags what arrives.
constexpr std::uint64_t kFromHost = 0;
// The window's client area at its normal size: the table with the chat.
constexpr QSize kClientArea{783, 526};
// The green playing area within it, above the hand and the chat.
constexpr QRect kPlayingArea{1, 1, 778, 367};
const char *const kTooManyMessages =
    "The host sent more messages than this window can take. The connection was closed.";
}  // namespace

// The queue's handler and limits are fixed here. Every handled entry is followed by
// readOnFromHost, so reading picks up again as soon as there is room.
PlayerWindow::PlayerWindow(core::Scheduler &scheduler, QWidget *parent)
    : QMainWindow(parent), hostLink_(new net::Connection(this)), lobbyLink_(new QTcpSocket(this)),
      receivedlist_(scheduler, kTickMs,
                    [this](const core::ReceivedQueue::Entry &e) {
                        handleMessage(e);
                        readOnFromHost();
                    },
                    {wire::limits::kQueuedMessages, wire::limits::kQueuedBytes})
{
    setObjectName("Tchat");
    setWindowTitle("Tesserin Dominoes");
    menu_ = new MainMenu(menuBar());

    auto *frame = new TableFrame(kClientArea, this);
    setCentralWidget(frame);
    QWidget *board = frame->table();
    // The table holds the keys of play once it has the focus, by a click
    // anywhere on it or by Tab; the window opens with the chat entry's focus.
    board->setFocusPolicy(Qt::StrongFocus);
    auto *table = new QWidget(board);
    table->setObjectName("panel_main");
    shell::zoom::place(table, kPlayingArea);
    table->setAutoFillBackground(true);
    QPalette green = table->palette();
    green.setColor(QPalette::Window, QColor::fromRgb(kBoardColour));
    table->setPalette(green);
    // The cloth is a stretched source, so it fills the whole playing area at any size.
    auto *cloth = new Picture("image_boardback", table, resources::tableCloth);
    shell::zoom::place(cloth, {QPoint(), kPlayingArea.size()});

    // The hooks are filled before Hand and TurnFlow receive hooks_, so those get working hooks
    // whether they copy or keep a reference. Each hook routes back into this window.
    hooks_.send = [this](const std::string &m) { sendText(m); };
    hooks_.chatLine = [this](const QString &line, quint32 colour) { addlinetochat(line, colour); };
    hooks_.sound = [this](const QString &name) { playsounds(name); };
    hooks_.tally = [this](const QString &winner) { emit tallyGame(winner); };

    board_ = new Board(table, board, state_);
    panel_ = new StatusPanel(table, board);
    hand_ = new Hand(board, state_, hooks_);
    // TurnFlow below takes the Motion by reference, so motion_ must exist before it.
    motion_ = std::make_unique<Motion>(scheduler, *this);
    turnflow_ = new TurnFlow(
        state_, hooks_, *board_, *hand_, *panel_, *motion_, [this] { return turnSound(); }, this);
    new KeyPlay(this, board, *hand_, *turnflow_, *panel_);
    chat_ = new shell::ChatArea(
        board, scheduler, hooks_.send, [this] { return state_.myseat; }, this);
    chat_->setSeat2Caption([this] { return panel_->name(2); });
    seatMenu_ = new SeatMenu(
        this, state_, [this](int slot) { askToRemove(slot); }, hooks_.send);
    for (QLabel *label : {panel_->nameLabel(1), panel_->nameLabel(2), panel_->bonesLabel()})
        seatMenu_->attach(label);
    quickInstructions_ = new QuickInstructions(table);
    auto *logo = new Picture("image_logo", board, resources::logo);
    shell::zoom::place(logo, {624, 369, 155, 20});
    logo->setCursor(Qt::PointingHandCursor);
    // Only a left-button release over the logo opens the web site, and only once the about window
    // has been given.
    connect(logo, &Picture::mouseUp, this, [this](Picture *, Qt::MouseButton button) {
        if (button == Qt::LeftButton && aboutWindow_)
            aboutWindow_->webSite()->open();
    });

    // Run after chat_ and quickInstructions_ exist, since several of its connections target them.
    buildMenuActions();
    panel_->chainFocusAfter(chat_->mychat());
    connect(panel_, &StatusPanel::startClicked, this, [this] { offerGameStart(); });
    connect(turnflow_, &TurnFlow::gameStarted, this, [this] { menu_->JustWatch1->setChecked(false); });

    messageBox_ = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    // An empty outbox installs the default one, which sends over hostLink_.
    setOutbox({});
    hostLink_->onMessage([this](std::string m) { receive(std::move(m)); });
    // A full queue leaves the rest with the host until it has room again.
    hostLink_->setReadGate([this] { return receivedlist_.hasRoomFor(kFromHost, wire::limits::kMessageBytes); });
    hostLink_->onClosed([this] { connectionEnded(); });

    turnflow_->clearall();
    // The menu bar's height is added so the client area below it keeps its normal size.
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());
    move(6, 0);
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::buildMenuActions()
{
    MainMenu &m = *menu_;
    connect(m.StartGame1, &QAction::triggered, this, [this] { offerGameStart(); });
    connect(m.Exit1, &QAction::triggered, this, &QWidget::close);
    // A choice is in force once its item is checked; it is saved at once.
    for (QActionGroup *choices : {m.turnSounds, m.botSpeeds, m.botLevels})
        connect(choices, &QActionGroup::triggered, this, [this] { saveinifile(); });
    for (QAction *a : {m.PlaySounds1, m.PlayerPhraseSounds1})
        connect(a, &QAction::triggered, this, [this] { saveinifile(); });
    connect(m.TextColor1, &QAction::triggered, chat_, &shell::ChatArea::chooseTextColour);
    connect(m.ActionColor1, &QAction::triggered, chat_, &shell::ChatArea::chooseActionColour);
    connect(chat_, &shell::ChatArea::settingsChanged, this, [this] { saveinifile(); });
    connect(m.textSizes, &QActionGroup::triggered, this, [this] {
        // The chat takes the new size before saving, so the saved preferences read it back from
        // the chat.
        chat_->setTextSize(MainMenu::chosen(menu_->textSizes));
        saveinifile();
    });
    // Both "Scroll Chat Off" items show one state: the chat's own item.
    connect(m.ScrollChatOff2, &QAction::triggered, this, [this] {
        chat_->toggleScrollChatOff();
        // The click has already toggled this item; setting it from the chat's own action keeps
        // both items in step.
        menu_->ScrollChatOff2->setChecked(chat_->scrollChatOffAction()->isChecked());
    });
    // Changes made through the chat's own item are mirrored into this one.
    connect(chat_->scrollChatOffAction(), &QAction::toggled, m.ScrollChatOff2, &QAction::setChecked);
    connect(m.ClearMainChat2, &QAction::triggered, chat_, &shell::ChatArea::clearChat);
    connect(m.ResetScreenLocation1, &QAction::triggered, this, [this] { setFrameBounds(shell::kDefaultWindowBounds); });
    connect(m.JustWatch1, &QAction::triggered, this, [this] { toggleJustWatch(); });
    // The window is looked up when the item is clicked, so companions set after the menu is built
    // are still found; a null window is ignored by showCompanion.
    auto showing = [this](QAction *item, std::function<QWidget *()> window) {
        connect(item, &QAction::triggered, this, [this, window] { showCompanion(window()); });
    };
    showing(m.ViewTally1, [this]() -> QWidget * { return tallylist_; });
    showing(m.SpyList1, [this]() -> QWidget * { return spylist_; });
    connect(m.PrhaseList1, &QAction::triggered, this, [this] {
        if (phrases_)
            phrases_->showPhrases();  // fills the boxes from the buttons, even when already open
    });
    showing(m.Content1, [this]() -> QWidget * { return help_; });
    showing(m.About1, [this]() -> QWidget * { return aboutWindow_; });
    connect(m.QuickInstructions1, &QAction::triggered, quickInstructions_, &QuickInstructions::open);

    // Silent until setSoundPlayer or setSounds gives a player.
    playSound_ = [](const QString &) {};
}

void PlayerWindow::setCompanions(shell::GameStartDialog *gamestart, shell::PhraseEditor *phrases,
                                 shell::SpyListWindow *spylist, shell::HelpWindow *help, shell::AboutWindow *about,
                                 tally::TallyWindow *tallylist)
{
    gamestart_ = gamestart;
    if (gamestart_)
        gamestart_->setSender([this](const std::string &m) { sendText(m); });
    phrases_ = phrases;
    if (phrases_)
        phrases_->attach(chat_);
    // Without a spy window of its own (a window under test), the spies are
    // kept in a hidden one.
    ownSpylist_ = spylist ? nullptr : std::make_unique<shell::SpyListWindow>();
    // From here on spylist_ is never null, which spyList and setHostControls rely on.
    spylist_ = spylist ? spylist : ownSpylist_.get();
    spylist_->setKick([this](int slot) { askToRemove(slot); });
    help_ = help;
    aboutWindow_ = about;
    if (help_)
        help_->setAboutShower([this] { showCompanion(aboutWindow_); });
    tallylist_ = tallylist;
}

void PlayerWindow::setSounds(shell::WavePlayer *player)
{
    // The player is captured as a raw pointer, so it has to stay alive as long as sounds can play.
    setSoundPlayer([player](const QString &name) { player->play(name); });
}

void PlayerWindow::setPlayerSettings(shell::PlayerSettings *settings)
{
    settings_ = settings;
    // There is no null check here, unlike saveinifile and closeEvent, so a settings object is
    // required.
    settings_->attach(this);
}

shell::SpyListWindow *PlayerWindow::spyList() const { return spylist_; }

void PlayerWindow::showCompanion(QWidget *window)
{
    if (!window)
        return;
    // The help and about windows come up over the middle of the table.
    if (window == help_ || window == aboutWindow_)
        window->move(frameGeometry().center() - window->rect().center());
    window->show();
    // raise brings a window that is already open to the front.
    window->raise();
}

void PlayerWindow::askToRemove(int slot)
{
    // The request is sent only by the hosting process while connected; anywhere else the call does
    // nothing.
    if (state_.isHost && state_.connected)
        sendText(wire::build(wire::msg::to_host::RemovePlayer{state_.myseat, slot}));
}

QStringList PlayerWindow::otherSeatedPlayers() const
{
    QStringList names;
    // Seats run from 1 to seatcount. The player's own seat and seats still showing kWaiting are
    // skipped.
    for (int seat = 1; seat <= state_.seatcount; ++seat)
        if (seat != state_.myseat && panel_->name(seat) != StatusPanel::kWaiting)
            names << panel_->name(seat);
    return names;
}

int PlayerWindow::botSpeed() const { return MainMenu::chosen(menu_->botSpeeds); }

wire::BotLevel PlayerWindow::botLevel() const { return wire::BotLevel(MainMenu::chosen(menu_->botLevels)); }

int PlayerWindow::turnSound() const { return MainMenu::chosen(menu_->turnSounds); }

void PlayerWindow::toggleJustWatch()
{
    // The mark follows the host's answer, not the click: undo the toggle the
    // click made and ask for the other state.
    QAction *item = menu_->JustWatch1;
    const bool wasWatching = !item->isChecked();
    // Example: if the item was unchecked, Qt has now checked it, so wasWatching is false. It goes
    // back to unchecked and JustWatch with 1 is sent.
    item->setChecked(wasWatching);
    // Unless the player is connected and seated, nothing is sent and the mark stays as it was.
    if (state_.connected && state_.seated())
        sendText(wire::build(wire::msg::to_host::JustWatch{state_.myseat, wasWatching ? 2 : 1}));
}

void PlayerWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // shown_ limits this to the first show, so showing the window again keeps the current focus.
    if (!shown_) {
        shown_ = true;
        // The window opens ready for typing; Tab goes on to the game's buttons.
        chat_->mychat()->setFocus();
    }
}

void PlayerWindow::addlinetochat(const QString &line, quint32 colour) { chat_->addlinetochat(line, colour); }

void PlayerWindow::setHostControls(bool enabled)
{
    panel_->showStart(enabled);
    menu_->StartGame1->setEnabled(enabled);
    // Goes through spyList, so setCompanions must already have been called.
    spyList()->setRemovalEnabled(enabled);
}

void PlayerWindow::openGameConnection(const QString &host, quint16 port)
{
    // The host name is captured so the notice names the host that was tried.
    hostLink_->onUnreachable([this, host](const QString &why) {
        addlinetochat("The host " + host + " could not be reached: " + why + ".", shell::kNoticeColour);
    });
    // A host machine that vanishes sends no close: probes find it out.
    hostLink_->enableKeepAlive();
    hostLink_->open(host, port);
}

// The lobby link always goes to this machine.
void PlayerWindow::openLobbyConnection(quint16 port) { lobbyLink_->connectToHost("127.0.0.1", port); }

void PlayerWindow::receive(std::string message)
{
    // After a cut, messages are dropped without a word. Otherwise a message the queue refuses cuts
    // the host.
    if (hostCut_ || receivedlist_.push(kFromHost, std::move(message)))
        return;
    cutHost(kTooManyMessages);
}

void PlayerWindow::readOnFromHost()
{
    // A connection that is still paused after resume counts as a queue that is still full.
    // Example: with a limit of N, N handled messages in a row that each leave it paused cut the
    // host, and one that leaves it reading resets the count to 0.
    hostLink_->resume();
    // A backlog (after the window was stopped a while) is worked off; only a
    // host that never lets the queue empty out is cut.
    if (!hostLink_->paused())
        fullRun_ = 0;
    else if (++fullRun_ >= wire::limits::kQueueFullMessages)
        cutHost(kTooManyMessages);
}

void PlayerWindow::connectionEnded()
{
    // The connection's reason decides. A plain close goes through connectionInfo like the socket's
    // own event; each broken limit cuts the host with its own notice.
    switch (hostLink_->cut()) {
    case net::Connection::Cut::None: connectionInfo("Socket Closed"); break;
    case net::Connection::Cut::MessageTooLong:
        cutHost("The host sent a message that is too long. The connection was closed.");
        break;
    case net::Connection::Cut::PeerNotReading:
        cutHost("The host does not take what this window sends. The connection was closed.");
        break;
    }
}

void PlayerWindow::cutHost(const QString &why)
{
    // The guard makes the notice and the close happen once, however many limits are hit.
    if (hostCut_)
        return;
    hostCut_ = true;
    // connected is cleared so sendText sends nothing more. The host's queued messages are dropped
    // so none is handled after the cut.
    state_.connected = false;
    receivedlist_.dropFrom(kFromHost);
    addlinetochat(why, shell::kNoticeColour);
    // If the close leads back to connectionEnded, hostCut_ keeps connectionInfo from closing the
    // window and cutHost from repeating.
    hostLink_->close();
}

void PlayerWindow::connectionInfo(const QString &text)
{
    // Any other text is ignored, and so is a close after a cut, so a cut host leaves its notice on
    // screen.
    if (hostCut_ || text != "Socket Closed")
        return;
    // closeEvent runs within close(), so the settings are saved before hostClosed goes out.
    close();
    emit hostClosed();
}

void PlayerWindow::setOutbox(std::function<void(const std::string &)> outbox)
{
    if (!outbox)
        outbox = [this](const std::string &m) { core::errorreport::guard([&] { hostLink_->send(m); }); };
    outbox_ = std::move(outbox);
}

void PlayerWindow::sendText(const std::string &message)
{
    // Every send from the window, its hooks, the chat, the seat menu and the dialogs comes through
    // here, so nothing goes out while disconnected or after a cut.
    if (state_.connected)
        outbox_(message);
}

void PlayerWindow::playsounds(const QString &name)
{
    if (menu_->PlaySounds1->isChecked())
        playSound_(name);
}

void PlayerWindow::hearChatterSound(const wire::msg::to_window::ChatterSound &m)
{
    // m.wave 3 gives "wave3". The same name is played and used to find the chat's sound menu item.
    const QString wave = QStringLiteral("wave%1").arg(m.wave);
    if (menu_->PlayerPhraseSounds1->isChecked()) {
        playSound_(wave);
        return;
    }
    // Chatter sounds off: say in the chat who sent which, when both are known.
    const QAction *item = chat_->soundsMenu()->findChild<QAction *>(wave);
    // The item's tooltip names the sound. An unknown wave, or a slot outside 1..seatcount, shows
    // nothing.
    if (item && m.slot >= 1 && m.slot <= state_.seatcount)
        addlinetochat(panel_->name(m.slot) + ": <Chatter Sound> " + item->toolTip(), shell::kNoticeColour);
}

void PlayerWindow::saveinifile()
{
    if (settings_)
        settings_->save();
}

void PlayerWindow::closeEvent(QCloseEvent *event)
{
    if (settings_)
        settings_->saveOnClose(screen()->availableGeometry());
    QMainWindow::closeEvent(event);
}

void PlayerWindow::setFrameBounds(const QRect &bounds)
{
    // frame is what the border adds to the client size. A frame 10x30 larger and bounds of 800x600
    // give a client size of 790x570, and the frame's corner then goes to the bounds' corner.
    const QSize frame = frameGeometry().size() - size();
    resize(bounds.size() - frame);
    move(bounds.topLeft());
}

shell::Preferences PlayerWindow::currentPreferences() const
{
    shell::Preferences p;
    p.textSize = chat_->textSize();
    p.bounds = frameGeometry();
    p.textColour = chat_->textColour();
    p.actionColour = chat_->actionColour();
    // With no game start dialog the score is left unset, and applyPreferences skips it the same
    // way.
    p.playToScore = gamestart_ ? std::optional<int>(gamestart_->playToScore()) : std::nullopt;
    p.botSpeedMs = botSpeed();
    p.botLevel = botLevel();
    p.turnSound = turnSound();
    // Phrases are numbered from 1; the array counts from 0.
    for (int n = 1; n <= shell::kPhraseCount; ++n)
        p.phrases[std::size_t(n - 1)] = chat_->phrase(n);
    p.playSounds = menu_->PlaySounds1->isChecked();
    p.playerPhraseSounds = menu_->PlayerPhraseSounds1->isChecked();
    return p;
}

// In the order the keys are stored.
void PlayerWindow::applyPreferences(const shell::Preferences &stored)
{
    MainMenu &m = *menu_;
    if (stored.firstTime)
        m.QuickInstructions1->trigger();
    chat_->setTextSize(stored.textSize);
    // The chat takes the size directly, and the menu shows the same size as its chosen item.
    MainMenu::choose(m.textSizes, stored.textSize);
    setFrameBounds(stored.bounds);
    chat_->setTextColour(stored.textColour);
    chat_->setActionColour(stored.actionColour);
    if (stored.playToScore && gamestart_)
        gamestart_->setPlayToScore(*stored.playToScore);
    MainMenu::choose(m.botSpeeds, stored.botSpeedMs);
    MainMenu::choose(m.botLevels, int(stored.botLevel));
    MainMenu::choose(m.turnSounds, stored.turnSound);
    for (int n = 1; n <= shell::kPhraseCount; ++n)
        if (const QString &phrase = stored.phrases[std::size_t(n - 1)]; !phrase.isEmpty())
            chat_->setPhrase(n, phrase);
    // setChecked emits no triggered signal, so these restores do not save the settings again.
    m.PlaySounds1->setChecked(stored.playSounds);
    m.PlayerPhraseSounds1->setChecked(stored.playerPhraseSounds);
}

void PlayerWindow::offerGameStart()
{
    // The not-connected box appears even when no dialog has been given.
    if (!state_.connected) {
        messageBox_("You are not connected");
        return;
    }
    if (!gamestart_)
        return;
    // The dialog gets the login name each time and is centred over the window, like the help and
    // about windows.
    gamestart_->setPlayerName(fromWire(loginName_));
    gamestart_->move(frameGeometry().center() - gamestart_->rect().center());
    gamestart_->show();
    gamestart_->raise();
}

}  // namespace table
