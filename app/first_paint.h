#pragma once
// Runs what the first screen does not need once the main window is on the
// screen and painted, so none of it delays the first picture.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

namespace app {

class AfterFirstPaint : public QObject {
    Q_OBJECT
public:
    // A window that is never exposed (started minimised, say) gets the work
    // done this long after it was shown all the same.
    static constexpr int kLongestWaitMs = 1000;

    // work runs once, from the event loop, after window's first paint.
    AfterFirstPaint(QWidget &window, std::function<void()> work, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSoon();

    QPointer<QWidget> window_;
    std::function<void()> work_;
    QTimer *fallback_;
    bool due_ = false;
};

}  // namespace app
