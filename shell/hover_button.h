#pragma once
#include <QPushButton>

namespace shell {

// A flat text button whose caption turns green while the pointer is over it.
class HoverButton : public QPushButton {
    Q_OBJECT
public:
    static inline const QColor kHoverColour{0, 108, 0};

    HoverButton(const QString &caption, QWidget *parent);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void colourCaption(const QColor &colour);

    QColor normal_;
};

}  // namespace shell
