#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace shell {

// A pair of arrows that steps a position between a minimum and a maximum
// and shows it as decimal text in a bound edit.

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int step, QWidget *parent = nullptr);

    void setBuddy(QLineEdit *edit);
    int position() const { return position_; }
    // Taken as given, even off the range: the arrows bring it back in.
    void setPosition(int position);
    void stepUp();
    void stepDown();

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void positionChanged(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int minimum_, maximum_, step_;
    int position_;
    QLineEdit *buddy_ = nullptr;
    QToolButton *up_;
    QToolButton *down_;
};

}  // namespace shell
