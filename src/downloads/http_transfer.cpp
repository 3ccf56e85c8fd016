#include "downloads/http_transfer.h"

#include "downloads/address_encoding.h"
#include "downloads/paper_shape.h"
#include "downloads/part_file.h"
#include "downloads/qt_private.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

// Keeps what the network thread hands over small while the file is written.
constexpr qint64 readBufferSize = 512 * 1024;
// A manager's connections keep every TLS session ticket they are given (Qt
// turns on OpenSSL's client session cache, about 8 KB a connection and up to
// 20,480 sessions): against a server that closes after each paper a manager
// kept for good grows by megabytes. A fresh one after this many new
// connections bounds that, at the price of one handshake; kept-alive
// connections add no session and keep their manager.
constexpr int connectionsPerManager = 32;

// The managers of one thread. Transfers share the current one, so
// connections are reused; a transfer that ends any other way than whole
// retires it, as Qt 6.4's per-host pool can lose a connection slot when a
// connection ends mid-body (after six such ends, requests wait for a slot
// that never comes). A retired manager goes once its last transfer has.
class ThreadManagers
{
public:
    QNetworkAccessManager *acquire()
    {
        if (!m_current || m_connections >= connectionsPerManager)
            retire(m_current);
        if (!m_current) {
            m_current = create();
            m_connections = 0;
        }
        ++m_users[m_current.data()];
        return m_current;
    }

    void connectionStarted(QNetworkAccessManager *manager)
    {
        if (manager == m_current)
            ++m_connections;
    }

    void release(QNetworkAccessManager *manager, bool reusable)
    {
        const auto found = m_users.find(manager);
        if (found == m_users.end())
            return;
        --*found;
        if (!reusable && manager == m_current)
            retire(manager);
        else if (*found == 0 && manager != m_current)
            dispose(manager);
    }

private:
    static QNetworkAccessManager *create()
    {
        auto *manager = new QNetworkAccessManager;
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        // Its HTTP runs on a thread of its own, made at the first request.
        useQtLoopForNetworkThread(manager);
        QThread *thread = QThread::currentThread();
        QCoreApplication *app = QCoreApplication::instance();
        if (app && app->thread() == thread) {
            // Gone while the application still exists: its network thread
            // closes TLS connections on the way out and needs the instance.
            static QList<QPointer<QNetworkAccessManager>> mainManagers;
            static const bool registered = [] {
                qAddPostRoutine([] {
                    for (const auto &manager : std::exchange(mainManagers, {}))
                        delete manager.data();
                });
                return true;
            }();
            Q_UNUSED(registered);
            mainManagers.removeAll(nullptr);
            mainManagers.append(manager);
        } else {
            QObject::connect(thread, &QThread::finished, manager, &QObject::deleteLater);
        }
        return manager;
    }

    void retire(QNetworkAccessManager *manager)
    {
        if (!manager)
            return;
        if (manager == m_current)
            m_current = nullptr;
        if (m_users.value(manager) == 0)
            dispose(manager);
    }

    void dispose(QNetworkAccessManager *manager)
    {
        m_users.remove(manager);
        manager->deleteLater();
    }

    QPointer<QNetworkAccessManager> m_current;
    int m_connections = 0;
    QHash<QNetworkAccessManager *, int> m_users;
};

