/*
 * Runs one HTTP GET at a time through libcurl functions looked up at run time, on a worker thread
 * owned by a Transfer. get() creates the Transfer, whose constructor configures the handles and
 * starts the worker. libcurl's callbacks on that thread write body bytes straight into the
 * caller's stream and queue each event to the client's thread. When the loop ends, the worker
 * queues onFinished(), which destroys the Transfer (joining the thread) and emits finished().
 * abort() only sets a flag and wakes the worker's wait, so a stop is reported through that same
 * finished() path.
 */
#include "download/http_client.h"

#include "download/c_library.h"

#include <QFileDevice>
#include <QIODevice>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <optional>
#include <thread>

#include <curl/curl.h>

namespace download {

namespace {

// How long the worker sleeps in one wait for the socket; abort() wakes it early.
constexpr int kPollMilliseconds = 1000;
// Limits only the connection phase; no overall timeout is set, so once connected a slow body can
// take as long as it needs.
constexpr long kConnectTimeoutSeconds = 30;
// Bounds of the HTTP status classes: 100–199 are interim, 200–299 are success, and any other final
// status ends the transfer in onHeader.
constexpr long kFirstInterimStatus = 100;
constexpr long kFirstSuccessStatus = 200;
constexpr long kFirstNonSuccessStatus = 300;

// libcurl's functions, looked up when the first transfer starts.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Opened and initialised once; null when libcurl cannot be used, and then
// error says why.
const Curl *curl(QString &error)
{
    // Kept outside the lambda so that every later call can still report why loading failed the
    // first time.
    static QString failure;
    // A function-local static is initialised once even when several threads call this; a failure
    // is remembered as well, so loading is never retried.
    static const std::optional<Curl> api = []() -> std::optional<Curl> {
        void *library = clibrary::open(TD_CURL_SONAME, failure);
        if (!library)
            return std::nullopt;
        Curl c{};
        bool ok = true;
// Looks up curl_ plus the field name, e.g. TD_FIND(multi_poll) fills c.multi_poll from
// curl_multi_poll; ok and failure are shared by every lookup.
#define TD_FIND(name) clibrary::find(library, "curl_" #name, c.name, ok, failure)
        TD_FIND(global_init);
        TD_FIND(easy_init);
        TD_FIND(easy_setopt);
        TD_FIND(easy_getinfo);
        TD_FIND(easy_strerror);
        TD_FIND(easy_cleanup);
        TD_FIND(multi_init);
        TD_FIND(multi_add_handle);
        TD_FIND(multi_remove_handle);
        TD_FIND(multi_perform);
        TD_FIND(multi_poll);
        TD_FIND(multi_wakeup);
        TD_FIND(multi_info_read);
        TD_FIND(multi_cleanup);
        TD_FIND(slist_append);
        TD_FIND(slist_free_all);
#undef TD_FIND
        // global_init runs only when every lookup succeeded; after a failed lookup, failure keeps
        // whatever the lookups left in it instead of the generic text.
        if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            if (ok)
                failure = QStringLiteral("libcurl could not be initialised");
            return std::nullopt;
        }
        return c;
    }();
    error = failure;
    return api ? &*api : nullptr;
}

// Why a transfer failed, in the few words a status line has room for.
QString reasonFor(CURLcode result, long osErrno)
{
    switch (result) {
    // The OS error separates causes that libcurl reports under this one code, e.g. ETIMEDOUT gives
    // no answer.
    case CURLE_COULDNT_CONNECT:
        if (osErrno == ECONNREFUSED)
            return "connection refused";
        if (osErrno == ENETUNREACH || osErrno == EHOSTUNREACH)
            return "network unreachable";
        if (osErrno == ETIMEDOUT)
            return "no answer";
        return "cannot connect";
    case CURLE_COULDNT_RESOLVE_HOST: return "server not found";
    case CURLE_OPERATION_TIMEDOUT: return "no answer";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "certificate not trusted";
    case CURLE_SSL_CONNECT_ERROR: return "no secure connection";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return "connection lost";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return "bad address";
    default: return "transfer failed";
    }
}

// Strips every trailing CR and LF, e.g. "HTTP/1.0 200 OK\r\n" becomes "HTTP/1.0 200 OK", and the
// bare "\r\n" that ends a header block becomes empty, which onHeader uses as its cue.
QByteArray withoutLineEnd(const char *data, size_t size)
{
    QByteArray line(data, static_cast<qsizetype>(size));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

}  // namespace

// The worker's side of one GET: the libcurl handles and what the callbacks
// learn, touched by the worker thread only until it has ended.
class HttpClient::Transfer {
public:
    // Runs on the client's thread; every option is set and the handle added before the worker
    // starts, so the worker never sees a half-built transfer.
    Transfer(const Curl &curl, HttpClient &client, const QUrl &url, QIODevice *stream)
        : curl_(curl), client_(client), stream_(stream), url_(url.toEncoded())
    {
        easy_ = curl_.easy_init();
        multi_ = curl_.multi_init();
        headers_ = curl_.slist_append(nullptr, QByteArray("Accept: ").append(kAccept).constData());
        curl_.easy_setopt(easy_, CURLOPT_URL, url_.constData());
        // Any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL, which reasonFor() reports as bad
        // address.
        curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_.easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        curl_.easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);
        curl_.easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_.easy_setopt(easy_, CURLOPT_PROXY, "");  // an empty proxy also overrides the environment
        // Keeps libcurl from using signals for its timeouts, since it runs off the main thread.
        curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_.easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_.easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_.multi_add_handle(multi_, easy_);
        worker_ = std::thread([this] { run(); });
    }

