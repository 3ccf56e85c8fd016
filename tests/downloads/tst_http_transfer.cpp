#include "downloads/http_transfer.h"
#include "downloads/paper_shape.h"
#include "downloads/part_file.h"
#include "downloads/transfer_options.h"
#include "support/https_test_server.h"
#include "support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace quorvane;
using namespace quorvane::test;
using namespace Qt::StringLiterals;
using Fault = HttpsTestServer::Fault;
using Kind = TransferResult::Kind;

namespace {

QByteArray sampleBody(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char((quint32(i) * 7919u) >> 3);
    return body.replace(0, 9, "%PDF-1.7\n").replace(size - 6, 6, "%%EOF\n");
}

// An incremental update: one new object with a stream, its cross-reference
// section, its trailer and its own end mark.
QByteArray pdfUpdate(int object, int streamSize)
{
    const QByteArray number = QByteArray::number(object);
    return number + " 0 obj\n<</Length "_ba + QByteArray::number(streamSize) + ">>\nstream\n"_ba
        + QByteArray(streamSize, 'u') + "\nendstream\nendobj\nxref\n0 1\n0000000000 65535 f \n"_ba + number
        + " 1\n0000000000 00000 n \ntrailer\n<</Size "_ba + QByteArray::number(object + 1)
        + "/Root 2 0 R/Prev 0>>\nstartxref\n0\n%%EOF\n"_ba;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &file, const QByteArray &data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

struct Outcome
{
    bool finished = false;
    bool succeeded = false;
    TransferResult result;
    QList<QPair<qint64, qint64>> reports;
};

} // namespace

class TestHttpTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void responses_data();
    void responses();
    void framingIsCheckedAfterARedirect_data();
    void framingIsCheckedAfterARedirect();
    void requestTargetIsPercentEncoded();
    void bodiesThatCannotBeTheFileWriteNothing_data();
    void bodiesThatCannotBeTheFileWriteNothing();
    void closeDelimitedBodiesShowTheirEnd_data();
    void closeDelimitedBodiesShowTheirEnd();
    void whatFollowsThePdfMark_data();
    void whatFollowsThePdfMark();
    void linearizedLength_data();
    void linearizedLength();
    void missingFoldersAreCreated();
    void unsafeNamesWriteNothing_data();
    void unsafeNamesWriteNothing();
    void folderThatIsAFileIsAWriteError();
    void savedPaperHasTheModeOfANewFile_data();
    void savedPaperHasTheModeOfANewFile();
    void droppedPartFileLeavesNothing_data();
    void droppedPartFileLeavesNothing();
    void longestNamesFit_data();
    void longestNamesFit();
    void writeThatStopsPartWayNamesItsCause_data();
    void writeThatStopsPartWayNamesItsCause();
    void untrustedCertificateFails();
    void systemTrustAloneRefusesTheTestAuthority();
    void cancelStopsWithoutASignal();
    void moreTransfersThanConnectionsAllSucceed();
    void waitingForAConnectionCountsTowardsTheLimit();
    void silentServerIsAStall();

private:
    Outcome run(HttpTransfer &transfer, int timeoutMs = 10000);
    // A failed transfer, so that the transfers started next share one new
    // network manager (a manager serves a bounded number of connections).
    void retireTheManager();
    TransferOptions options() const;

    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHttpTransfer::initTestCase()
{
    m_server = std::make_unique<HttpsTestServer>();
    QVERIFY2(m_server->listen(), qPrintable(m_server->errorString()));
}

void TestHttpTransfer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_server->setSlowPace(40);
}

TransferOptions TestHttpTransfer::options() const
{
    TransferOptions options = TransferOptions::defaults();
    options.setBaseUrl(m_server->baseUrl());
    options.addCaFile(HttpsTestServer::caFile());
    options.stallTimeout = std::chrono::milliseconds(400);
    return options;
}

