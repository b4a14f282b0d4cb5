/*
 * Builds the one-line chat entry on the board, with its fixed place, font, length limit,
 * background and a Paste pop-up, and routes the entry's key presses through eventFilter. Any first
 * key press clears the placeholder before the key is handled. Enter runs the callback given at
 * construction and is swallowed. The paste key sequence replaces the whole entry with the
 * clipboard's text, the same as the menu item.
 */
#include "shell/chat_entry.h"

#include "shell/colour_text.h"
#include "shell/fonts.h"
#include "shell/zoom.h"
#include "wire/limits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace shell {

namespace {

// Compared literally in eventFilter: whenever the entry's text equals this, the next key press
// empties it.
const QString kPlaceholder = QStringLiteral("<Enter Chat Here>");
const QColor kEntryBackground(238, 236, 215);
constexpr QRect kPlace{356, 502, 422, 22};

}  // namespace

ChatEntry::ChatEntry(QWidget *board, std::function<void()> enter, QObject *parent)
    : QObject(parent), enter_(std::move(enter))
{
    mychat_ = new QLineEdit(board);
    mychat_->setObjectName("mychat");
    mychat_->setAccessibleName(QStringLiteral("Chat message"));
    zoom::place(mychat_, kPlace);
    mychat_->setFrame(false);
    zoom::setFont(mychat_, fonts::arial(10));
    // Caps typed and pasted text at the wire's chat length, so what Enter hands on never exceeds
    // it.
    mychat_->setMaxLength(wire::limits::kChatChars);
    QPalette pal = mychat_->palette();
    pal.setColor(QPalette::Base, kEntryBackground);
    mychat_->setPalette(pal);
    mychat_->setText(kPlaceholder);
    mychat_->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup_ is assigned a few lines below; no request can come before the constructor returns, so
    // the lambda always finds it set.
    connect(mychat_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popup_->exec(mychat_->mapToGlobal(pos)); });
    mychat_->installEventFilter(this);

    popup_ = new QMenu(mychat_);
    popup_->setObjectName("popup_mychat");
    QAction *paste = popup_->addAction("Paste", this, &ChatEntry::pasteClipboard);
    paste->setObjectName("Paste1");
    // Ctrl+V itself is caught in eventFilter so it replaces the entry like the menu does.
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Only while the entry has the focus, so the key does not reach other widgets of the window.
    paste->setShortcutContext(Qt::WidgetShortcut);
}

QLineEdit *ChatEntry::mychat() const { return mychat_; }

void ChatEntry::pasteClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // setText replaces everything typed; a clipboard without text leaves the entry as it is.
    if (data && data->hasText())
        mychat_->setText(data->text());
}

void ChatEntry::setTextColour(quint32 colour)
{
    QPalette pal = mychat_->palette();
    pal.setColor(QPalette::Text, colourtext::toQColor(colour));
    mychat_->setPalette(pal);
}

bool ChatEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mychat_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Runs for every key, Enter included, so Enter on the placeholder hands on an empty entry.
        if (mychat_->text() == kPlaceholder)
            mychat_->clear();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enter_();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return true;
        }
    }
    // Every other key and event goes on to the line edit's own handling.
    return QObject::eventFilter(watched, event);
}

}  // namespace shell
