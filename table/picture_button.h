#pragma once
#include "resources/artwork.h"

#include <QAbstractButton>

class QPainter;

namespace table {

// A button drawn from the artwork, with its text as a fallback.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString &name, resources::Button which, const QString &text, QWidget *parent);
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kFocusInset = 3;
    void paintFocusMark(QPainter &painter) const;

    resources::Button which_;
};

}  // namespace table