    // abort() first, so a worker waiting in multi_poll wakes early; join() comes before any
    // cleanup, because the worker uses every handle freed below.
    ~Transfer()
    {
        abort();
        worker_.join();
        curl_.multi_remove_handle(multi_, easy_);
        curl_.easy_cleanup(easy_);
        curl_.multi_cleanup(multi_);
        curl_.slist_free_all(headers_);
    }

    // Called from the client's thread while the worker runs: aborted_ is atomic, and multi_wakeup
    // interrupts a multi_poll in progress.
    void abort()
    {
        aborted_ = true;
        curl_.multi_wakeup(multi_);
    }

private:
    void run()
    {
        // Starts at 1 so the loop runs at least once; multi_perform then sets it to the number of
        // transfers still running, which is 0 once this one ends.
        int active = 1;
        while (active && !aborted_) {
            // On a multi-level error the loop is left with no finished message, so outcome()
            // reports transfer unfinished.
            if (curl_.multi_perform(multi_, &active) != CURLM_OK)
                break;
            if (active)
                curl_.multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
        }
        // outcome() runs on the worker, which is the thread that wrote the callback flags. The
        // queued call is posted after every post() the callbacks made, so finished comes last.
        const QString error = outcome();
        QMetaObject::invokeMethod(
            &client_, [client = &client_, error] { client->onFinished(error); }, Qt::QueuedConnection);
    }

    // Empty when the whole body arrived; otherwise the reason it did not.
    QString outcome() const
    {
        // Checked in this order so that a requested stop wins over the write error it causes, e.g.
        // onBody returning 0 after abort() still reads as kAbortedText.
        if (aborted_)
            return kAbortedText;
        if (failedStatus_ != 0)
            return QString("HTTP status %1").arg(failedStatus_);
        if (streamFailed_)
            return diskFull_ ? "disk full" : "cannot write the file";
        int pending = 0;
        while (CURLMsg *message = curl_.multi_info_read(multi_, &pending)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            if (message->data.result == CURLE_OK)
                return {};
            long osErrno = 0;
            curl_.easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
            return reasonFor(message->data.result, osErrno);
        }
        return "transfer unfinished";
    }

    // Queues emitter to run on the client's thread, where the signals are emitted in the order
    // they were posted.
    template <typename Emit>
    void post(Emit emitter)
    {
        QMetaObject::invokeMethod(
            &client_, [client = &client_, emitter] { emitter(*client); }, Qt::QueuedConnection);
    }