Outcome TestHttpTransfer::run(HttpTransfer &transfer, int timeoutMs)
{
    Outcome outcome;
    connect(&transfer, &HttpTransfer::progress, this, [&outcome](qint64 received, qint64 total) {
        outcome.reports.append({received, total});
    });
    // An event loop rather than QTest::qWaitFor, whose sleeps would hold up
    // the server's side of each TLS round trip.
    QEventLoop loop;
    connect(&transfer, &HttpTransfer::finished, this, [&outcome, &loop](const TransferResult &result) {
        outcome.finished = true;
        outcome.succeeded = result.succeeded();
        outcome.result = result;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    transfer.start();
    loop.exec();
    return outcome;
}

void TestHttpTransfer::retireTheManager()
{
    HttpTransfer missing(m_server->baseUrl() + u"missing.pdf"_s, m_dir->path(), u"missing.pdf"_s, options());
    QVERIFY(!run(missing).succeeded);
}

void TestHttpTransfer::responses_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("lengthKnown");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("status");

    QTest::newRow("announced length") << Fault::None << true << true << Kind::Saved << 200;
    QTest::newRow("chunked") << Fault::Chunked << true << false << Kind::Saved << 200;
    QTest::newRow("close ends the body") << Fault::NoLength << true << false << Kind::Saved << 200;
    QTest::newRow("same length twice") << Fault::RepeatedLength << true << true << Kind::Saved << 200;
    QTest::newRow("slow") << Fault::Slow << true << true << Kind::Saved << 200;
    QTest::newRow("https to https redirect") << Fault::RedirectHttps << true << true << Kind::Saved << 200;
    QTest::newRow("404") << Fault::NotFound << false << false << Kind::HttpStatus << 404;
    QTest::newRow("500") << Fault::ServerError << false << false << Kind::HttpStatus << 500;
    QTest::newRow("reset mid-body") << Fault::ResetMidBody << false << false << Kind::Network << 200;
    QTest::newRow("truncated body") << Fault::Truncated << false << false << Kind::Network << 200;
    QTest::newRow("orderly close mid-body") << Fault::OrderlyClose << false << false << Kind::Network << 200;
    QTest::newRow("abrupt close mid-body") << Fault::AbruptClose << false << false << Kind::Network << 200;
    QTest::newRow("stall") << Fault::Stall << false << false << Kind::Stall << 200;
    QTest::newRow("close-delimited, cut short") << Fault::NoLengthCut << false << false << Kind::Network << 200;
    QTest::newRow("close-delimited, cut short, HTTP 1.0")
        << Fault::NoLengthCutHttp10 << false << false << Kind::Network << 200;
    QTest::newRow("length not a number") << Fault::LengthNotANumber << false << false << Kind::Network << 200;
    QTest::newRow("two different lengths") << Fault::ConflictingLengths << false << false << Kind::Network << 200;
    QTest::newRow("empty length") << Fault::EmptyLength << false << false << Kind::Network << 200;
    QTest::newRow("blank length") << Fault::BlankLength << false << false << Kind::Network << 200;
    QTest::newRow("transfer coding besides chunked") << Fault::TransferCoded << false << false << Kind::Network << 200;
    // Identity was asked for: a compressed body, whole or not, is refused.
    QTest::newRow("gzip") << Fault::Gzip << false << false << Kind::NotTheFileAsked << 200;
    QTest::newRow("truncated gzip") << Fault::TruncatedGzip << false << false << Kind::NotTheFileAsked << 200;
    QTest::newRow("login page with 200") << Fault::LoginPage << false << false << Kind::NotTheFileAsked << 200;
    QTest::newRow("empty 200") << Fault::EmptyOk << false << false << Kind::NotTheFileAsked << 200;
    QTest::newRow("https to http redirect") << Fault::RedirectHttp << false << false << Kind::RefusedRedirect << 302;
}

void TestHttpTransfer::responses()
{
    QFETCH(Fault, fault);
    QFETCH(bool, succeeds);
    QFETCH(bool, lengthKnown);
    QFETCH(Kind, kind);
    QFETCH(int, status);

    const QByteArray body = sampleBody(300'000);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + u".pdf"_s;
    const QString path = u"/Cambridge IGCSE/Physics (0625)/2021/"_s + name;
    m_server->serve(path, body, fault, u"/target/"_s + name);
    m_server->serve(u"/target/"_s + name, body);
    const int plainBefore = m_server->plainRequests();
    // A good copy from an earlier download.
    const QString target = m_dir->filePath(name);
    writeFile(target, "an earlier good copy"_ba);

    HttpTransfer transfer(m_server->baseUrl() + u"Cambridge%20IGCSE/Physics (0625)/2021/"_s + name, m_dir->path(), name,
                          options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.succeeded, succeeds);
    QCOMPARE(outcome.result.kind, kind);
    if (!succeeds) {
        QCOMPARE(outcome.result.httpStatus, status);
        QVERIFY(!outcome.result.message.isEmpty());
    }
    // Nothing but the paper itself, never a temporary file.
    QCOMPARE(entries(m_dir->path()), QStringList{name});
    QCOMPARE(contents(target), succeeds ? body : "an earlier good copy"_ba);
    if (succeeds) {
        QVERIFY(!outcome.reports.isEmpty());
        QCOMPARE(outcome.reports.constLast().first, qint64(body.size()));
        for (const auto &report : outcome.reports)
            QCOMPARE(report.second, lengthKnown ? qint64(body.size()) : qint64(-1));
    }
    if (fault == Fault::Slow)
        QVERIFY(outcome.reports.size() >= 3);
    if (fault == Fault::NotFound || fault == Fault::ServerError || fault == Fault::LoginPage || fault == Fault::EmptyOk
        || fault == Fault::Gzip || fault == Fault::TruncatedGzip || fault == Fault::LengthNotANumber
        || fault == Fault::ConflictingLengths || fault == Fault::EmptyLength || fault == Fault::BlankLength
        || fault == Fault::TransferCoded)
        QVERIFY(outcome.reports.isEmpty());
    QCOMPARE(m_server->plainRequests(), plainBefore);
}

void TestHttpTransfer::framingIsCheckedAfterARedirect_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("whole body with its length") << Fault::None << true;
    QTest::newRow("empty length, body cut") << Fault::EmptyLengthCut << false;
    QTest::newRow("empty length") << Fault::EmptyLength << false;
    QTest::newRow("blank length") << Fault::BlankLength << false;
    QTest::newRow("transfer coding besides chunked") << Fault::TransferCoded << false;
}

void TestHttpTransfer::framingIsCheckedAfterARedirect()
{
    // A listening file: no mark shows its end, so only the framing can tell
    // a cut body.
    QFETCH(Fault, fault);
    QFETCH(bool, succeeds);
    const QByteArray body = QByteArray(90'000, 'a');
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') + u".mp3"_s;
    m_server->serve(u"/moved/"_s + name, body, Fault::RedirectHttps, u"/target/"_s + name);
    m_server->serve(u"/target/"_s + name, body, fault);
    const QString target = m_dir->filePath(name);
    writeFile(target, "an earlier good copy"_ba);

    HttpTransfer transfer(m_server->baseUrl() + u"moved/"_s + name, m_dir->path(), name, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QCOMPARE(m_server->requestCount(u"/target/"_s + name), 1);
    QCOMPARE(outcome.result.kind, succeeds ? Kind::Saved : Kind::Network);
    QCOMPARE(entries(m_dir->path()), QStringList{name});
    QCOMPARE(contents(target), succeeds ? body : "an earlier good copy"_ba);
}

void TestHttpTransfer::requestTargetIsPercentEncoded()
{
    const QString name = u"Travel & Tourism x%20y (1).pdf"_s;
    m_server->serve(u"/A Levels/Travel & Tourism (9395)/2020/Travel & Tourism x y (1).pdf"_s, "%PDF-ok"_ba);
    HttpTransfer transfer(m_server->baseUrl() + u"A%20Levels/Travel & Tourism (9395)/2020/"_s + name, m_dir->path(),
                          u"t.pdf"_s, options());
    QVERIFY(run(transfer).succeeded);
    QCOMPARE(m_server->rawTargets().constLast(),
             "/A%20Levels/Travel%20&%20Tourism%20(9395)/2020/Travel%20&%20Tourism%20x%20y%20(1).pdf"_ba);
    // The body as stored, so a short one is always caught by its length.
    QVERIFY2(m_server->lastRequest().toLower().contains("\r\naccept-encoding: identity\r\n"),
             m_server->lastRequest().constData());
}

void TestHttpTransfer::bodiesThatCannotBeTheFileWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("succeeds");
    const QByteArray junk(1019, 'x');
    QTest::newRow("pdf") << u"p.pdf"_s << "%PDF-1.4 rest"_ba << true;
    QTest::newRow("pdf, upper-case name") << u"P.PDF"_s << "%PDF-1.4"_ba << true;
    QTest::newRow("pdf signature ending at byte 1024") << u"p.pdf"_s << junk + "%PDF-1.4"_ba << true;
    QTest::newRow("pdf signature past byte 1024") << u"p.pdf"_s << junk + "x%PDF-1.4"_ba << false;
    QTest::newRow("pdf, html page") << u"p.pdf"_s << HttpsTestServer::loginPage() << false;
    QTest::newRow("pdf, long html page") << u"p.pdf"_s << QByteArray(300'000, ' ') + "%PDF-"_ba << false;
    QTest::newRow("pdf, empty") << u"p.pdf"_s << QByteArray() << false;
    QTest::newRow("pdf, signature cut short") << u"p.pdf"_s << "%PDF"_ba << false;
    QTest::newRow("zip") << u"s.zip"_s << "PK\x03\x04 rest"_ba << true;
    QTest::newRow("zip, pdf body") << u"s.zip"_s << "%PDF-1.4"_ba << false;
    QTest::newRow("zip, one byte") << u"s.zip"_s << "P"_ba << false;
    QTest::newRow("other extension, any byte") << u"n.doc"_s << "x"_ba << true;
    QTest::newRow("other extension, empty") << u"n.doc"_s << QByteArray() << false;
}

void TestHttpTransfer::bodiesThatCannotBeTheFileWriteNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, body);
    QFETCH(bool, succeeds);
    m_server->serve(u"/body/"_s + name, body);
    const QString target = m_dir->filePath(name);
    writeFile(target, "an earlier good copy"_ba);
    HttpTransfer transfer(m_server->baseUrl() + u"body/"_s + name, m_dir->path(), name, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.succeeded, succeeds);
    QCOMPARE(entries(m_dir->path()), QStringList{name});
    QCOMPARE(contents(target), succeeds ? body : "an earlier good copy"_ba);
    QCOMPARE(outcome.result.kind, succeeds ? Kind::Saved : Kind::NotTheFileAsked);
    if (!succeeds)
        QVERIFY(outcome.reports.isEmpty());
}

void TestHttpTransfer::closeDelimitedBodiesShowTheirEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("succeeds");
    const QByteArray pdf = sampleBody(300'000).chopped(6);
    const QByteArray zip = "PK\x03\x04"_ba + QByteArray(300'000, 'z');
    const QByteArray record = "PK\x05\x06"_ba + QByteArray(18, '\0');
    QTest::newRow("pdf") << u"p.pdf"_s << pdf + "%%EOF\n"_ba << true;
    QTest::newRow("pdf, mark ending 1024 bytes from the end")
        << u"p.pdf"_s << pdf + "%%EOF"_ba + QByteArray(1019, '\n') << true;
    QTest::newRow("pdf, mark further back") << u"p.pdf"_s << pdf + "%%EOF"_ba + QByteArray(1020, '\n') << false;
    QTest::newRow("pdf without its mark") << u"p.pdf"_s << pdf << false;
    // Its first "%%EOF" closes the first page's section, half a kilobyte in.
    const QByteArray linearized = linearizedPdf(300'000);
    QTest::newRow("linearized pdf") << u"p.pdf"_s << linearized << true;
    QTest::newRow("linearized pdf, cut after its first page") << u"p.pdf"_s << linearized.first(1200) << false;
    QTest::newRow("linearized pdf, one byte short") << u"p.pdf"_s << linearized.chopped(1) << false;
    QTest::newRow("linearized pdf, updated since") << u"p.pdf"_s << linearized + "1 0 obj\n%%EOF\n"_ba << true;
    QTest::newRow("linearized pdf, updated since, its mark right at the old end")
        << u"p.pdf"_s << linearized + "%%EOF\n"_ba << true;
    // The old revision's own mark lies just before /L, within the last kilobyte.
    const QByteArray updated = linearized + "2 0 obj\n"_ba + QByteArray(3000, 'u') + "\nendobj\n%%EOF\n"_ba;
    QTest::newRow("linearized pdf, updated since, cut just past the old end")
        << u"p.pdf"_s << updated.first(linearized.size() + 600) << false;
    QTest::newRow("linearized pdf, updated since, whole") << u"p.pdf"_s << updated << true;
    // Makers end a file with more than /L counts.
    QTest::newRow("linearized pdf, an end of line past its length") << u"p.pdf"_s << linearized + "\n"_ba << true;
    QTest::newRow("linearized pdf, a CR LF past its length") << u"p.pdf"_s << linearized + "\r\n"_ba << true;
    QTest::newRow("linearized pdf, NULs past its length") << u"p.pdf"_s << linearized + QByteArray(200, '\0') << true;
    const QByteArray second = pdfUpdate(8, 3000);
    const QByteArray twice = linearized + pdfUpdate(7, 3000) + second;
    QTest::newRow("linearized pdf, updated twice, whole") << u"p.pdf"_s << twice << true;
    QTest::newRow("linearized pdf, updated twice, cut inside the second")
        << u"p.pdf"_s << twice.first(twice.size() - second.size() + 600) << false;
    // The earlier revision's mark lies within the last kilobyte of these cuts.
    const QByteArray plain = pdf + "%%EOF\n"_ba;
    const QByteArray plainUpdated = plain + pdfUpdate(7, 2000);
    QTest::newRow("pdf, updated since, whole") << u"p.pdf"_s << plainUpdated << true;
    QTest::newRow("pdf, updated since, cut inside the update")
        << u"p.pdf"_s << plainUpdated.first(plain.size() + 600) << false;
    QTest::newRow("pdf, updated since, cut inside its first object header")
        << u"p.pdf"_s << plainUpdated.first(plain.size() + 5) << false;
    // Some files carry bytes after their end that a reader passes over.
    QTest::newRow("pdf, bytes that are not PDF after its mark")
        << u"p.pdf"_s << plain + "<html><body>mirrored</body></html>\n"_ba << true;
    QTest::newRow("zip") << u"s.zip"_s << zip + record << true;
    QTest::newRow("zip, longest comment") << u"s.zip"_s << zip + record + QByteArray(65'535, 'c') << true;
    QTest::newRow("zip, record further back") << u"s.zip"_s << zip + record + QByteArray(65'536, 'c') << false;
    QTest::newRow("zip without its record") << u"s.zip"_s << zip << false;
    QTest::newRow("other kinds end where they end") << u"n.doc"_s << zip << true;
}

void TestHttpTransfer::closeDelimitedBodiesShowTheirEnd()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, body);
    QFETCH(bool, succeeds);
    m_server->serve(u"/end/"_s + name, body, Fault::NoLength);
    const QString target = m_dir->filePath(name);
    writeFile(target, "an earlier good copy"_ba);
    HttpTransfer transfer(m_server->baseUrl() + u"end/"_s + name, m_dir->path(), name, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.result.kind, succeeds ? Kind::Saved : Kind::Network);
    QCOMPARE(entries(m_dir->path()), QStringList{name});
    QCOMPARE(contents(target), succeeds ? body : "an earlier good copy"_ba);
}

void TestHttpTransfer::whatFollowsThePdfMark_data()
{
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("whole");
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("white space and NULs") << "\r\n\t\f \0\0\n"_ba << true;
    QTest::newRow("comments") << "\n% signed\r\n%another\n\n"_ba << true;
    QTest::newRow("a comment the end cuts") << "\n% sig"_ba << true;
    QTest::newRow("not PDF") << "\n<!-- mirrored -->"_ba << true;
    QTest::newRow("a date") << "\n2024-05-01 12:00"_ba << true;
    QTest::newRow("a word that starts like a keyword") << "\nstreamline"_ba << true;
    QTest::newRow("a reference, not a header") << "\n6 0 R"_ba << true;
    QTest::newRow("object header") << "\n6 0 obj\n<</Type/Page>>"_ba << false;
    QTest::newRow("object header, a dictionary right after") << "\r\n12 0 obj<<"_ba << false;
    QTest::newRow("object header, with no end of line before it") << "6 0 obj\n"_ba << false;
    QTest::newRow("object header after a comment") << "\n% update\n6 0 obj"_ba << false;
    QTest::newRow("object number cut") << "\n6"_ba << false;
    QTest::newRow("cut after the object number") << "\n6 "_ba << false;
    QTest::newRow("generation cut") << "\n6 0"_ba << false;
    QTest::newRow("cut before obj") << "\n6 0\r\n"_ba << false;
    QTest::newRow("obj cut") << "\n6 0 ob"_ba << false;
    QTest::newRow("endobj") << "\nendobj\n"_ba << false;
    QTest::newRow("stream") << "\nstream\r\nxyz"_ba << false;
    QTest::newRow("endstream cut") << "\nendst"_ba << false;
    QTest::newRow("xref") << "\nxref\n0 1\n"_ba << false;
    QTest::newRow("xref cut") << "\nxr"_ba << false;
    QTest::newRow("trailer") << "\ntrailer<</Size 9>>"_ba << false;
    QTest::newRow("startxref") << "\nstartxref\n8123"_ba << false;
}

// Only what follows the last mark decides; the transfer rows above show the
// same through a close-ended body.
void TestHttpTransfer::whatFollowsThePdfMark()
{
    QFETCH(QByteArray, after);
    QFETCH(bool, whole);
    // Right after the mark, its end of line dropped.
    const QByteArray body = sampleBody(4000).chopped(1) + after;
    const QString missing =
        PaperShape::missingEnd(u"p.pdf"_s, body.size(), body.first(PaperShape::linearizedWindow), body.last(1024));
    QCOMPARE(missing.isEmpty(), whole);
}

void TestHttpTransfer::linearizedLength_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("length");
    const QByteArray start = "%PDF-1.5\n%\xe2\xe3\n4 0 obj\n"_ba;
    QTest::newRow("linearized") << start + "<</Linearized 1/L 348167/O 6/E 9000/N 1/T 347890/H [ 500 150]>>"_ba
                                << qint64(348'167);
    QTest::newRow("spaces and line ends")
        << start + "<<\n/Linearized 1.0\n/L\n 348167 \n/H [ 500 150]\n>>"_ba << qint64(348'167);
    QTest::newRow("not linearized") << start + "<</Type/Catalog/L 348167>>"_ba << qint64(-1);
    QTest::newRow("no /L") << start + "<</Linearized 1/O 6/E 9000>>"_ba << qint64(-1);
    QTest::newRow("/L in the next dictionary") << start + "<</Linearized 1/O 6>> <</L 348167>>"_ba << qint64(-1);
    QTest::newRow("a name that starts with L") << start + "<</Linearized 1/Lx 5/L 7000>>"_ba << qint64(7000);
    QTest::newRow("not a whole number") << start + "<</Linearized 1/L 348.167>>"_ba << qint64(-1);
    QTest::newRow("zero") << start + "<</Linearized 1/L 0>>"_ba << qint64(-1);
    // Padded so that what follows starts at byte n.
    const auto at = [&start](qsizetype n, const QByteArray &rest) -> QByteArray {
        return start.leftJustified(n, ' ') + rest;
    };
    QTest::newRow("ends at the first kilobyte's end") << at(1000, "<</Linearized 1/L 3481>>"_ba) << qint64(3481);
    QTest::newRow("number cut by the first kilobyte") << at(1003, "<</Linearized 1/L 348167>>"_ba) << qint64(-1);
    QTest::newRow("past the first kilobyte") << at(1030, "<</Linearized 1/L 3481>>"_ba) << qint64(-1);
}

void TestHttpTransfer::linearizedLength()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, length);
    QCOMPARE(PaperShape::linearizedLength(head), length);
}

void TestHttpTransfer::missingFoldersAreCreated()
{
    m_server->serve(u"/deep.pdf"_s, "%PDF-deep"_ba);
    const QString folder = m_dir->filePath(u"a/b c"_s);
    HttpTransfer transfer(m_server->baseUrl() + u"deep.pdf"_s, folder, u"deep.pdf"_s, options());
    QVERIFY(run(transfer).succeeded);
    QCOMPARE(contents(folder + u"/deep.pdf"_s), "%PDF-deep"_ba);
}

void TestHttpTransfer::unsafeNamesWriteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << u"."_s;
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("climbs out") << u"../escaped.pdf"_s;
    QTest::newRow("subfolder") << u"sub/x.pdf"_s;
    QTest::newRow("backslash") << u"..\\x.pdf"_s;
}

void TestHttpTransfer::unsafeNamesWriteNothing()
{
    QFETCH(QString, name);
    m_server->serve(u"/any.pdf"_s, "data"_ba);
    const QString folder = m_dir->filePath(u"papers"_s);
    QVERIFY(QDir().mkpath(folder));
    const int requests = m_server->totalRequests();
    HttpTransfer transfer(m_server->baseUrl() + u"any.pdf"_s, folder, name, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.succeeded);
    QCOMPARE(outcome.result.kind, Kind::WriteError);
    QCOMPARE(m_server->totalRequests(), requests);
    QCOMPARE(entries(m_dir->path()), QStringList{u"papers"_s});
    QCOMPARE(entries(folder), QStringList());
}

void TestHttpTransfer::folderThatIsAFileIsAWriteError()
{
    m_server->serve(u"/x.pdf"_s, "%PDF-data"_ba);
    const QString blocker = m_dir->filePath(u"papers"_s);
    writeFile(blocker, "a file where the folder should be"_ba);
    HttpTransfer transfer(m_server->baseUrl() + u"x.pdf"_s, blocker, u"x.pdf"_s, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.result.kind, Kind::WriteError);
    QVERIFY(!outcome.result.message.isEmpty());
    QCOMPARE(contents(blocker), "a file where the folder should be"_ba);
    QCOMPARE(entries(m_dir->path()), QStringList{u"papers"_s});
}

void TestHttpTransfer::savedPaperHasTheModeOfANewFile_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("replaces");
    QTest::addColumn<int>("mask");

    for (const int mask : {022, 027}) {
        for (const bool named : {false, true}) {
            for (const bool replaces : {false, true}) {
                QTest::addRow("%s part file, %s, umask %03o", named ? "named" : "unnamed",
                              replaces ? "replacing a 0600 file" : "fresh", mask)
                    << named << replaces << mask;
            }
        }
    }
}

