#pragma once
#include "shell/preferences.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;

namespace shell {

class ChatArea;
class PlayerSettings;

// Edits the texts of the nine phrase buttons.
class PhraseEditor : public QWidget {
    Q_OBJECT
public:
    explicit PhraseEditor(QWidget *parent = nullptr);

    void attach(ChatArea *chat);
    void setSettings(PlayerSettings *settings);

    // Fills the edits from the buttons and shows the editor (not modal).
    void showPhrases();
    // Takes the edits over into the buttons, stores them and closes.
    void takeEdits();

    QLineEdit *phraseEdit(int n) const;  // n = 1..9

protected:
    // However the editor is opened, it starts from the buttons' phrases.
    void showEvent(QShowEvent *event) override;

private:
    void fillFromButtons();

    ChatArea *chat_ = nullptr;
    PlayerSettings *settings_ = nullptr;
    std::array<QLineEdit *, kPhraseCount> edits_{};
    QPushButton *done_ = nullptr;
};

}  // namespace shell
