#pragma once
#include "artwork.h"

#include <QAbstractButton>

// A button drawn from the artwork, with its text as a fallback.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString &name, artwork::Button which, const QString &text, QWidget *parent);
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    artwork::Button which_;
};
