#pragma once
#include <QWidget>

class QLabel;

namespace shell {

class Link;

// The maker's web site, without a scheme; the link's kind adds "http://".
inline const QString kWebSite = QStringLiteral("www.vorlan.example");

// The about window; its version label is the version the game speaks.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
    QString versionText() const;

    // The link to the web site, also opened from the main window's logo.
    Link *webSite() const { return webSite_; }
    // A click on the address or the logo opens the web site.
    void openWebSite();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *version_;
    QLabel *url_;
    QWidget *logo_;
    Link *webSite_;
};

}  // namespace shell
