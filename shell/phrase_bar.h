#pragma once
// The row above the chat pane: the nine phrase buttons b_phrase1..9, locked
// for a while after each phrase sent, and the sounds button b_phrase10 with
// its menu of chatter sounds.
#include "shell/preferences.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QMenu;
class QPushButton;
class QWidget;
namespace core {
class Scheduler;
class Timer;
}  // namespace core

namespace shell {

class PhraseBar : public QObject {
    Q_OBJECT
public:
    // The sounds button's number, after the phrase buttons'.
    static constexpr int kSoundsButton = kPhraseCount + 1;

    // Sends a phrase; false when nothing could be sent (the buttons stay unlocked).
    using Say = std::function<bool(const QString &phrase)>;
    // Sends chatter sound `tag` (1..14).
    using Chatter = std::function<void(int tag)>;

    PhraseBar(QWidget *board, core::Scheduler &scheduler, Say say, Chatter chatter, QObject *parent = nullptr);
    ~PhraseBar() override;

    QString phrase(int n) const;  // n = 1..9
    void setPhrase(int n, const QString &text);
    // What a click on b_phrase<n> does (ignored while the buttons are locked).
    void click(int n);
    bool locked() const;
    // Pops popup_sounds up at the sounds button's lower right corner.
    void popUpSounds();
    // popup_sounds: "<Cancel>" and the items wave1..wave14, whose hints name the sounds.
    QMenu *soundsMenu() const;
    QPushButton *button(int n) const;  // n = 1..10

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSoundsMenu();

    Say say_;
    Chatter chatter_;
    std::array<QPushButton *, kSoundsButton> buttons_{};
    QMenu *popupSounds_ = nullptr;
    std::unique_ptr<core::Timer> lockTimer_;
    bool locked_ = false;
};

}  // namespace shell
