#include "downloads/qt_private.h"
#include "support/https_test_server.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QTest>

#include <atomic>

using namespace quorvane;
using namespace quorvane::test;
using namespace Qt::StringLiterals;

// What the downloads take from Qt's private classes holds on the Qt they run
// on: when Qt changes beneath it, this fails rather than the application
// growing slower unseen.
class TestQtPrivate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void routeIsOnForTheQtBuiltAgainst_data();
    void routeIsOnForTheQtBuiltAgainst();
    void networkThreadRunsQtsOwnLoop();
    void anotherQtLeavesTheManagerToQt();

private:
    // GET of a paper through manager; whether it arrived whole.
    bool fetch(QNetworkAccessManager &manager);

    HttpsTestServer m_server;
};

void TestQtPrivate::initTestCase()
{
    // Asked about the Qt it was built against, the route tells whether it is
    // built in; the build leaves it out only where it links no private module.
    if (!qtLoopRouteAvailable(QT_VERSION_STR)) {
        QVERIFY2(!QUORVANE_QT_PRIVATE_LINKED, "Qt's private modules are linked, yet the route is compiled out");
        QSKIP("the Qt loop route is not built in: no Qt 6.4 private headers at build time");
    }
    QVERIFY2(m_server.listen(), qPrintable(m_server.errorString()));
    m_server.serve(u"/x.pdf"_s, "%PDF-1.4 a paper %%EOF"_ba);
}

bool TestQtPrivate::fetch(QNetworkAccessManager &manager)
{
    QNetworkRequest request(QUrl(m_server.baseUrl() + u"x.pdf"_s));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(HttpsTestServer::caFile()));
    request.setSslConfiguration(tls);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool whole = reply->isFinished() && reply->error() == QNetworkReply::NoError
        && reply->readAll() == "%PDF-1.4 a paper %%EOF"_ba;
    delete reply;
    return whole;
}

void TestQtPrivate::routeIsOnForTheQtBuiltAgainst_data()
{
    QTest::addColumn<QByteArray>("running");
    QTest::addColumn<bool>("available");
    QTest::newRow("this Qt") << QByteArray(qVersion()) << true;
    QTest::newRow("the headers' Qt") << QByteArray(QT_VERSION_STR) << true;
    QTest::newRow("a later patch release") << QByteArray(QT_VERSION_STR) + "1" << false;
    QTest::newRow("another release") << "6.99.0"_ba << false;
}

void TestQtPrivate::routeIsOnForTheQtBuiltAgainst()
{
    QFETCH(QByteArray, running);
    QFETCH(bool, available);
    QCOMPARE(qtLoopRouteAvailable(running.constData()), available);
}

void TestQtPrivate::networkThreadRunsQtsOwnLoop()
{
    QNetworkAccessManager manager;
    QVERIFY(useQtLoopForNetworkThread(&manager));
    QThread *thread = networkThreadOf(&manager);
    QVERIFY(thread);
    QVERIFY(QTest::qWaitFor([thread] { return thread->isRunning() && thread->eventDispatcher(); }));
    QAbstractEventDispatcher *dispatcher = thread->eventDispatcher();
    QVERIFY2(dispatcher->inherits("QEventDispatcherUNIX"), dispatcher->metaObject()->className());
    // The request's work wakes that very thread, and Qt made no other.
    std::atomic<int> wakes = 0;
    connect(
        dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [&wakes] { ++wakes; }, Qt::DirectConnection);
    QVERIFY(fetch(manager));
    QVERIFY(wakes.load() > 0);
    QCOMPARE(networkThreadOf(&manager), thread);
    // A manager that has its thread keeps it.
    QVERIFY(!useQtLoopForNetworkThread(&manager));
    QCOMPARE(networkThreadOf(&manager), thread);
    disconnect(dispatcher, nullptr, dispatcher, nullptr);
}

void TestQtPrivate::anotherQtLeavesTheManagerToQt()
{
    QNetworkAccessManager manager;
    QVERIFY(!useQtLoopForNetworkThread(&manager, "6.99.0"));
    QCOMPARE(networkThreadOf(&manager), nullptr);
    QVERIFY(fetch(manager));
    // Qt made the thread itself, with its own default loop.
    QThread *thread = networkThreadOf(&manager);
    QVERIFY(thread);
    QVERIFY(!thread->eventDispatcher()->inherits("QEventDispatcherUNIX") || qEnvironmentVariableIsSet("QT_NO_GLIB")
            || qEnvironmentVariableIsSet("QT_NO_THREADED_GLIB"));
}

QTEST_GUILESS_MAIN(TestQtPrivate)
#include "tst_qt_private.moc"
