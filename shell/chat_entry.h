#pragma once
// The chat entry `mychat`: one line typed for the table, sent with Enter. It
// opens with a placeholder that the first key clears.
#include <QObject>

#include <functional>

class QLineEdit;
class QMenu;
class QWidget;

namespace shell {

class ChatEntry : public QObject {
    Q_OBJECT
public:
    // enter: what Enter does with the entry's text (the key itself is swallowed).
    ChatEntry(QWidget *board, std::function<void()> enter, QObject *parent = nullptr);

    QLineEdit *mychat() const;
    // Replaces the whole entry with the clipboard's text, when it holds text.
    void pasteClipboard();
    // The entry's font colour, 0x00BBGGRR.
    void setTextColour(quint32 colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> enter_;
    QLineEdit *mychat_ = nullptr;
    QMenu *popup_ = nullptr;
};

}  // namespace shell
