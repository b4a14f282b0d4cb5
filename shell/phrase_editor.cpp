/*
 * A fixed-size dialog of nine line edits, one for each phrase button, plus a Done button. Each
 * time it is shown by the program, or asked to show again while already open, it copies the chat
 * area's phrases into the edits. Done writes the edits back to the chat area and saves them to the
 * player settings, then closes the dialog. attach and setSettings supply those two targets, and
 * each one not supplied is skipped.
 */
#include "shell/phrase_editor.h"

#include "shell/backdrop.h"
#include "shell/chat_area.h"
#include "shell/player_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace shell {

PhraseEditor::PhraseEditor(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName("Tphrases");
    setWindowTitle("Tesserin Dominoes - Phrase Buttons ");
    setFixedSize(369, 269);
    new Backdrop(this);
    for (int n = 1; n <= kPhraseCount; ++n) {
        // Rows are 24 pixels apart: phrase 1 sits at top 12 and phrase 9 at top 204.
        const int top = 12 + (n - 1) * 24;
        auto *label = new QLabel(QStringLiteral("Phrase Button %1:").arg(n), this);
        label->move(9, top + 3);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("phrase%1").arg(n));
        edit->setGeometry(112, top, 250, 21);
        edit->setMaxLength(50);
        edits_[n - 1] = edit;
    }
    auto *note = new QLabel("Buttons can only be used once every 2 seconds", this);
    note->setObjectName("label_note");
    note->setGeometry(25, 237, 137, 25);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPixelSize(10);  // two lines must fit the note's 25 pixels
    note->setFont(small);
    done_ = new QPushButton("Done", this);
    done_->setObjectName("button_done");
    done_->setGeometry(266, 234, 95, 20);
    connect(done_, &QPushButton::clicked, this, &PhraseEditor::takeEdits);
}

void PhraseEditor::attach(ChatArea *chat) { chat_ = chat; }
void PhraseEditor::setSettings(PlayerSettings *settings) { settings_ = settings; }

QLineEdit *PhraseEditor::phraseEdit(int n) const { return (n >= 1 && n <= kPhraseCount) ? edits_[n - 1] : nullptr; }

// Copies the buttons' phrases into the edits and centres the editor on the main window.
void PhraseEditor::fillFromButtons()
{
    if (!chat_)
        return;
    for (int n = 1; n <= kPhraseCount; ++n)
        edits_[n - 1]->setText(chat_->phrase(n));
    // The move makes the two centres coincide. It is skipped when the chat's window is the editor
    // itself.
    if (QWidget *main = chat_->mainchat()->window(); main && main != this)
        move(main->geometry().center() - rect().center());
}

void PhraseEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program asks for refill the edits. A spontaneous show from the window system
    // keeps what was typed.
    if (!event->spontaneous())
        fillFromButtons();
}

void PhraseEditor::showPhrases()
{
    // Already open: the edits are refreshed all the same.
    if (isVisible())
        fillFromButtons();
    show();
    raise();
}

void PhraseEditor::takeEdits()
{
    Phrases phrases;
    for (int n = 1; n <= kPhraseCount; ++n) {
        // Texts are taken as typed, empty ones included.
        phrases[std::size_t(n - 1)] = edits_[n - 1]->text();
        if (chat_)
            chat_->setPhrase(n, phrases[std::size_t(n - 1)]);
    }
    if (settings_)
        settings_->savePhrases(phrases);
    close();
}

}  // namespace shell