    // A size other than the one given stops the transfer.
    static size_t onHeader(char *data, size_t, size_t size, void *self)
    {
        auto &t = *static_cast<Transfer *>(self);
        const QByteArray line = withoutLineEnd(data, size);
        // A non-empty line is a header; the empty line ends a header block, and only then is the
        // response code checked.
        if (!line.isEmpty()) {
            t.post([line](HttpClient &c) { emit c.headerData(line); });
            return size;
        }
        long status = 0;
        t.curl_.easy_getinfo(t.easy_, CURLINFO_RESPONSE_CODE, &status);
        if (status >= kFirstInterimStatus && status < kFirstSuccessStatus)
            return size;  // an interim answer; the final one follows
        // Any other final status, e.g. 404 or an unfollowed 301, is recorded, and returning 0
        // stops libcurl before any body is written.
        if (status < kFirstSuccessStatus || status >= kFirstNonSuccessStatus) {
            t.failedStatus_ = status;
            return 0;
        }
        t.post([](HttpClient &c) { emit c.docBegin(); });
        return size;
    }

    static size_t onBody(char *data, size_t, size_t size, void *self)
    {
        auto &t = *static_cast<Transfer *>(self);
        // Returning 0 makes libcurl end the transfer with a write error; outcome() still reports
        // the stop, because it checks aborted_ first.
        if (t.aborted_)
            return 0;
        // Writes on the worker thread into the caller's stream; a short write of any size counts
        // as a failure.
        if (t.stream_->write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            t.streamFailed_ = true;
            const auto *file = qobject_cast<const QFileDevice *>(t.stream_);
            t.diskFull_ = file && file->error() == QFileDevice::ResourceError;  // what a full disk gives
            return 0;
        }
        // Each post captures the running total by value, so the client's received_ changes only on
        // its own thread, e.g. pieces of 1000 and 500 bytes post 1000 and then 1500.
        t.received_ += static_cast<qint64>(size);
        t.post([received = t.received_](HttpClient &c) {
            c.received_ = received;
            emit c.docData(received);
        });
        return size;
    }

    const Curl &curl_;
    HttpClient &client_;
    QIODevice *stream_;
    const QByteArray url_;
    CURL *easy_ = nullptr;
    CURLM *multi_ = nullptr;
    curl_slist *headers_ = nullptr;
    // Atomic because abort() writes it from the client's thread while the worker reads it; the
    // fields below are written and read only on the worker.
    std::atomic<bool> aborted_ = false;
    long failedStatus_ = 0;
    bool streamFailed_ = false;
    bool diskFull_ = false;
    qint64 received_ = 0;
    std::thread worker_;  // last, so it starts after everything it uses
};

HttpClient::HttpClient(QObject *parent) : QObject(parent) {}

HttpClient::~HttpClient() = default;

bool HttpClient::get(const QUrl &url, QIODevice *stream)
{
    // There is one Transfer and one stream, so a second GET is refused while one runs.
    if (transfer_)
        return false;
    received_ = 0;
    QString error;
    const Curl *api = curl(error);
    if (!api) {
        // Ends like any failed transfer, after the caller has seen it start.
        QMetaObject::invokeMethod(
            this, [this, error] { emit finished(false, error); }, Qt::QueuedConnection);
        return true;
    }
    transfer_ = std::make_unique<Transfer>(*api, *this, url, stream);
    return true;
}

void HttpClient::abort()
{
    // With nothing running there is nothing to stop, and no finished() follows.
    if (transfer_)
        transfer_->abort();
}

// Reached through the worker's queued call, so it runs on the client's thread. finished() is
// emitted after the Transfer is gone, so a slot may call get() again at once.
void HttpClient::onFinished(const QString &error)
{
    transfer_.reset();  // the worker has posted its last event and is ending
    emit finished(error.isEmpty(), error);
}

}  // namespace download
