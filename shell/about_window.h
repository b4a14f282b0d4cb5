#pragma once
#include <QWidget>

class QLabel;

namespace shell {

class TURL;

// The maker's web site, without a scheme; the link's kind adds "http://".
inline const QString kWebSite = QStringLiteral("www.vorlan.example");

// The about window; its version label is the version the game speaks.
class Tabout : public QWidget {
    Q_OBJECT
public:
    explicit Tabout(QWidget *parent = nullptr);
    QString versionText() const;

    // The link to the web site, also opened from the main window's logo.
    TURL *URL1() const { return url1_; }
    // A click on the address or the logo opens the web site.
    void label_urlClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *version_;
    QLabel *url_;
    QWidget *logo_;
    TURL *url1_;
};

}  // namespace shell
