#pragma once
#include <QObject>
#include <QString>

#include <functional>

namespace shell {

// A link without a picture: an address and the kind of address it is. The
// kind supplies the scheme, so the address is kept as people write it.
class TURL : public QObject {
    Q_OBJECT
public:
    enum URLType { utFile, utFtp, utGopher, utHttp, utHttps, utMailto, utNews, utTelnet, utWais, utnone };
    Q_ENUM(URLType)
    // Hands a whole link to the desktop; true when the desktop took it.
    using Opener = std::function<bool(const QString &link)>;

    explicit TURL(QObject *parent = nullptr);

    QString URL() const { return url_; }
    void setURL(const QString &url) { url_ = url; }
    URLType urlType() const { return type_; }
    void setURLType(URLType type) { type_ = type; }

    // What goes in front of the address for a kind of link.
    static QString prefix(URLType type);
    // The address with its scheme, as the desktop is given it.
    QString link() const;
    // Asks the desktop to open the link; false for an empty address or a refusal.
    bool open() const;
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    QString url_;
    URLType type_ = utHttp;
    Opener opener_;
};

}  // namespace shell