void TestHttpTransfer::savedPaperHasTheModeOfANewFile()
{
    QFETCH(bool, named);
    QFETCH(bool, replaces);
    QFETCH(int, mask);

    const QString target = m_dir->filePath(u"x.pdf"_s);
    if (replaces) {
        writeFile(target, "old"_ba);
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    }
    const mode_t previous = ::umask(mode_t(mask));
    PartFile file;
    const bool opened = named ? file.openNamed(m_dir->path(), u"x.pdf"_s) : file.open(m_dir->path(), u"x.pdf"_s);
    ::umask(previous);
    QVERIFY2(opened, qPrintable(file.errorString()));
    QVERIFY(file.write("new", 3));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));

    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0666 & ~mask);
    QCOMPARE(contents(target), "new"_ba);
    QCOMPARE(entries(m_dir->path()), QStringList{u"x.pdf"_s});
}

void TestHttpTransfer::droppedPartFileLeavesNothing_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("unnamed") << false;
    QTest::newRow("named") << true;
}

void TestHttpTransfer::droppedPartFileLeavesNothing()
{
    QFETCH(bool, named);
    const QString target = m_dir->filePath(u"x.pdf"_s);
    writeFile(target, "an earlier good copy"_ba);
    {
        PartFile file;
        QVERIFY(named ? file.openNamed(m_dir->path(), u"x.pdf"_s) : file.open(m_dir->path(), u"x.pdf"_s));
        QVERIFY(file.write("half a paper", 12));
        QCOMPARE(entries(m_dir->path()).size(), named ? 2 : 1);
    }
    QCOMPARE(entries(m_dir->path()), QStringList{u"x.pdf"_s});
    QCOMPARE(contents(target), "an earlier good copy"_ba);
}

