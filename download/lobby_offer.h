#pragma once
// The offer shown beside a solo game: download and install the lobby
// program, start an installed one, or just play the solo game.
#include <QWidget>

#include <functional>
#include <memory>

class QFile;
class QLabel;
class QPushButton;

namespace download {

class HttpClient;

class LobbyOffer : public QWidget {
    Q_OBJECT
public:
    // Until the real server is configured, a reserved placeholder domain.
    static constexpr const char *kDefaultLobbyUrl = "https://www.vorlan.example/lobby/vlbsetup.exe";

    explicit LobbyOffer(QWidget *parent = nullptr);
    ~LobbyOffer() override;

    // The installer's whole URL (settings key "Lobbyurl"); empty restores the default.
    void setLobbyUrl(const QString &url);
    // Where the installed lobby is looked for first (settings key "Lobbypath").
    void setLobbyPath(const QString &path);
    // Where the installer is saved; by default programFolder().
    void setProgramFolder(const QString &folder);
    // Ends the game once the installer or the lobby has started.
    void setCloseGame(std::function<void()> close) { closeGame_ = std::move(close); }
    void setMessageBox(std::function<void(const QString &)> show) { messageBox_ = std::move(show); }

protected:
    // The picture is decoded when the window is first shown.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Attempt { idle, running, aborted };  // what infolabel's tag records

    void startDownload();
    void abortDownload();
    void headerArrived();
    void documentBegins();
    void documentProgress(qint64 received);
    // reason: why an incomplete transfer failed, in a few words.
    void transferFinished(bool complete, const QString &reason);
    void startInstalledLobby();

    void buildDownloadPanel();
    void buildSoloPanel();
    void buildOthersPanel();
    void install(const QString &installer);

    std::unique_ptr<QFile> receivedStream_;
    // After the stream it writes into, so it stops before the stream goes.
    std::unique_ptr<HttpClient> http_;
    Attempt attempt_ = Attempt::idle;
    QString lobbyUrl_;
    QString lobbyPath_;
    QString programFolder_;
    std::function<void()> closeGame_;
    std::function<void(const QString &)> messageBox_;

    QPushButton *getbutton_ = nullptr;
    QPushButton *abortbutton_ = nullptr;
    QLabel *infolabel_ = nullptr;
    QLabel *infolabel2_ = nullptr;
    QLabel *infolabel3_ = nullptr;
    QLabel *picture_ = nullptr;
};

}  // namespace download
