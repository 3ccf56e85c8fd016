#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <memory>

class QSslServer;
class QSslSocket;
class QTcpServer;

namespace quorvane::test {

// An HTTPS/1.1 server on 127.0.0.1 for download tests. It answers one
// request per connection, which the response closes unless its fault says
// otherwise. Paths are matched after percent-decoding; the raw request
// targets are kept for checking the client's encoding.
class HttpsTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Fault {
        None,          // Content-Length and the whole body
        Chunked,       // chunked transfer coding
        Gzip,          // Content-Encoding: gzip with the compressed length
        NoLength,      // no length, no chunking: the close ends the body
        NotFound,      // 404 with an HTML body
        ServerError,   // 500 with an HTML body
        ResetMidBody,  // half the announced body, then a TCP reset
        Truncated,     // half the announced body, then an orderly close at once
        OrderlyClose,  // kept-alive headers, half the body; a moment later close_notify and a close
        AbruptClose,   // kept-alive headers, half the body; a moment later a close without close_notify
        TruncatedGzip, // Content-Encoding: gzip, the first half of gzip(body) with its own length
        LoginPage,     // 200 text/html: a 94-byte login page, as a captive portal answers
        EmptyOk,       // 200 with an empty body
        Stall,         // half the announced body, then silence
        Slow,          // the body in ten pieces 40 ms apart
        Hold,          // half the body, the rest on releaseHeld()
        RedirectHttps, // 302 to the resource's target on this server
        RedirectHttp,  // 302 to the resource's target on a plain-HTTP listener
        // Bodies without an announced length, which a close ends:
        NoLengthCut,       // HTTP/1.1, the first third, then close_notify and a close
        NoLengthCutHttp10, // HTTP/1.0, the first third, then a close without close_notify
        // Lengths the client must refuse (RFC 9112, section 6.3):
        LengthNotANumber,   // "Content-Length: abc", the whole body, a close
        ConflictingLengths, // the first third's length, then the whole length, the whole body; kept open
        RepeatedLength,     // the whole length twice, the whole body
        EmptyLength,        // "Content-Length:" with nothing after it, the whole body, a close
        BlankLength,        // "Content-Length:" with only blanks after it, the whole body, a close
        EmptyLengthCut,     // "Content-Length:" with nothing after it, the first third, a close
        // A transfer coding besides chunked: "Transfer-Encoding: gzip, chunked",
        // gzip(body) stored uncompressed (so the body's first bytes show through), chunked
        TransferCoded,
        // No length, HTTP/1.1: the first 1,200 bytes, then close_notify and a close
        // (past the first-page section of a linearized paper)
        NoLengthCutEarly,
    };
    Q_ENUM(Fault)

    enum class Certificate { Trusted, Untrusted };

    explicit HttpsTestServer(Certificate certificate = Certificate::Trusted, QObject *parent = nullptr);
    ~HttpsTestServer() override;

    // False with the reason in errorString() when the certificates or the
    // listening socket could not be set up.
    bool listen();
    QString errorString() const { return m_error; }
    // "https://127.0.0.1:<port>/"
    QString baseUrl() const;
    // The test authority's PEM file, for the client's seam.
    static QString caFile();

    // path is decoded and starts with "/".
    void serve(const QString &path, const QByteArray &body, Fault fault = Fault::None, const QString &redirectTo = {});
    // The first count requests of path get a 500.
    void failFirst(const QString &path, int count);
    // Milliseconds between the ten pieces of a Fault::Slow body (40 unless set).
    void setSlowPace(int milliseconds) { m_slowPace = milliseconds; }
    // Every request fails with that probability, with a 500, a 404, a reset,
    // a body cut short by either kind of close, a login page, an empty body
    // or a truncated gzip body.
    void setRandomFailures(double rate, quint32 seed);

    int requestCount(const QString &path) const { return m_requestCounts.value(path); }
    int totalRequests() const { return m_totalRequests; }
    QList<QByteArray> rawTargets() const { return m_rawTargets; }
    // The request line and headers of the last request.
    QByteArray lastRequest() const { return m_lastRequest; }
    // Requests whose connection is open, and the most seen at once.
    int inFlight() const { return m_inFlight; }
    int maxInFlight() const { return m_maxInFlight; }
    void resetMaxInFlight() { m_maxInFlight = m_inFlight; }
    // Connections the client closed before the response was complete.
    int abortedByClient() const { return m_abortedByClient; }
    int plainRequests() const { return m_plainRequests; }
    // Finishes every held response.
    void releaseHeld();

    // level 0 stores the data as it is, inside gzip's framing.
    static QByteArray gzip(const QByteArray &data, int level = 6);
    static QByteArray loginPage();

private:
    struct Resource
    {
        QByteArray body;
        Fault fault = Fault::None;
        QString redirectTo;
        int failuresLeft = 0;
    };
    struct Connection;

    void onConnection();
    void onReadyRead(QSslSocket *socket);
    void respond(QSslSocket *socket, const QString &path);
    void onPlainConnection();
    void closed(QSslSocket *socket);
    void closeLater(QSslSocket *socket, bool orderly);

    Certificate m_certificate;
    std::unique_ptr<QSslServer> m_server;
    std::unique_ptr<QTcpServer> m_plain;
    QString m_error;
    QHash<QString, Resource> m_resources;
    QHash<QSslSocket *, std::shared_ptr<Connection>> m_connections;
    QHash<QString, int> m_requestCounts;
    QList<QByteArray> m_rawTargets;
    QByteArray m_lastRequest;
    QList<QPointer<QSslSocket>> m_held;
    int m_totalRequests = 0;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
    int m_abortedByClient = 0;
    int m_plainRequests = 0;
    double m_failureRate = 0;
    int m_slowPace = 40;
    QRandomGenerator m_random;
};

} // namespace quorvane::test