ThreadManagers &threadManagers()
{
    static thread_local ThreadManagers managers;
    return managers;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Qt drops a header field that has no value, and joins a field that comes
// again onto what the reply holds already, after ", ". A marker put in the
// reply before its headers arrive stays in front of what they join to it, so
// an empty field shows as an empty value. Only the framing fields are marked.
constexpr QByteArrayView fieldMarker("quorvane-before-headers");
constexpr QByteArrayView markerThenFields("quorvane-before-headers, ");

// Reaches QNetworkReply's protected setter, nothing more.
struct ReplyHeaders : QNetworkReply
{
    static void mark(QNetworkReply *reply, const QByteArray &name)
    {
        (reply->*&ReplyHeaders::setRawHeader)(name, fieldMarker.toByteArray());
    }
};

// The values of every field of that name as they came, each trimmed; none
// when no such field came.
std::optional<QList<QByteArray>> receivedValues(const QNetworkReply *reply, const QByteArray &name)
{
    QByteArray field = reply->rawHeader(name);
    if (field == fieldMarker || !reply->hasRawHeader(name))
        return std::nullopt;
    if (field.startsWith(markerThenFields))
        field = field.sliced(markerThenFields.size());
    QList<QByteArray> values = field.split(',');
    for (QByteArray &value : values)
        value = value.trimmed();
    return values;
}

} // namespace

