/*
 * Builds the fixed 304x174 about dialog by hand. It holds a backdrop, a logo and a web address
 * that both open the site through the Link, up to three credit lines, the version from
 * wire::kVersion followed by the build suffix, and a Done button that closes the window. Clicks on
 * the logo and the address reach eventFilter, which the constructor installs on both.
 */
#include "shell/about_window.h"

#include "resources/artwork.h"
#include "shell/backdrop.h"
#include "shell/credits.h"
#include "shell/link.h"
#include "wire/version.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace shell {

namespace {

// The build number shown after the protocol's version, which it is not part of.
const QString kBuild = QStringLiteral(".1");
// Done's rectangle; the credits' width is worked out from its left edge.
constexpr QRect kDone{202, 148, 95, 20};
constexpr int kLeft = 8;  // of the credits and the version
constexpr int kGap = 4;

QLabel *label(const QString &text, QWidget *parent, QPoint at)
{
    auto *l = new QLabel(text, parent);
    l->move(at);
    l->adjustSize();
    return l;
}

}  // namespace

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent, Qt::Dialog), webSite_(new Link(this))
{
    setObjectName("Tabout");
    setWindowTitle("Tesserin Dominoes - About");
    setFixedSize(304, 174);
    // Made first and then lowered, so it stays under every child added after it.
    new Backdrop(this);

    webSite_->setObjectName("URL1");
    webSite_->setAddress(kWebSite);
    webSite_->setKind(Link::Http);

    logo_ = new Painting(
        "image_aboutlogo", [](QSize s, qreal d) { return resources::logo(s, d); }, this);
    logo_->setGeometry(26, 5, 252, 75);
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);

    url_ = new QLabel(kWebSite, this);
    url_->setObjectName("label_url");
    url_->setGeometry(8, 84, 289, 20);
    url_->setAlignment(Qt::AlignCenter);
    url_->setCursor(Qt::PointingHandCursor);
    url_->setStyleSheet("color: rgb(0, 0, 160); text-decoration: underline;");
    url_->installEventFilter(this);

    // The credits stand over the version, left of Done, which the last
    // row reaches down to.
    const int creditTops[] = {106, 122, 138};
    const QStringList lines = credits::lines();
    // At most three credit lines are shown, one for each top; any further lines are dropped.
    for (int i = 0; i < lines.size() && i < int(std::size(creditTops)); ++i) {
        QLabel *credit = label(lines[i], this, {kLeft, creditTops[i]});
        credit->setObjectName(QString("label_credit%1").arg(i + 1));
        // The width 202 - 4 - 8 = 190 stops each credit kGap short of Done; this geometry replaces
        // the size that label() gave it.
        credit->setGeometry(kLeft, creditTops[i], kDone.left() - kGap - kLeft, 16);
        credit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    label("Version", this, {kLeft, 155});
    version_ = label(QString::fromLatin1(wire::kVersion.data(), int(wire::kVersion.size())), this, {56, 155});
    version_->setObjectName("version");
    // Right after the version, however wide the font draws it.
    label(kBuild, this, {std::max(83, version_->geometry().right() + 1), 155});

    auto *done = new QPushButton("Done", this);
    done->setObjectName("Button1");
    done->setGeometry(kDone);
    connect(done, &QPushButton::clicked, this, &QWidget::close);
}

QString AboutWindow::versionText() const { return version_->text(); }

void AboutWindow::openWebSite() { webSite_->open(); }

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the address or the logo opens the site, and that event is
    // consumed; every other event goes on as usual.
    if ((watched == url_ || watched == logo_) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openWebSite();
        return true;
    }
    return false;
}

}  // namespace shell
