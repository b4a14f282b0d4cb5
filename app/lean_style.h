#pragma once
// The desktop's own style, but for the icon of the menu bar's button for
// items that do not fit. The style would read that icon from an image file,
// and reading the first image file makes Qt load every image format plugin
// it has, which the game, painting its own pictures, never needs.
#include <QProxyStyle>

namespace app {

class LeanStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes over base, the style the application would otherwise use (the
    // desktop's, or the one asked for with -style).
    explicit LeanStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

}  // namespace app
