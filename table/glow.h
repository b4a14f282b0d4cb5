#pragma once
#include <QColor>
#include <QWidget>

namespace table {

// A soft halo that lies beneath what it marks: a move the table accepts,
// the seat on turn. It never takes a click.
class Glow : public QWidget {
    Q_OBJECT
public:
    // The halo's width round the marked rectangle.
    static constexpr int kSpread = 5;

    Glow(const QString &name, QColor colour, QWidget *parent);
    // Surrounds r (parent coordinates) and shows.
    void surround(const QRect &r);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
};

}  // namespace table
