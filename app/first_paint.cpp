#include "app/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace app {

AfterFirstPaint::AfterFirstPaint(QWidget &window, std::function<void()> work, QObject *parent)
    : QObject(parent), window_(&window), work_(std::move(work)), fallback_(new QTimer(this))
{
    fallback_->setSingleShot(true);
    connect(fallback_, &QTimer::timeout, this, &AfterFirstPaint::runSoon);
    // The window's native window does not exist yet: watch every object
    // until its first exposure, which is painted at once.
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == window_ && !fallback_->isActive() && !due_)
        fallback_->start(kLongestWaitMs);
    else if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle()
             && window_->windowHandle()->isExposed())
        runSoon();  // posted behind the exposure, so after the paint it brings
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::runSoon()
{
    if (due_)
        return;
    due_ = true;
    fallback_->stop();
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] { work_(); });
}

}  // namespace app
