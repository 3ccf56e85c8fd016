#include "support/https_test_server.h"

#include "support/https_test_pki.h"

#include <QtCore/QTimer>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <iterator>

#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace quorvane::test {

struct HttpsTestServer::Connection
{
    QByteArray request;
    bool requested = false;
    bool complete = false;
    QByteArray rest;
};

namespace {

QByteArray statusLine(int code)
{
    switch (code) {
    case 200:
        return "HTTP/1.1 200 OK\r\n"_ba;
    case 302:
        return "HTTP/1.1 302 Found\r\n"_ba;
    case 404:
        return "HTTP/1.1 404 Not Found\r\n"_ba;
    default:
        return "HTTP/1.1 500 Internal Server Error\r\n"_ba;
    }
}

QByteArray headers(int code, const QByteArray &more, const QByteArray &type = "application/octet-stream"_ba)
{
    return statusLine(code) + "Connection: close\r\nContent-Type: "_ba + type + "\r\n"_ba + more + "\r\n"_ba;
}

// Headers that let the client expect to keep the connection.
QByteArray keepAliveHeaders(const QByteArray &more)
{
    return statusLine(200) + "Content-Type: application/octet-stream\r\n"_ba + more + "\r\n"_ba;
}

QByteArray lengthHeader(qsizetype length)
{
    return "Content-Length: "_ba + QByteArray::number(length) + "\r\n"_ba;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendLittleEndian(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// body in the chunked transfer coding, with its last chunk.
QByteArray chunked(const QByteArray &body)
{
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += 4000) {
        const QByteArray piece = body.mid(at, 4000);
        out += QByteArray::number(piece.size(), 16) + "\r\n"_ba + piece + "\r\n"_ba;
    }
    return out + "0\r\n\r\n"_ba;
}

// A TCP reset instead of an orderly close.
void resetConnection(QAbstractSocket *socket)
{
    const linger hard{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket->abort();
}

// A FIN without TLS close_notify, as a dropped proxy connection ends.
void closeWithoutNotify(QAbstractSocket *socket)
{
    ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    socket->abort();
}

} // namespace

HttpsTestServer::HttpsTestServer(Certificate certificate, QObject *parent)
    : QObject(parent)
    , m_certificate(certificate)
    , m_random(1)
{
}

HttpsTestServer::~HttpsTestServer()
{
    for (auto it = m_connections.keyBegin(); it != m_connections.keyEnd(); ++it)
        (*it)->disconnect(this);
}

QString HttpsTestServer::caFile()
{
    return HttpsTestPki::instance().caFile;
}

bool HttpsTestServer::listen()
{
    const HttpsTestPki &pki = HttpsTestPki::instance();
    if (!pki.isValid()) {
        m_error = pki.error;
        return false;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const bool trusted = m_certificate == Certificate::Trusted;
    tls.setLocalCertificate(trusted ? pki.serverCertificate : pki.untrustedCertificate);
    tls.setPrivateKey(trusted ? pki.serverKey : pki.untrustedKey);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server = std::make_unique<QSslServer>();
    m_server->setSslConfiguration(tls);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpsTestServer::onConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        m_error = m_server->errorString();
        return false;
    }
    m_plain = std::make_unique<QTcpServer>();
    connect(m_plain.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpsTestServer::onPlainConnection);
    if (!m_plain->listen(QHostAddress::LocalHost, 0)) {
        m_error = m_plain->errorString();
        return false;
    }
    return true;
}

QString HttpsTestServer::baseUrl() const
{
    return u"https://127.0.0.1:%1/"_s.arg(m_server->serverPort());
}

void HttpsTestServer::serve(const QString &path, const QByteArray &body, Fault fault, const QString &redirectTo)
{
    Resource &resource = m_resources[path];
    resource.body = body;
    resource.fault = fault;
    resource.redirectTo = redirectTo;
}

void HttpsTestServer::failFirst(const QString &path, int count)
{
    m_resources[path].failuresLeft = count;
}

void HttpsTestServer::setRandomFailures(double rate, quint32 seed)
{
    m_failureRate = rate;
    m_random.seed(seed);
}

QByteArray HttpsTestServer::gzip(const QByteArray &data, int level)
{
    // qCompress gives a 4-byte length and a zlib stream; gzip wants the raw
    // deflate data inside it.
    const QByteArray zlib = qCompress(data, level);
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    out += zlib.mid(6, zlib.size() - 10);
    appendLittleEndian(out, crc32(data));
    appendLittleEndian(out, quint32(data.size()));
    return out;
}

QByteArray HttpsTestServer::loginPage()
{
    return "<html><body><form action=\"/login\"><input name=\"pin\"><input type=\"submit\"></form></body></html>"_ba;
}

void HttpsTestServer::onConnection()
{
    while (m_server->hasPendingConnections()) {
        auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection());
        if (!socket)
            continue;
        m_connections.insert(socket, std::make_shared<Connection>());
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] { closed(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

// Later, so the client has taken what was sent as body before the close:
// with TLS close_notify (orderly) or with a bare FIN.
void HttpsTestServer::closeLater(QSslSocket *socket, bool orderly)
{
    QTimer::singleShot(30, socket, [this, socket, orderly] {
        if (orderly) {
            socket->disconnectFromHost();
            return;
        }
        closeWithoutNotify(socket);
        if (m_connections.contains(socket))
            closed(socket);
    });
}

void HttpsTestServer::closed(QSslSocket *socket)
{
    const auto connection = m_connections.take(socket);
    if (connection && connection->requested) {
        --m_inFlight;
        if (!connection->complete)
            ++m_abortedByClient;
    }
    socket->deleteLater();
}

void HttpsTestServer::onReadyRead(QSslSocket *socket)
{
    const auto connection = m_connections.value(socket);
    if (!connection || connection->requested) {
        socket->readAll();
        return;
    }
    connection->request += socket->readAll();
    if (!connection->request.contains("\r\n\r\n"))
        return;
    connection->requested = true;
    ++m_totalRequests;
    ++m_inFlight;
    m_maxInFlight = qMax(m_maxInFlight, m_inFlight);
    const QList<QByteArray> requestLine = connection->request.left(connection->request.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.value(1);
    m_rawTargets.append(target);
    m_lastRequest = connection->request.left(connection->request.indexOf("\r\n\r\n"));
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(target));
    ++m_requestCounts[path];
    respond(socket, path);
}

void HttpsTestServer::respond(QSslSocket *socket, const QString &path)
{
    const auto connection = m_connections.value(socket);
    auto finish = [this, socket, connection] {
        connection->complete = true;
        socket->disconnectFromHost();
    };
    auto it = m_resources.find(path);
    if (it == m_resources.end()) {
        socket->write(headers(404, lengthHeader(9)) + "not found"_ba);
        finish();
        return;
    }
    Resource &resource = *it;
    const QByteArray &body = resource.body;
    const QByteArray half = body.left(body.size() / 2);
    Fault fault = resource.fault;
    if (resource.failuresLeft > 0) {
        --resource.failuresLeft;
        fault = Fault::ServerError;
    } else if (m_failureRate > 0 && m_random.generateDouble() < m_failureRate) {
        static constexpr Fault failures[] = {Fault::ServerError,   Fault::NotFound,     Fault::ResetMidBody,
                                             Fault::Truncated,     Fault::OrderlyClose, Fault::AbruptClose,
                                             Fault::TruncatedGzip, Fault::LoginPage,    Fault::EmptyOk};
        fault = failures[m_random.bounded(int(std::size(failures)))];
    }

    switch (fault) {
    case Fault::None:
        socket->write(headers(200, lengthHeader(body.size())) + body);
        finish();
        return;
    case Fault::Chunked:
        socket->write(headers(200, "Transfer-Encoding: chunked\r\n"_ba) + chunked(body));
        finish();
        return;
    case Fault::TransferCoded:
        socket->write(headers(200, "Transfer-Encoding: gzip, chunked\r\n"_ba) + chunked(gzip(body, 0)));
        finish();
        return;
    case Fault::Gzip: {
        const QByteArray packed = gzip(body);
        socket->write(headers(200, "Content-Encoding: gzip\r\n"_ba + lengthHeader(packed.size())) + packed);
        finish();
        return;
    }
    case Fault::NoLength:
        socket->write(headers(200, {}) + body);
        finish();
        return;
    case Fault::NotFound:
    case Fault::ServerError: {
        const QByteArray page = "<html><body>error page, never a paper</body></html>"_ba;
        socket->write(headers(fault == Fault::NotFound ? 404 : 500, lengthHeader(page.size())) + page);
        finish();
        return;
    }
    case Fault::ResetMidBody:
        socket->write(headers(200, lengthHeader(body.size())) + half);
        connection->complete = true;
        QTimer::singleShot(30, socket, [this, socket] {
            resetConnection(socket);
            if (m_connections.contains(socket))
                closed(socket);
        });
        return;
    case Fault::Truncated:
        socket->write(headers(200, lengthHeader(body.size())) + half);
        finish();
        return;
    case Fault::OrderlyClose:
    case Fault::AbruptClose: {
        // A kept-alive response cut off, as a proxy or CDN that times out does.
        socket->write(keepAliveHeaders(lengthHeader(body.size())) + half);
        connection->complete = true;
        closeLater(socket, fault == Fault::OrderlyClose);
        return;
    }
    case Fault::TruncatedGzip: {
        const QByteArray packed = gzip(body);
        const QByteArray sent = packed.left(packed.size() / 2);
        socket->write(headers(200, "Content-Encoding: gzip\r\n"_ba + lengthHeader(sent.size())) + sent);
        finish();
        return;
    }
    case Fault::LoginPage:
        socket->write(headers(200, lengthHeader(loginPage().size()), "text/html"_ba) + loginPage());
        finish();
        return;
    case Fault::EmptyOk:
        socket->write(headers(200, lengthHeader(0)));
        finish();
        return;
    case Fault::Stall:
        socket->write(headers(200, lengthHeader(body.size())) + half);
        return;
    case Fault::Slow: {
        socket->write(headers(200, lengthHeader(body.size())));
        const qsizetype piece = qMax<qsizetype>(1, (body.size() + 9) / 10);
        for (int i = 0; i < 10; ++i) {
            QTimer::singleShot(m_slowPace * (i + 1), socket,
                               [socket, chunk = body.mid(i * piece, piece), last = i == 9, finish] {
                                   socket->write(chunk);
                                   if (last)
                                       finish();
                               });
        }
        return;
    }
    case Fault::Hold:
        socket->write(headers(200, lengthHeader(body.size())) + half);
        connection->rest = body.mid(half.size());
        m_held.append(socket);
        return;
    case Fault::NoLengthCut:
    case Fault::NoLengthCutHttp10:
    case Fault::NoLengthCutEarly: {
        const bool http10 = fault == Fault::NoLengthCutHttp10;
        QByteArray head = headers(200, {});
        if (http10)
            head.replace(0, 8, "HTTP/1.0");
        socket->write(head + body.left(fault == Fault::NoLengthCutEarly ? 1200 : body.size() / 3));
        connection->complete = true;
        closeLater(socket, !http10);
        return;
    }
    case Fault::LengthNotANumber:
        socket->write(headers(200, "Content-Length: abc\r\n"_ba) + body);
        finish();
        return;
    case Fault::EmptyLength:
    case Fault::BlankLength:
    case Fault::EmptyLengthCut:
        socket->write(
            headers(200, fault == Fault::BlankLength ? "Content-Length:   \t \r\n"_ba : "Content-Length:\r\n"_ba)
            + (fault == Fault::EmptyLengthCut ? body.left(body.size() / 3) : body));
        finish();
        return;
    case Fault::ConflictingLengths:
        // The rest of the body stays in the connection, as if it began the next response.
        socket->write(keepAliveHeaders(lengthHeader(body.size() / 3) + lengthHeader(body.size())) + body);
        connection->complete = true;
        return;
    case Fault::RepeatedLength:
        socket->write(headers(200, lengthHeader(body.size()) + lengthHeader(body.size())) + body);
        finish();
        return;
    case Fault::RedirectHttps:
    case Fault::RedirectHttp: {
        const QString base =
            fault == Fault::RedirectHttps ? baseUrl() : u"http://127.0.0.1:%1/"_s.arg(m_plain->serverPort());
        const QByteArray location = (base + resource.redirectTo.mid(1)).toUtf8();
        socket->write(headers(302, "Location: "_ba + location + "\r\n"_ba + lengthHeader(0)));
        finish();
        return;
    }
    }
}

void HttpsTestServer::releaseHeld()
{
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QSslSocket> &socket : held) {
        if (!socket)
            continue;
        const auto connection = m_connections.value(socket);
        if (!connection)
            continue;
        socket->write(connection->rest);
        connection->complete = true;
        socket->disconnectFromHost();
    }
}

void HttpsTestServer::onPlainConnection()
{
    while (m_plain->hasPendingConnections()) {
        QTcpSocket *socket = m_plain->nextPendingConnection();
        ++m_plainRequests;
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write(headers(200, lengthHeader(5)) + "plain"_ba);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace quorvane::test
