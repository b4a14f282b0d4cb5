/*
 * Builds and runs the main game window: table, hand, status panel, chat, menus and the one
 * connection to the host. The shared hooks let the other parts send, write chat lines, play sounds
 * and report a tally through the window. Messages from the host are pushed by receive into a
 * bounded queue. The scheduler hands them to processsocktimer, and reading resumes after each one.
 * The host is cut, with a notice in the chat, when the queue overflows or stays full, a message is
 * too long, or the host stops reading. Menu choices live as action tags and are saved through the
 * attached player settings.
 */
#include "table/chatform.h"

#include "shell/aboutform.h"
#include "table/board.h"
#include "shell/chatarea.h"
#include "wire/messages.h"
#include "net/connection.h"
#include "core/error_report.h"
#include "wire/limits.h"
#include "shell/gamestartform.h"
#include "table/hand.h"
#include "table/keyplay.h"
#include "shell/helpform.h"
#include "table/mainmenu.h"
#include "table/motion.h"
#include "shell/phrasesform.h"
#include "table/picture.h"
#include "table/picturebutton.h"
#include "table/quickinstructions.h"
#include "table/seatmenu.h"
#include "shell/playersettings.h"
#include "shell/spylistform.h"
#include "shell/turl.h"
#include "shell/wave_player.h"
#include "table/statuspanel.h"
#include "table/tableframe.h"
#include "shell/zoom.h"
#include "tally/tallylistform.h"
#include "table/turnflow.h"

#include <QAction>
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
// Shared by receive and readOnFromHost, the two ways the queue limit can cut the host.
const char *const kTooManyMessages = "The host sent more messages than this window can take. The connection was closed.";
}  // namespace

