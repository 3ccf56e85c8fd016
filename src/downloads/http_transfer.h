#pragma once

#include "downloads/transfer_options.h"
#include "downloads/transfer_result.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvane {

class PartFile;

// One GET of an archive address into folder/fileName. The transfers of a
// thread share a network manager while they end well, so connections are
// reused; any other end retires it (see http_transfer.cpp). The body streams
// into a temporary file in the folder that replaces the target only once the
// whole body has arrived: a failed or cancelled transfer leaves no partial
// file and never damages an existing one.
//
// It works on the thread it belongs to: start() and cancel() are called there.
//
// Failures, each with its TransferResult::Kind: no connection, a body
// shorter than its announced length, a length that is not one decimal number
// (an empty one included) or a transfer coding other than chunked alone (RFC
// 9112, 6.1 and 6.3), or a body that a close ended without the end its file
// type shows (see PaperShape) (Network), an untrusted certificate
// (Tls), a redirect to plain HTTP (RefusedRedirect), a status outside 2xx
// (HttpStatus), a compressed body (identity is asked for) or a body that
// cannot be the file asked for (NotTheFileAsked, see PaperShape::start),
// nothing happening for options.stallTimeout from the moment the request is
// issued: waiting for a connection, lookup, connect, handshake, headers or
// body (Stall), a file that cannot be written or a file name that could leave
// the folder (WriteError). Nothing is written for a refused body.
class HttpTransfer : public QObject
{
    Q_OBJECT

public:
    HttpTransfer(const QString &address, const QString &folder, const QString &fileName, const TransferOptions &options,
                 QObject *parent = nullptr);
    ~HttpTransfer() override;

    void start();
    // Stops the transfer and drops what was written; no signal follows.
    void cancel();

    // A name that stays inside its folder.
    static bool isSafeFileName(const QString &fileName);

Q_SIGNALS:
    // After each piece written; total is -1 when the length is unknown.
    void progress(qint64 received, qint64 total);
    // Once per started transfer, never after cancel().
    void finished(const quorvane::TransferResult &result);

private:
    void markFraming();
    void noteActivity();
    void checkActivity();
    bool judgeHead(QByteArrayView head, bool whole);
    void onMetaDataChanged();
    bool readFraming();
    bool showsItsEnd();
    void onReadyRead();
    void onFinished();
    bool statusAccepted() const;
    TransferResult replyFailure() const;
    bool openFile();
    void fail(TransferResult::Kind kind, const QString &message);
    void finish(const TransferResult &result);
    void dropReply();
    void releaseManager(bool reusable);

    QString m_address;
    QString m_folder;
    QString m_fileName;
    TransferOptions m_options;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<PartFile> m_file;
    // The body's first bytes, held until they show it can be the file.
    QByteArray m_head;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_lengthAnnounced = false;
    // Neither a length nor chunked coding: only the close ended the body.
    bool m_closeDelimited = false;
    bool m_refused = false;
    bool m_done = false;
    QElapsedTimer m_lastActivity;
    QTimer m_watchdog;
};

} // namespace quorvane
