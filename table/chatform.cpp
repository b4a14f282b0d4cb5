#include "chatform.h"

#include "aboutform.h"
#include "commands.h"
#include "connection.h"
#include "dispatcher.h"
#include "fields.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
QString fromWire(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

Tchat::Tchat(Scheduler &scheduler, Tabout &about, QWidget *parent)
    : QMainWindow(parent), about_(about), sock_(new Connection(this)), sock11_(new QTcpSocket(this)),
      receivedlist_(scheduler, 1, [this](const ReceivedQueue::Entry &e) { processsocktimer(e); })
{
    setObjectName("Tchat");
    setWindowTitle("Tesserin Dominoes");
    auto *file = menuBar()->addMenu("File");
    startGame_ = file->addAction("Start Game");
    startGame_->setObjectName("StartGame1");
    startGame_->setEnabled(false);
    file->addSeparator();
    file->addAction("Exit", this, &QWidget::close);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    buttonStart_ = new QPushButton("Start Game", central);
    buttonStart_->setObjectName("button_start");
    buttonStart_->hide();
    mainchat_ = new QTextEdit(central);
    mainchat_->setObjectName("mainchat");
    mainchat_->setReadOnly(true);
    layout->addWidget(buttonStart_);
    layout->addWidget(mainchat_);
    setCentralWidget(central);
    resize(783, 526);

    sock_->onMessage([this](std::string m) { receivedlist_.push(sock_->id(), std::move(m)); });
    sock_->onClosed([this] { close(); });  // the host removed us or went away
}

Tchat::~Tchat() = default;

void Tchat::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        emit firstShown();
    }
}

void Tchat::addlinetochat(const QString &line, quint32 colour)
{
    const QColor c(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    mainchat_->setTextColor(c);
    mainchat_->append(line);
}

void Tchat::setHostControls(bool enabled)
{
    buttonStart_->setVisible(enabled);
    startGame_->setEnabled(enabled);
}

void Tchat::openGameConnection(const QString &host, quint16 port) { sock_->open(host, port); }

void Tchat::openLobbyConnection(quint16 port) { sock11_->connectToHost("127.0.0.1", port); }

void Tchat::sendText(const std::string &message)
{
    if (connected_)
        sock_->send(message);
}

void Tchat::processsocktimer(const ReceivedQueue::Entry &entry)
{
    static const auto table = [] {
        Dispatcher<Tchat *> d;
        d.on(cmd::sendlogininfo, [](std::string_view f, Tchat *w) { w->sendloginfo(f); });
        d.on(cmd::newplayerinfo, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        d.on(cmd::existingplayers, [](std::string_view f, Tchat *w) { w->newplayerinfo(f); });
        return d;
    }();
    table.dispatch(entry.text, this);
}

void Tchat::sendloginfo(std::string_view fields)
{
    FieldReader r(fields);
    myseat_ = toNumber(r.rest());
    connected_ = true;
    sendText(cmd::logininfoMsg(myseat_, about_.versionText().toStdString(), loginName_));
}

void Tchat::newplayerinfo(std::string_view fields)
{
    FieldReader r(fields);
    const int seat = r.number();
    const QString name = fromWire(r.rest());
    if (seat == myseat_) {
        addlinetochat("You are Connected.", kNoticeColour);
        addlinetochat("Hit Ctrl-I for Quick Instructions.", kNoticeColour);
    } else {
        addlinetochat(name + " is Connected.", kNoticeColour);
    }
}