Tchat::Tchat(core::Scheduler &scheduler, QWidget *parent)
    : QMainWindow(parent), sock_(new net::Connection(this)), sock11_(new QTcpSocket(this)),
      receivedlist_(
          scheduler, kTickMs,
          [this](const core::ReceivedQueue::Entry &e) {
              // The entry is handled first, so the read gate then sees the room it freed.
              processsocktimer(e);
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
    // The green area is placed through zoom in table coordinates, so it grows with the window.
    auto *table = new QWidget(board);
    table->setObjectName("panel_main");
    shell::zoom::place(table, kPlayingArea);
    table->setAutoFillBackground(true);
    QPalette green = table->palette();
    green.setColor(QPalette::Window, QColor::fromRgb(kBoardColour));
    table->setPalette(green);
    // Created first among its siblings, so it stacks beneath every later picture on the green
    // area.
    auto *cloth = new Picture("image_boardback", table, resources::tableCloth);
    shell::zoom::place(cloth, {QPoint(), kPlayingArea.size()});

    // Every part sends through sendText, so the connected check applies to all of them.
    hooks_.send = [this](const std::string &m) { sendText(m); };
    hooks_.chatLine = [this](const QString &line, quint32 colour) { addlinetochat(line, colour); };
    hooks_.sound = [this](const QString &name) { playsounds(name); };
    hooks_.tally = [this](const QString &winner) { emit tallyGame(winner); };

    // Board has to exist before TurnFlow and KeyPlay, which hold it by reference; its hand strips
    // go on the outer widget.
    board_ = new Board(table, board, state_);
    panel_ = new StatusPanel(table, board);
    hand_ = new Hand(board, state_, hooks_);
    motion_ = std::make_unique<Motion>(scheduler, *this);
    turnflow_ = new TurnFlow(state_, hooks_, *board_, *hand_, *panel_, *motion_,
                             [this] { return MainMenu::tag(menu_->TurnSound1); }, this);
    new KeyPlay(this, board, *hand_, *turnflow_, *panel_);
    // The seat is read through a lambda at each use, so the chat follows seat changes.
    chat_ = new shell::ChatArea(board, scheduler, hooks_.send, [this] { return state_.myseat; }, this);
    chat_->setSeat2Caption([this] { return panel_->name(2); });
    seatMenu_ = new SeatMenu(this, state_, [this](int slot) { kicking(slot); }, hooks_.send);
    for (QLabel *label : {panel_->nameLabel(1), panel_->nameLabel(2), panel_->bonesLabel()})
        seatMenu_->attach(label);
    quickInstructions_ = new QuickInstructions(table);
    auto *logo = new Picture("image_logo", board, resources::logo);
    shell::zoom::place(logo, {624, 369, 155, 20});
    logo->setCursor(Qt::PointingHandCursor);
    // aboutWindow_ is read at click time because setCompanions supplies it after construction.
    connect(logo, &Picture::mouseUp, this, [this](Picture *, Qt::MouseButton button) {
        if (button == Qt::LeftButton && aboutWindow_)
            aboutWindow_->URL1()->open();
    });

    buildMenuActions();
    panel_->chainFocusAfter(chat_->mychat());
    connect(panel_, &StatusPanel::startClicked, this, [this] { button_startClick(); });
    connect(turnflow_, &TurnFlow::gameStarted, this, [this] { menu_->JustWatch1->setChecked(false); });

    messageBox_ = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
    // Every send runs inside core::errorreport::guard.
    outbox_ = [this](const std::string &m) { core::errorreport::guard([&] { sock_->send(m); }); };
    sock_->onMessage([this](std::string m) { receive(std::move(m)); });
    // A full queue leaves the rest with the host until it has room again.
    sock_->setReadGate([this] { return receivedlist_.hasRoomFor(kFromHost, wire::limits::kMessageBytes); });
    sock_->onClosed([this] { connectionEnded(); });

    turnflow_->clearall();
    // The menu bar's height is added so the client area itself gets the normal 783 by 526.
    resize(kClientArea.width(), kClientArea.height() + menuBar()->sizeHint().height());
    move(6, 0);
}

Tchat::~Tchat() = default;

void Tchat::buildMenuActions()
{
    MainMenu &m = *menu_;
    connect(m.StartGame1, &QAction::triggered, this, [this] { button_startClick(); });
    connect(m.Exit1, &QAction::triggered, this, &QWidget::close);
    // Each action passes itself so its own tag can be copied; the same holds for the loops below.
    for (QAction *a : {m.Slow1, m.Normal1, m.Fast1})
        connect(a, &QAction::triggered, this, [this, a] { Fast1Click(a); });
    for (QAction *a : {m.Classic1, m.New1})
        connect(a, &QAction::triggered, this, [this, a] { Classic1Click(a); });
    for (QAction *a : {m.PlaysClassic1, m.PlaysExpert1})
        connect(a, &QAction::triggered, this, [this, a] { ZizoPlays1Click(a); });
    for (QAction *a : {m.PlaySounds1, m.PlayerPhraseSounds1})
        connect(a, &QAction::triggered, this, [this] { saveinifile(); });
    connect(m.TextColor1, &QAction::triggered, chat_, &shell::ChatArea::TextColorClick);
    connect(m.ActionColor1, &QAction::triggered, chat_, &shell::ChatArea::ActionColorClick);
    connect(chat_, &shell::ChatArea::settingsChanged, this, [this] { saveinifile(); });
    for (QAction *a : {m.N8, m.N10, m.N12, m.N14})
        connect(a, &QAction::triggered, this, [this, a] {
            // The item's tag is the text size in points.
            chat_->setTextSize(MainMenu::tag(a));
            saveinifile();
        });
    // Both "Scroll Chat Off" items show one state: the chat's own item.
    connect(m.ScrollChatOff2, &QAction::triggered, this, [this] {
        chat_->ScrollChatOff1Click();
        menu_->ScrollChatOff2->setChecked(chat_->scrollChatOffAction()->isChecked());
    });
    connect(chat_->scrollChatOffAction(), &QAction::toggled, m.ScrollChatOff2, &QAction::setChecked);
    connect(m.ClearMainChat2, &QAction::triggered, chat_, &shell::ChatArea::ClearMainChat1Click);
    connect(m.ResetScreenLocation1, &QAction::triggered, this, [this] { setFrameBounds(shell::kDefaultWindowBounds); });
    connect(m.JustWatch1, &QAction::triggered, this, [this] { JustWatch1Click(); });
    // The window getter runs at click time, so windows given later by setCompanions are found; a
    // null one is ignored by showCompanion.
    auto showing = [this](QAction *item, std::function<QWidget *()> window) {
        connect(item, &QAction::triggered, this, [this, window] { showCompanion(window()); });
    };
    showing(m.ViewTally1, [this]() -> QWidget * { return tallylist_; });
    showing(m.SpyList1, [this]() -> QWidget * { return spylist_; });
    connect(m.PrhaseList1, &QAction::triggered, this, [this] {
        if (phrases_)
            phrases_->PrhaseList1Click();  // fills the boxes from the buttons, even when already open
    });
    showing(m.Content1, [this]() -> QWidget * { return help_; });
    showing(m.About1, [this]() -> QWidget * { return aboutWindow_; });
    connect(m.QuickInstructions1, &QAction::triggered, quickInstructions_, &QuickInstructions::QuickInstructions1Click);

    // Sounds stay silent until a player is supplied through setSounds.
    playSound_ = [](const QString &) {};
}

void Tchat::setCompanions(shell::Tgamestart *gamestart, shell::Tphrases *phrases, shell::Tspylist *spylist, shell::Thelp *help,
                          shell::Tabout *about, tally::Ttallylist *tallylist)
{
    gamestart_ = gamestart;
    // The start dialog's messages also go through sendText and its connected check.
    if (gamestart_)
        gamestart_->setSender([this](const std::string &m) { sendText(m); });
    phrases_ = phrases;
    if (phrases_)
        phrases_->attach(chat_);
    // Without a spy window of its own (a window under test), the spies are
    // kept in a hidden one.
    ownSpylist_ = spylist ? nullptr : std::make_unique<shell::Tspylist>();
    spylist_ = spylist ? spylist : ownSpylist_.get();
    // Kicks from the spy list go through kicking, with the same host-only check.
    spylist_->setKick([this](int slot) { kicking(slot); });
    help_ = help;
    aboutWindow_ = about;
    if (help_)
        help_->setAboutShower([this] { showCompanion(aboutWindow_); });
    tallylist_ = tallylist;
}

void Tchat::setSounds(shell::WavePlayer *player)
{
    setSoundPlayer([player](const QString &name) { player->play(name); });
}

void Tchat::setPlayerSettings(shell::PlayerSettings *settings)
{
    settings_ = settings;
    settings_->attach(this);
}

shell::Tspylist *Tchat::spyList() const { return spylist_; }

void Tchat::showCompanion(QWidget *window)
{
    if (!window)
        return;
    // The help and about windows come up over the middle of the table.
    if (window == help_ || window == aboutWindow_)
        window->move(frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
}

void Tchat::kicking(int slot)
{
    // Only a connected host asks; the request carries its own seat and the slot to remove.
    if (state_.isHost && state_.connected)
        sendText(wire::build(wire::msg::Kickhim{state_.myseat, slot}));
}

QStringList Tchat::otherSeatedPlayers() const
{
    QStringList names;
    // Skips this window's own seat and any seat still showing the waiting caption.
    for (int seat = 1; seat <= state_.seatcount; ++seat)
        if (seat != state_.myseat && panel_->name(seat) != StatusPanel::kWaiting)
            names << panel_->name(seat);
    return names;
}

int Tchat::botSpeed() const { return MainMenu::tag(menu_->BotSpeed1); }

void Tchat::Fast1Click(QAction *item)
{
    // BotSpeed1 carries the chosen tag, which botSpeed and currentPreferences read.
    MainMenu::setTag(menu_->BotSpeed1, MainMenu::tag(item));
    item->setChecked(true);
    saveinifile();
}

void Tchat::Classic1Click(QAction *item)
{
    MainMenu::setTag(menu_->TurnSound1, MainMenu::tag(item));
    item->setChecked(true);
    saveinifile();
}

wire::BotLevel Tchat::botLevel() const { return wire::BotLevel(MainMenu::tag(menu_->ZizoPlays1)); }

void Tchat::ZizoPlays1Click(QAction *item)
{
    MainMenu::setTag(menu_->ZizoPlays1, MainMenu::tag(item));
    item->setChecked(true);
    saveinifile();
}

void Tchat::JustWatch1Click()
{
    // The mark follows the host's answer, not the click: undo the toggle the
    // click made and ask for the other state.
    QAction *item = menu_->JustWatch1;
    // isChecked now holds the state after the click, so its negation is the state before. If not
    // watching, the item is reset to unchecked and 1 is sent; if watching, it stays checked and 2
    // is sent.
    const bool wasWatching = !item->isChecked();
    item->setChecked(wasWatching);
    if (state_.connected && state_.seated())
        sendText(wire::build(wire::msg::JustWatch{state_.myseat, wasWatching ? 2 : 1}));
}

void Tchat::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show moves the focus; later shows leave it where the user put it.
    if (!shown_) {
        shown_ = true;
        // The window opens ready for typing; Tab goes on to the game's buttons.
        chat_->mychat()->setFocus();
    }
}

void Tchat::addlinetochat(const QString &line, quint32 colour) { chat_->addlinetochat(line, colour); }

void Tchat::setHostControls(bool enabled)
{
    // Start is shown and enabled, and spy removal allowed, only while enabled is true.
    panel_->showStart(enabled);
    menu_->StartGame1->setEnabled(enabled);
    spyList()->setRemovalEnabled(enabled);
}

void Tchat::openGameConnection(const QString &host, quint16 port)
{
    // The host's name is captured so the chat line says which host failed.
    sock_->onUnreachable([this, host](const QString &why) {
        addlinetochat("The host " + host + " could not be reached: " + why + ".", kNoticeColour);
    });
    // A host machine that vanishes sends no close: probes find it out.
    sock_->enableKeepAlive();
    sock_->open(host, port);
}

void Tchat::openLobbyConnection(quint16 port) { sock11_->connectToHost("127.0.0.1", port); }

void Tchat::receive(std::string message)
{
    // Once the host is cut, arrivals are dropped. Otherwise a push the queue refuses cuts the
    // host.
    if (hostCut_ || receivedlist_.push(kFromHost, std::move(message)))
        return;
    cutHost(kTooManyMessages);
}

void Tchat::readOnFromHost()
{
    sock_->resume();
    // A backlog (after the window was stopped a while) is worked off; only a
    // host that never lets the queue empty out is cut.
    if (!sock_->paused())
        fullRun_ = 0;
    else if (++fullRun_ >= wire::limits::kQueueFullMessages)
        cutHost(kTooManyMessages);
}

void Tchat::connectionEnded()
{
    switch (sock_->cut()) {
    case net::Connection::Cut::None:
        // An ordinary close goes to sockInfo, which closes the window.
        sockInfo("Socket Closed");
        break;
    case net::Connection::Cut::MessageTooLong:
        cutHost("The host sent a message that is too long. The connection was closed.");
        break;
    case net::Connection::Cut::PeerNotReading:
        cutHost("The host does not take what this window sends. The connection was closed.");
        break;
    }
}

void Tchat::cutHost(const QString &why)
{
    // Runs once; the first reason is the one shown.
    if (hostCut_)
        return;
    hostCut_ = true;
    state_.connected = false;
    // Queued messages are dropped, so nothing more from this host is handled.
    receivedlist_.dropFrom(kFromHost);
    addlinetochat(why, kNoticeColour);
    // The flag is set before closing, so a call back into connectionEnded or sockInfo does nothing
    // and the window stays open with the notice.
    sock_->close();
}

void Tchat::sockInfo(const QString &text)
{
    // Only the plain close text, and only when the host was not cut, closes the window and reports
    // it.
    if (hostCut_ || text != "Socket Closed")
        return;
    close();
    emit hostClosed();
}

void Tchat::sendText(const std::string &message)
{
    // Sends made while not connected are dropped.
    if (state_.connected)
        outbox_(message);
}

void Tchat::playsounds(const QString &name)
{
    if (menu_->PlaySounds1->isChecked())
        playSound_(name);
}

void Tchat::playasound(const wire::msg::PlaySound &m)
{
    // Wave 3 becomes "wave3", which is also the object name of its item in the chat's sounds menu.
    const QString wave = QStringLiteral("wave%1").arg(m.wave);
    if (menu_->PlayerPhraseSounds1->isChecked()) {
        playSound_(wave);
        return;
    }
    // Chatter sounds off: say in the chat who sent which, when both are known.
    const QAction *item = chat_->soundsMenu()->findChild<QAction *>(wave);
    // The slot is checked against the seats in play before it names a player.
    if (item && m.slot >= 1 && m.slot <= state_.seatcount)
        addlinetochat(panel_->name(m.slot) + ": <Chatter Sound> " + item->toolTip(), kNoticeColour);
}

void Tchat::saveinifile()
{
    if (settings_)
        settings_->save();
}

void Tchat::closeEvent(QCloseEvent *event)
{
    // Saved with the screen's available area before the window closes.
    if (settings_)
        settings_->saveOnClose(screen()->availableGeometry());
    QMainWindow::closeEvent(event);
}

void Tchat::setFrameBounds(const QRect &bounds)
{
    // Bounds describe the outer frame, so the frame's own border and title sizes are taken off
    // before the client area is resized.
    const QSize frame = frameGeometry().size() - size();
    resize(bounds.size() - frame);
    move(bounds.topLeft());
}

shell::Preferences Tchat::currentPreferences() const
{
    shell::Preferences p;
    p.textSize = chat_->textSize();
    p.bounds = frameGeometry();
    p.textColour = chat_->textColour();
    p.actionColour = chat_->actionColour();
    // Left unset when there is no start dialog to read it from.
    p.playToScore = gamestart_ ? std::optional<int>(gamestart_->playToScore()) : std::nullopt;
    p.botSpeedMs = MainMenu::tag(menu_->BotSpeed1);
    p.botLevel = botLevel();
    p.turnSound = MainMenu::tag(menu_->TurnSound1);
    for (int n = 1; n <= shell::kPhraseCount; ++n)
        p.phrases[std::size_t(n - 1)] = chat_->phrase(n);
    p.playSounds = menu_->PlaySounds1->isChecked();
    p.playerPhraseSounds = menu_->PlayerPhraseSounds1->isChecked();
    return p;
}

// In the order the keys are stored.
void Tchat::applyPreferences(const shell::Preferences &stored)
{
    MainMenu &m = *menu_;
    if (stored.firstTime)
        m.QuickInstructions1->trigger();
    chat_->setTextSize(stored.textSize);
    // Only the size item whose tag matches is checked; any other stored size leaves all of them
    // unchecked.
    for (QAction *size : {m.N8, m.N10, m.N12, m.N14})
        size->setChecked(MainMenu::tag(size) == stored.textSize);
    setFrameBounds(stored.bounds);
    chat_->setTextColour(stored.textColour);
    chat_->setActionColour(stored.actionColour);
    if (stored.playToScore && gamestart_)
        gamestart_->setPlayToScore(*stored.playToScore);
    MainMenu::setTag(m.BotSpeed1, stored.botSpeedMs);
    for (QAction *speed : {m.Slow1, m.Normal1, m.Fast1})
        speed->setChecked(MainMenu::tag(speed) == stored.botSpeedMs);
    MainMenu::setTag(m.ZizoPlays1, int(stored.botLevel));
    for (QAction *level : {m.PlaysClassic1, m.PlaysExpert1})
        level->setChecked(MainMenu::tag(level) == int(stored.botLevel));
    MainMenu::setTag(m.TurnSound1, stored.turnSound);
    for (QAction *sound : {m.Classic1, m.New1})
        sound->setChecked(MainMenu::tag(sound) == stored.turnSound);
    for (int n = 1; n <= shell::kPhraseCount; ++n)
        if (const QString &phrase = stored.phrases[std::size_t(n - 1)]; !phrase.isEmpty())
            chat_->setPhrase(n, phrase);
    m.PlaySounds1->setChecked(stored.playSounds);
    m.PlayerPhraseSounds1->setChecked(stored.playerPhraseSounds);
}

void Tchat::button_startClick()
{
    if (!state_.connected) {
        messageBox_("You are not connected");
        return;
    }
    if (!gamestart_)
        return;
    gamestart_->setPlayerName(fromWire(loginName_));
    // The dialog is centred over the window each time it opens.
    gamestart_->move(frameGeometry().center() - gamestart_->rect().center());
    gamestart_->show();
    gamestart_->raise();
}

}  // namespace table