HttpTransfer::HttpTransfer(const QString &address, const QString &folder, const QString &fileName,
                           const TransferOptions &options, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_folder(folder)
    , m_fileName(fileName)
    , m_options(options)
    , m_watchdog(this)
{
    connect(&m_watchdog, &QTimer::timeout, this, &HttpTransfer::checkActivity);
}

HttpTransfer::~HttpTransfer()
{
    dropReply();
    releaseManager(false);
}

bool HttpTransfer::isSafeFileName(const QString &fileName)
{
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." && !fileName.contains(u'/')
        && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

void HttpTransfer::start()
{
    const QUrl url = encodedAddress(m_address);
    const bool addressValid = url.isValid();
    if (!isSafeFileName(m_fileName) || m_folder.isEmpty() || !addressValid) {
        // Reported from the event loop like any other failure, so a chain of
        // failures never recurses.
        QTimer::singleShot(0, this, [this, addressValid] {
            if (addressValid)
                fail(TransferResult::Kind::WriteError, u"a file name that would leave its folder"_s);
            else
                fail(TransferResult::Kind::Network, u"not an address"_s);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_options.tls);
    // HTTP/2 in Qt 6.4 ignores the read buffer limit, so a fast server could
    // fill memory with a large paper while the disk lags behind.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Papers are compressed already; and Qt's decoder does not notice a
    // compressed stream that stops early, while the length check below
    // catches any short identity body.
    request.setRawHeader("Accept-Encoding", "identity");
    m_manager = threadManagers().acquire();
    m_reply = m_manager->get(request);
    m_reply->setReadBufferSize(readBufferSize);
    // Before the headers, which arrive through this thread's event loop; and
    // again after each redirect Qt follows, which clears what the reply held
    // before it requests the new address.
    markFraming();
    connect(m_reply, &QNetworkReply::redirected, this, &HttpTransfer::markFraming);
    // From here on every phase counts: waiting for a connection, lookup,
    // connect, handshake, headers, body. Not setTransferTimeout: it aborts
    // with the very error a cancel gives.
    noteActivity();
    m_watchdog.start(int(std::clamp<qint64>(m_options.stallTimeout.count() / 4, 10, 1000)));
    connect(m_reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        noteActivity();
        threadManagers().connectionStarted(m_manager);
    });
    connect(m_reply, &QNetworkReply::encrypted, this, &HttpTransfer::noteActivity);
    connect(m_reply, &QNetworkReply::requestSent, this, &HttpTransfer::noteActivity);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
}

void HttpTransfer::markFraming()
{
    ReplyHeaders::mark(m_reply, "Content-Length");
    ReplyHeaders::mark(m_reply, "Transfer-Encoding");
}

void HttpTransfer::noteActivity()
{
    m_lastActivity.start();
}

void HttpTransfer::checkActivity()
{
    if (!m_done && m_lastActivity.isValid() && m_lastActivity.hasExpired(m_options.stallTimeout.count()))
        fail(TransferResult::Kind::Stall, u"nothing happened for %1 ms"_s.arg(m_options.stallTimeout.count()));
}

void HttpTransfer::cancel()
{
    m_done = true;
    m_watchdog.stop();
    dropReply();
    m_file.reset();
    releaseManager(false);
}

void HttpTransfer::dropReply()
{
    if (!m_reply)
        return;
    // Disconnect first: abort() reports finished() at once, and a cancel must
    // not look like a failure.
    m_reply->disconnect(this);
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void HttpTransfer::releaseManager(bool reusable)
{
    if (!m_manager)
        return;
    threadManagers().release(m_manager, reusable);
    m_manager = nullptr;
}

bool HttpTransfer::statusAccepted() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    // 206 would be part of a body we never asked a range of.
    return code >= 200 && code < 300 && code != 206;
}

TransferResult HttpTransfer::replyFailure() const
{
    using Kind = TransferResult::Kind;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (m_reply->error()) {
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return TransferResult::failed(Kind::RefusedRedirect, m_reply->errorString(), status);
    case QNetworkReply::SslHandshakeFailedError:
        return TransferResult::failed(Kind::Tls, m_reply->errorString(), status);
    case QNetworkReply::OperationCanceledError:
        return TransferResult::failed(Kind::Cancelled, m_reply->errorString(), status);
    case QNetworkReply::TimeoutError:
        return TransferResult::failed(Kind::Stall, m_reply->errorString(), status);
    default:
        break;
    }
    if (status != 0 && !statusAccepted()) {
        const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return TransferResult::failed(Kind::HttpStatus, QString(QString::number(status) + u' ' + reason).trimmed(),
                                      status);
    }
    return TransferResult::failed(Kind::Network, m_reply->errorString(), status);
}

void HttpTransfer::onMetaDataChanged()
{
    if (m_done)
        return;
    noteActivity();
    // A refused status fails as such when the reply finishes.
    if (!statusAccepted())
        return;
    // Identity was asked for: a compressed body is not the file's bytes, and
    // its length says nothing about whether all of it came.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
    if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) {
        fail(TransferResult::Kind::NotTheFileAsked,
             u"a body with Content-Encoding %1 after asking for identity"_s.arg(QString::fromLatin1(encoding)));
        return;
    }
    readFraming();
}

// How the body ends: false when the transfer failed for framing that cannot
// be trusted (RFC 9112, 6.1 and 6.3), before a byte is written. Failing
// retires the connection, where the rest of such a body could be read as
// the next reply.
bool HttpTransfer::readFraming()
{
    m_lengthAnnounced = false;
    m_total = -1;
    // Qt takes off chunked and hands over whatever other coding is left, such
    // as gzip, whose stream can start with the file's own first bytes.
    const auto codings = receivedValues(m_reply, "Transfer-Encoding");
    if (codings && (codings->size() != 1 || codings->constFirst().compare("chunked", Qt::CaseInsensitive) != 0)) {
        fail(
            TransferResult::Kind::Network,
            u"a body in the transfer coding \"%1\", not chunked alone"_s.arg(QString::fromLatin1(codings->join(", "))));
        return false;
    }
    // Qt frames the body by the first of repeated lengths, and by the close
    // where it cannot read one, empty included.
    if (const auto lengths = receivedValues(m_reply, "Content-Length")) {
        qint64 length = -1;
        for (const QByteArray &digits : *lengths) {
            bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
            const qint64 number = ok ? digits.toLongLong(&ok) : -1;
            if (!ok || (length >= 0 && number != length)) {
                fail(TransferResult::Kind::Network,
                     u"a Content-Length that is not one decimal number: \"%1\""_s.arg(
                         QString::fromLatin1(lengths->join(", "))));
                return false;
            }
            length = number;
        }
        m_lengthAnnounced = true;
        m_total = length;
    }
    m_closeDelimited = !m_lengthAnnounced && !codings;
    return true;
}

bool HttpTransfer::openFile()
{
    m_file = std::make_unique<PartFile>();
    return m_file->open(m_folder, m_fileName);
}

// Opens the part file once the held head shows the body can be the file;
// false when the transfer has failed.
bool HttpTransfer::judgeHead(QByteArrayView head, bool whole)
{
    using PaperShape::Start;
    switch (PaperShape::start(m_fileName, head, whole)) {
    case Start::Undecided:
        // Held until it can be judged; a paper's first block usually decides.
        if (m_head.isEmpty())
            m_head = head.toByteArray();
        return true;
    case Start::Implausible:
        fail(TransferResult::Kind::NotTheFileAsked,
             head.isEmpty() ? u"an empty body"_s
                            : u"a body that does not start as %1 does"_s.arg(m_fileName.section(u'.', -1)));
        return false;
    case Start::Plausible:
        break;
    }
    if (!openFile() || !m_file->write(head.data(), head.size())) {
        fail(TransferResult::Kind::WriteError, m_file->errorString());
        return false;
    }
    m_head = QByteArray();
    return true;
}

void HttpTransfer::onReadyRead()
{
    if (m_done)
        return;
    noteActivity();
    // An error response's body arrives here before the error does: look at
    // the status before anything is written. A refused body is read and
    // dropped until the reply finishes, which then reports the failure;
    // aborting here would race the error Qt is about to report.
    if (m_refused || (!m_file && !statusAccepted())) {
        m_refused = true;
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    char buffer[64 * 1024];
    qint64 got = 0;
    while ((got = m_reply->read(buffer, sizeof buffer)) > 0) {
        m_received += got;
        if (!m_file) {
            // Judged where it lies: copying every paper's first block cost a
            // fresh allocation, and its page faults, per paper.
            QByteArrayView head(buffer, got);
            if (!m_head.isEmpty())
                head = m_head.append(buffer, got);
            if (!judgeHead(head, false))
                return;
            continue;
        }
        if (!m_file->write(buffer, got)) {
            fail(TransferResult::Kind::WriteError, m_file->errorString());
            return;
        }
    }
    if (m_file)
        Q_EMIT progress(m_received, m_total);
}

void HttpTransfer::onFinished()
{
    if (m_done)
        return;
    if (m_refused || m_reply->error() != QNetworkReply::NoError || !statusAccepted()) {
        finish(replyFailure());
        return;
    }
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    if (m_done)
        return;
    if (m_lengthAnnounced && m_received != m_total) {
        fail(TransferResult::Kind::Network, u"the body ended after %1 of %2 bytes"_s.arg(m_received).arg(m_total));
        return;
    }
    // Checked before the part file replaces anything: a short or empty body
    // is still held.
    if (!m_file) {
        if (!judgeHead(m_head, true))
            return;
        Q_EMIT progress(m_received, m_total);
    }
    if (m_closeDelimited && !showsItsEnd())
        return;
    if (!m_file->commit()) {
        fail(TransferResult::Kind::WriteError, m_file->errorString());
        return;
    }
    finish({});
}

// A close ends a body cut short as it ends a whole one. What shows the end is
// read back from the file once rather than kept on the way, which would copy
// every byte. False when the transfer failed.
bool HttpTransfer::showsItsEnd()
{
    const qsizetype window = PaperShape::endWindow(m_fileName);
    if (window == 0)
        return true;
    const QString missing = PaperShape::missingEnd(m_fileName, m_received, m_file->head(PaperShape::linearizedWindow),
                                                   m_file->tail(window));
    if (missing.isEmpty())
        return true;
    fail(TransferResult::Kind::Network,
         u"a body without a length ended after %1 bytes, %2"_s.arg(m_received).arg(missing));
    return false;
}

void HttpTransfer::fail(TransferResult::Kind kind, const QString &message)
{
    const QVariant status = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    finish(TransferResult::failed(kind, message, status.toInt()));
}

void HttpTransfer::finish(const TransferResult &result)
{
    if (m_done)
        return;
    m_done = true;
    m_watchdog.stop();
    dropReply();
    m_file.reset();
    m_head = QByteArray();
    // Only a transfer that ended whole leaves its connection fit for reuse.
    releaseManager(result.succeeded());
    Q_EMIT finished(result);
}

} // namespace quorvane
