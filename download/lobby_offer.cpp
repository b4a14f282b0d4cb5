/*
 * Builds the offer window from panels and controls at fixed coordinates. One panel downloads and
 * installs the lobby program, one closes the offer to play solo, and one starts an installed
 * lobby. The download button opens a file in the program folder, named after the URL's last path
 * segment, hands it to HttpClient, and turns the client's signals into text on the status labels.
 * When the transfer ends, attempt_ decides what happens next: unless the transfer was stopped or
 * failed, the saved installer is made executable and started, and closeGame_ then ends the game.
 */
#include "download/lobby_offer.h"

#include "download/http_client.h"
#include "download/jpeg_decoder.h"
#include "download/programs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

namespace download {

namespace {

// The fixed client size; every panel and control below is placed at fixed coordinates inside it.
constexpr QSize kClientSize{724, 500};
constexpr const char *kPicture = ":/lobby/lobby.jpg";
// Where the picture sits inside the download panel; its width also sets the picture's device pixel
// ratio in lobbyPicture().
constexpr QRect kPictureArea{28, 8, 400, 339};
constexpr int kClosedPointSize = 26;

constexpr const char *kLoading = "Loading";
constexpr const char *kHeaderDot = ".";
constexpr const char *kDownloadingPrefix = "Downloading: ";
constexpr const char *kBytesSuffix = " bytes";
constexpr const char *kReceivedPrefix = "Received ";
constexpr const char *kAbortedByUser = "Download has been aborted.";
constexpr const char *kAborted = "Download Aborted";
constexpr const char *kReasonSeparator = ": ";
constexpr const char *kInstalling = "Installing";
constexpr const char *kStartFailed = "An Error has Occurred.";
constexpr const char *kOpenLobbyYourself =
    "Please close the game and open the Vorlan Lobby using the icon on your desktop or using the your "
    "Window's start-up menu.";
const QStringList kInstallerArguments{"/SP-", "/silent", "/noicons"};

// Whoever may start it, and it stays readable to all like any program.
constexpr QFile::Permissions kInstallerPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther;

QFrame *addPanel(QWidget *parent, const char *name, QRect place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(place);
    return panel;
}

QLabel *addText(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *addStatus(QWidget *parent, const char *name, QRect place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    // Laid over the lower edge of the download button: clicks go through.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

// Changes the text colour of this one label only; every other label keeps its default palette.
void paintRed(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}

QPixmap lobbyPicture()
{
    QFile file(kPicture);
    // An unreadable resource leaves the picture label empty; showEvent() then tries again on the
    // next show.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage picture = decodeJpeg(file.readAll());
    // The file holds more pixels than the window's place for it: the surplus
    // is the detail of a finer display.
    picture.setDevicePixelRatio(qreal(picture.width()) / kPictureArea.width());
    return QPixmap::fromImage(std::move(picture));
}

}  // namespace

// http_ has no Qt parent; the unique_ptr owns it, which fixes when it is destroyed relative to
// receivedStream_.
LobbyOffer::LobbyOffer(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), http_(std::make_unique<HttpClient>()),
      lobbyUrl_(kDefaultLobbyUrl)
{
    setObjectName("Tdownload");
    setWindowTitle("Download The Vorlan Lobby");
    setFixedSize(kClientSize);
    // Centres the window on the primary screen's free area; without a screen, it stays where Qt
    // places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Defaults that setCloseGame() and setMessageBox() can replace.
    closeGame_ = [] { QApplication::closeAllWindows(); };
    messageBox_ = [this](const QString &text) {
        QMessageBox::information(this, QGuiApplication::applicationDisplayName(), text);
    };

    buildDownloadPanel();
    buildSoloPanel();
    buildOthersPanel();

    http_->setObjectName("HttpCli1");
    // Each signal arrives queued on this thread, in the order the transfer produced it, and
    // finished comes last.
    connect(http_.get(), &HttpClient::headerData, this, &LobbyOffer::headerArrived);
    connect(http_.get(), &HttpClient::docBegin, this, &LobbyOffer::documentBegins);
    connect(http_.get(), &HttpClient::docData, this, &LobbyOffer::documentProgress);
    connect(http_.get(), &HttpClient::finished, this, &LobbyOffer::transferFinished);
    // Escape closes the offer as its close button does.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
}

LobbyOffer::~LobbyOffer() = default;

// An empty URL falls back to kDefaultLobbyUrl, so lobbyUrl_ is never empty.
void LobbyOffer::setLobbyUrl(const QString &url) { lobbyUrl_ = url.isEmpty() ? QString(kDefaultLobbyUrl) : url; }

void LobbyOffer::setLobbyPath(const QString &path) { lobbyPath_ = path; }

void LobbyOffer::setProgramFolder(const QString &folder) { programFolder_ = folder; }

void LobbyOffer::buildDownloadPanel()
{
    QFrame *panel = addPanel(this, "panel_download", {8, 6, 450, 487});
    picture_ = new QLabel(panel);
    picture_->setObjectName("image_lobby");
    picture_->setGeometry(kPictureArea);
    picture_->setScaledContents(true);

    // Created after picture_, so as a later sibling it is drawn over the picture, at a point
    // inside kPictureArea.
    auto *closed = new QLabel("IS CLOSED", panel);
    closed->setObjectName("label_closed");
    QFont big = closed->font();
    big.setPointSize(kClosedPointSize);
    big.setBold(true);
    closed->setFont(big);
    paintRed(closed);
    closed->move(64, 77);
    closed->adjustSize();

    addText(panel, "label_offer",
            "Download The Vorlan Lobby Now to play this  and other exciting games online with other players!",
            {13, 352, 428, 56});
    getbutton_ = addButton(panel, "getbutton", "Download And Install The Vorlan Lobby Now", {13, 413, 428, 42});
    // infolabel_ shows the running detail (dots, byte count, result), and infolabel3_ shows the
    // stage (downloading, aborted, installing).
    infolabel_ = addStatus(panel, "infolabel", {8, 434, 266, 17});
    infolabel3_ = addStatus(panel, "infolabel3", {8, 452, 266, 22});
    abortbutton_ = addButton(panel, "abortbutton", "Stop Download", {280, 455, 161, 25});
    abortbutton_->setEnabled(false);
    // Never shown; it carries the file name from startDownload() to documentBegins().
    infolabel2_ = new QLabel(panel);
    infolabel2_->setObjectName("infolabel2");
    infolabel2_->hide();

    connect(getbutton_, &QPushButton::clicked, this, &LobbyOffer::startDownload);
    connect(abortbutton_, &QPushButton::clicked, this, &LobbyOffer::abortDownload);
}

void LobbyOffer::buildSoloPanel()
{
    QFrame *panel = addPanel(this, "panel_solo", {460, 6, 257, 228});
    addText(panel, "label_solo",
            "To proceed to the game without the ability to play against others click the button below.",
            {8, 16, 241, 100});
    auto *solo = addButton(panel, "Button1", "Play Solo Game", {45, 127, 172, 42});
    QLabel *firewall = addText(panel, "label_firewall",
                               "Note: Even if you are playing offline, you will need to configure your FIREWALL to "
                               "allow the game to access the internet components.",
                               {8, 172, 241, 52});
    paintRed(firewall);
    // Only closes this offer through closeEvent(); closeGame_ is not called.
    connect(solo, &QPushButton::clicked, this, &QWidget::close);
}

void LobbyOffer::buildOthersPanel()
{
    QFrame *panel = addPanel(this, "panel_others", {460, 236, 257, 257});
    addText(panel, "label_others",
            "If you already have The Vorlan Lobby and you wish to play with others then click the button below "
            "to close this game and open The Vorlan Lobby.",
            {8, 24, 241, 130});
    auto *others = addButton(panel, "Button2", "Play with Others", {45, 167, 172, 42});
    connect(others, &QPushButton::clicked, this, &LobbyOffer::startInstalledLobby);
}

void LobbyOffer::showEvent(QShowEvent *event)
{
    // Decodes on the first show only; when decoding gave nothing, the next show tries again.
    if (picture_->pixmap().isNull())
        picture_->setPixmap(lobbyPicture());
    QWidget::showEvent(event);
}

void LobbyOffer::startDownload()
{
    if (http_->running())
        return;  // the stream belongs to the running transfer
    // Set before the file is opened, so an open failure below counts as a failed attempt, not a
    // user stop.
    attempt_ = Attempt::running;
    const QUrl url(lobbyUrl_);
    // e.g. a URL ending in /setup/install.exe saves the file as install.exe in the folder chosen
    // next.
    infolabel2_->setText(url.fileName());
    const QString folder = programFolder_.isEmpty() ? programFolder() : programFolder_;
    receivedStream_ = std::make_unique<QFile>(QDir(folder).filePath(infolabel2_->text()));
    // Unbuffered, so a write that fails is seen by the transfer that made it.
    if (!receivedStream_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // Takes the normal end path directly: with attempt_ still running, the label reads
        // Download Aborted: disk full (or the other reason), attempt_ becomes aborted, and nothing
        // is installed.
        transferFinished(false, receivedStream_->error() == QFileDevice::ResourceError ? "disk full"
                                                                                       : "cannot write the file");
        return;
    }
    getbutton_->setEnabled(false);
    abortbutton_->setEnabled(true);
    infolabel_->setText(kLoading);
    // get() cannot refuse here, because running() was false above; the download always ends
    // through transferFinished().
    http_->get(url, receivedStream_.get());
}

// Marks the attempt stopped at once. A stop clicked after the last byte but before finished()
// arrives still keeps the installer from starting, because the complete branch leaves attempt_
// alone.
void LobbyOffer::abortDownload()
{
    http_->abort();
    // Replaced when finished() arrives: transferFinished() then writes Download Aborted without a
    // reason.
    infolabel_->setText(kAbortedByUser);
    attempt_ = Attempt::aborted;
    infolabel3_->setText(kAborted);
}

// One dot per header line, e.g. three lines turn Loading into Loading...
void LobbyOffer::headerArrived() { infolabel_->setText(infolabel_->text() + kHeaderDot); }

void LobbyOffer::documentBegins() { infolabel3_->setText(kDownloadingPrefix + infolabel2_->text()); }

// Replaces the dots with the running total, e.g. 4096 bytes.
void LobbyOffer::documentProgress(qint64 received) { infolabel_->setText(QString::number(received) + kBytesSuffix); }

void LobbyOffer::transferFinished(bool complete, const QString &reason)
{
    if (complete) {
        // The size of the file on disk, read before the stream is reset below.
        infolabel_->setText(kReceivedPrefix + QString::number(receivedStream_->size()) + kBytesSuffix);
    } else {
        // A stop asked for needs no reason given.
        infolabel_->setText(attempt_ == Attempt::aborted ? QString(kAborted) : kAborted + (kReasonSeparator + reason));
        // Any failure is marked aborted, so the install below is skipped.
        attempt_ = Attempt::aborted;
    }
    getbutton_->setEnabled(true);
    abortbutton_->setEnabled(false);
    // The name is read first, because reset() closes and destroys the file object before the
    // installer is run.
    const QString installer = receivedStream_->fileName();
    receivedStream_.reset();
    // Only a complete transfer that nobody stopped still has attempt_ running here.
    if (attempt_ != Attempt::aborted)
        install(installer);
}

void LobbyOffer::install(const QString &installer)
{
    infolabel3_->setText(kInstalling);
    // The installer is started only when its permissions could be set; either failure shows
    // kStartFailed and keeps the game open.
    if (QFile::setPermissions(installer, kInstallerPermissions) && startProgram(installer, kInstallerArguments))
        closeGame_();
    else
        messageBox_(kStartFailed);
}

// However the offer is closed, a download it runs stops with it, so nothing
// is installed and the game is not closed behind the player's back.
void LobbyOffer::closeEvent(QCloseEvent *event)
{
    // Only a running transfer is stopped, so closing an idle offer leaves the status labels as
    // they are.
    if (http_->running())
        abortDownload();
    QWidget::closeEvent(event);
}

void LobbyOffer::startInstalledLobby()
{
    const QString lobby = installedLobby(lobbyPath_);
    // Empty when neither the configured path nor the usual place holds a lobby, so the player is
    // asked to open it by hand.
    if (lobby.isEmpty())
        messageBox_(kOpenLobbyYourself);
    else if (startProgram(lobby, {}))
        closeGame_();
    else
        messageBox_(kStartFailed);
}

}  // namespace download
