#pragma once
#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace shell {

class PlayerSettings;
class UpDown;

// Asks the host's player for the score to play to before a game starts.
class GameStartDialog : public QDialog {
    Q_OBJECT
public:
    using Sender = std::function<void(const std::string &message)>;

    explicit GameStartDialog(QWidget *parent = nullptr);

    void setSender(Sender send);
    // The local player's name: the one from the command line, or "You".
    void setPlayerName(const QString &name);
    void setSettings(PlayerSettings *settings);

    // The score to play to, as the arrows hold it; the settings keep it.
    int playToScore() const;
    void setPlayToScore(int score);

    // Sends the start request, hides the dialog and saves the settings.
    void requestStart();

    QLineEdit *playToScoreEdit() const { return edit_; }
    UpDown *upDown() const { return upDown_; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Sender send_;
    QString name_ = QStringLiteral("You");
    PlayerSettings *settings_ = nullptr;
    QPointer<QWidget> lender_;  // the window that had the keyboard before
    QLineEdit *edit_;
    UpDown *upDown_;
    QPushButton *start_;
};

}  // namespace shell
