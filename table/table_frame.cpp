/*
 * Keeps the board at its design size inside a resizable frame, scaling it up evenly and centring
 * it in whatever space the frame has.
 */
#include "table/table_frame.h"

#include "shell/backdrop.h"
#include "shell/zoom.h"

#include <algorithm>

namespace table {

TableFrame::TableFrame(QSize tableSize, QWidget *parent)
    : QWidget(parent), tableSize_(tableSize), table_(new QWidget(this))
{
    setObjectName("panel_frame");
    setMinimumSize(tableSize_);  // the client area never gets smaller than the table
    new shell::Backdrop(this);
    table_->setObjectName("panel_board");
    table_->setGeometry(QRect(QPoint(), tableSize_));
    shell::zoom::makeRoot(table_);
}

void TableFrame::resizeEvent(QResizeEvent *)
{
    // The tighter ratio wins and never drops below 1: an 800×600 table in a 1200×1200 frame gets
    // 1.5, shows at 1200×900 and sits 150 down.
    const qreal factor = std::max(1.0,
                                  std::min(qreal(width()) / tableSize_.width(), qreal(height()) / tableSize_.height()));
    const QSize shown = (QSizeF(tableSize_) * factor).toSize().boundedTo(size());
    shell::zoom::setFactor(table_, factor);
    table_->setGeometry(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
}

}  // namespace table
