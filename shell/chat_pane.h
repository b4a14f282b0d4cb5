#pragma once
// The chat pane `mainchat`: every line of talk and every notice, the head of
// each line up to its first colon in bold, links marked as the line is added.
// The pane lays out only the lines it shows and drops its oldest lines as
// new ones come past kHistoryLines or kHistoryChars, so a line costs the
// same whatever the history holds.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWidget;

namespace shell {

// The colour of the program's own notices in the pane: blue, 0x00BBGGRR.
inline constexpr quint32 kNoticeColour = 0xFF0000;

class ChatPane : public QObject {
    Q_OBJECT
public:
    // Lines of the pane kept as history, a long line's folded pieces each
    // counting as one.
    static constexpr int kHistoryLines = 3000;
    // And the characters it keeps at most, which only very long lines reach.
    // The pane's text store is compacted now and then, at a cost that grows
    // with what it holds: this keeps that below a few milliseconds and the
    // history's memory to a few megabytes.
    static constexpr int kHistoryChars = 1'000'000;

    // Hands a clicked link to the desktop; tests capture it instead.
    using LinkOpener = std::function<void(const QString &link)>;

    // Created on `board` at its fixed place, with its pop-up menu.
    explicit ChatPane(QWidget *board, QObject *parent = nullptr);

    // Colour is 0x00BBGGRR.
    void addlinetochat(const QString &line, quint32 colour);
    void setLinkOpener(LinkOpener opener);
    // What takes the keyboard focus after a click in the pane and after clearing it.
    void setFocusAfterUse(QWidget *widget);
    void setTextSize(int points);
    int textSize() const;

    void toggleScrollChatOff();
    void clearChat();
    void copySelection();
    QAction *scrollChatOffAction() const;

    QPlainTextEdit *mainchat() const;
    // The link under a point of the pane's viewport, as a click would open it.
    std::optional<QString> geturlatpos(const QPoint &viewportPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    bool openLinkAt(const QPoint &pos);  // true when a link was opened
    void showLinkCursorAt(const QPoint &pos);

    QPlainTextEdit *mainchat_ = nullptr;
    QWidget *viewport_ = nullptr;  // compared with, never called, in eventFilter
    QMenu *popup_ = nullptr;
    QAction *scrollChatOff_ = nullptr;
    QWidget *focusAfterUse_ = nullptr;
    LinkOpener openLink_;
    int textSize_ = 8;
};

}  // namespace shell