void TestHttpTransfer::longestNamesFit_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("replaces");
    for (const bool named : {false, true}) {
        for (const bool replaces : {false, true})
            QTest::addRow("%s part file, %s", named ? "named" : "unnamed", replaces ? "replacing" : "fresh")
                << named << replaces;
    }
}

void TestHttpTransfer::longestNamesFit()
{
    QFETCH(bool, named);
    QFETCH(bool, replaces);
    // As long as a file name can be on common file systems.
    const QString name = QString(251, u'n') + u".pdf"_s;
    if (replaces)
        writeFile(m_dir->filePath(name), "old"_ba);
    PartFile file;
    QVERIFY2(named ? file.openNamed(m_dir->path(), name) : file.open(m_dir->path(), name),
             qPrintable(file.errorString()));
    QVERIFY(file.write("new", 3));
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(entries(m_dir->path()), QStringList{name});
    QCOMPARE(contents(m_dir->filePath(name)), "new"_ba);
}

void TestHttpTransfer::writeThatStopsPartWayNamesItsCause_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("unnamed part file") << false;
    QTest::newRow("named part file") << true;
}

void TestHttpTransfer::writeThatStopsPartWayNamesItsCause()
{
    // A file size limit ends a write part way as a disk that fills up does.
    QFETCH(bool, named);
    PartFile file;
    QVERIFY(named ? file.openNamed(m_dir->path(), u"x.pdf"_s) : file.open(m_dir->path(), u"x.pdf"_s));
    const QByteArray piece(64 * 1024, 'x');
    rlimit previous = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100'000, previous.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool first = file.write(piece.constData(), piece.size());
    const bool second = file.write(piece.constData(), piece.size());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(first);
    QVERIFY(!second);
    QCOMPARE(file.errorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
}

void TestHttpTransfer::untrustedCertificateFails()
{
    HttpsTestServer impostor(HttpsTestServer::Certificate::Untrusted);
    QVERIFY2(impostor.listen(), qPrintable(impostor.errorString()));
    impostor.serve(u"/x.pdf"_s, "forged"_ba);
    HttpTransfer transfer(impostor.baseUrl() + u"x.pdf"_s, m_dir->path(), u"x.pdf"_s, options());
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.succeeded);
    QCOMPARE(outcome.result.kind, Kind::Tls);
    QCOMPARE(impostor.totalRequests(), 0);
    QCOMPARE(entries(m_dir->path()), QStringList());
}

