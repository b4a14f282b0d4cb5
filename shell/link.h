#pragma once
#include <QObject>
#include <QString>

#include <functional>

namespace shell {

// A link without a picture: an address and the kind of address it is. The
// kind supplies the scheme, so the address is kept as people write it.
class Link : public QObject {
    Q_OBJECT
public:
    enum Kind { File, Ftp, Gopher, Http, Https, Mailto, News, Telnet, Wais, None };
    Q_ENUM(Kind)
    // Hands a whole link to the desktop; true when the desktop took it.
    using Opener = std::function<bool(const QString &link)>;

    explicit Link(QObject *parent = nullptr);

    QString address() const { return address_; }
    void setAddress(const QString &address) { address_ = address; }
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    // What goes in front of the address for a kind of link.
    static QString prefix(Kind kind);
    // The address with its scheme, as the desktop is given it.
    QString link() const;
    // Asks the desktop to open the link; false for an empty address or a refusal.
    bool open() const;
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    QString address_;
    Kind kind_ = Http;
    Opener opener_;
};

}  // namespace shell
