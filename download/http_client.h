#pragma once
// One HTTP/1.0 GET at a time. The transfer runs on a worker thread so the
// window stays responsive; its events arrive on the thread that owns the
// client, in the order they happened, and finished() is always the last.
#include <QObject>

#include <memory>

class QIODevice;
class QUrl;

namespace download {

class HttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kUserAgent = "Mozilla/3.0 (compatible)";
    static constexpr const char *kAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    static constexpr const char *kAbortedText = "Connection aborted on request";

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;  // aborts a running transfer and waits for its thread

    // Starts the GET of url with the body written into stream, which must stay
    // open and untouched until finished(). False while a transfer runs.
    bool get(const QUrl &url, QIODevice *stream);
    // Stops a running transfer, which then finishes with kAbortedText.
    void abort();
    bool running() const { return transfer_ != nullptr; }
    // Body bytes received so far by the current or the last transfer.
    qint64 receivedCount() const { return received_; }

signals:
    void headerData(const QByteArray &line);  // one header line, without its line end
    void docBegin();                          // a success status came and the body follows
    void docData(qint64 received);            // one more piece of the body is in the stream
    // complete: the whole body is in the stream; otherwise error says why not
    // in a few words ("HTTP status 404", "connection refused", "disk full").
    void finished(bool complete, const QString &error);

private:
    class Transfer;
    void onFinished(const QString &error);

    std::unique_ptr<Transfer> transfer_;
    qint64 received_ = 0;
};

}  // namespace download