void TestHttpTransfer::systemTrustAloneRefusesTheTestAuthority()
{
    // A server of its own: the manager keeps a host's TLS settings with its
    // connections, and the shared server was first reached with the test authority.
    HttpsTestServer server;
    QVERIFY2(server.listen(), qPrintable(server.errorString()));
    server.serve(u"/x.pdf"_s, "data"_ba);
    TransferOptions systemOnly = TransferOptions::defaults();
    HttpTransfer transfer(server.baseUrl() + u"x.pdf"_s, m_dir->path(), u"x.pdf"_s, systemOnly);
    const Outcome outcome = run(transfer);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.succeeded);
    QCOMPARE(outcome.result.kind, Kind::Tls);
    QCOMPARE(entries(m_dir->path()), QStringList());
}

void TestHttpTransfer::cancelStopsWithoutASignal()
{
    const QByteArray body = sampleBody(200'000);
    m_server->serve(u"/held.pdf"_s, body, Fault::Hold);
    writeFile(m_dir->filePath(u"held.pdf"_s), "an earlier good copy"_ba);
    const int aborted = m_server->abortedByClient();
    HttpTransfer transfer(m_server->baseUrl() + u"held.pdf"_s, m_dir->path(), u"held.pdf"_s, options());
    QSignalSpy progress(&transfer, &HttpTransfer::progress);
    QSignalSpy finished(&transfer, &HttpTransfer::finished);
    transfer.start();
    QTRY_VERIFY(!progress.isEmpty());
    // The body so far is in an unnamed or temporary file, never under the paper's name.
    QCOMPARE(contents(m_dir->filePath(u"held.pdf"_s)), "an earlier good copy"_ba);

    transfer.cancel();
    QTRY_COMPARE(m_server->abortedByClient(), aborted + 1);
    m_server->releaseHeld();
    QTest::qWait(100);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(entries(m_dir->path()), QStringList{u"held.pdf"_s});
    QCOMPARE(contents(m_dir->filePath(u"held.pdf"_s)), "an earlier good copy"_ba);
}

namespace {

// Runs the event loop until count of the transfers have finished.
void waitForFinished(const int &finished, int count, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished >= count)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void TestHttpTransfer::moreTransfersThanConnectionsAllSucceed()
{
    // Six connections per host: the last two transfers wait 1.5 s for one
    // while the first six keep receiving; the limit covers that wait.
    retireTheManager();
    const QByteArray body = sampleBody(50'000);
    m_server->setSlowPace(150);
    m_server->resetMaxInFlight();
    TransferOptions patient = options();
    patient.stallTimeout = std::chrono::milliseconds(8000);
    std::vector<std::unique_ptr<HttpTransfer>> transfers;
    int succeeded = 0;
    int finished = 0;
    for (int i = 0; i < 8; ++i) {
        const QString name = u"queued%1.pdf"_s.arg(i);
        m_server->serve(u"/"_s + name, body, Fault::Slow);
        transfers.push_back(std::make_unique<HttpTransfer>(m_server->baseUrl() + name, m_dir->path(), name, patient));
        connect(transfers.back().get(), &HttpTransfer::finished, this, [&](const TransferResult &result) {
            ++finished;
            succeeded += result.succeeded() ? 1 : 0;
        });
    }
    for (auto &transfer : transfers)
        transfer->start();
    waitForFinished(finished, 8, 20000);
    QCOMPARE(finished, 8);
    QCOMPARE(succeeded, 8);
    QCOMPARE(m_server->maxInFlight(), 6);
}

void TestHttpTransfer::waitingForAConnectionCountsTowardsTheLimit()
{
    // Six held transfers take the host's six connections; a seventh waits
    // for one and must not wait for ever.
    retireTheManager();
    const QByteArray body = sampleBody(50'000);
    TransferOptions patient = options();
    patient.stallTimeout = std::chrono::milliseconds(15000);
    std::vector<std::unique_ptr<HttpTransfer>> held;
    int heldFinished = 0;
    int heldSucceeded = 0;
    for (int i = 0; i < 6; ++i) {
        const QString name = u"holder%1.pdf"_s.arg(i);
        m_server->serve(u"/"_s + name, body, Fault::Hold);
        held.push_back(std::make_unique<HttpTransfer>(m_server->baseUrl() + name, m_dir->path(), name, patient));
        connect(held.back().get(), &HttpTransfer::finished, this, [&](const TransferResult &result) {
            ++heldFinished;
            heldSucceeded += result.succeeded() ? 1 : 0;
        });
        held.back()->start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->inFlight(), 6, 10000);

    m_server->serve(u"/waiting.pdf"_s, body);
    HttpTransfer waiting(m_server->baseUrl() + u"waiting.pdf"_s, m_dir->path(), u"waiting.pdf"_s, options());
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = run(waiting, 8000);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.succeeded);
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(outcome.result.kind, Kind::Stall);
    QCOMPARE(m_server->requestCount(u"/waiting.pdf"_s), 0);

    m_server->releaseHeld();
    waitForFinished(heldFinished, 6, 10000);
    QCOMPARE(heldSucceeded, 6);
    QVERIFY(!entries(m_dir->path()).contains(u"waiting.pdf"_s));
}

void TestHttpTransfer::silentServerIsAStall()
{
    // Accepts the connection and never answers the TLS handshake.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    connect(&silent, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            held.append(socket);
    });
    HttpTransfer transfer(u"https://127.0.0.1:%1/x.pdf"_s.arg(silent.serverPort()), m_dir->path(), u"x.pdf"_s,
                          options());
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = run(transfer, 5000);
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.succeeded);
    QCOMPARE(outcome.result.kind, Kind::Stall);
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(held.size(), 1);
    QCOMPARE(entries(m_dir->path()), QStringList());
}

QTEST_GUILESS_MAIN(TestHttpTransfer)
#include "tst_http_transfer.moc"
