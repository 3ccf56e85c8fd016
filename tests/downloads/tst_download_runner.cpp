#include "downloads/download_runner.h"
#include "downloads/download_states.h"
#include "downloads/part_file.h"
#include "downloads/qt_private.h"
#include "downloads/transfer_threads.h"
#include "shell/app_localizations.h"
#include "shell/preferences.h"
#include "shell/settings.h"
#include "shell/state_registry.h"
#include "support/https_test_server.h"
#include "support/small_disk.h"
#include "support/test_support.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <atomic>
#include <functional>

#include <csignal>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::test;
using namespace Qt::StringLiterals;
using Fault = HttpsTestServer::Fault;

namespace {

const QString subjectFolder = u"/Cambridge IGCSE/Chemistry (0620)/2018/"_s;

PaperPath paper(const QString &name)
{
    return PaperPath({u"IGCSE"_s, u"Chemistry (0620)"_s, u"2018"_s, name});
}

// A paper that starts and ends as a PDF does.
QByteArray bodyOf(const QString &name, int size = 40'000)
{
    QByteArray body = "%PDF-1.7 "_ba + name.toUtf8();
    body.resize(size - 6, '.');
    return body + "%%EOF\n"_ba;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeFile(const QString &file, const QByteArray &data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the event loop until the condition holds. Not QTest::qWaitFor: its
// sleeps would hold up the in-process server between TLS round trips.
bool spin(const std::function<bool()> &done, int timeoutMs = 15000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(2);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void pause(int ms)
{
    spin([] { return false; }, ms);
}

// A run killed while it wrote a paper into folder, as on a file system
// without unnamed files: its part file stays with half a body. False when
// the writer was not killed there.
bool killWriterMidBody(const QString &folder)
{
    const pid_t killed = ::fork();
    if (killed == 0) {
        PartFile file;
        if (file.openNamed(folder, u"killed.pdf"_s) && file.write("%PDF-half", 9))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(killed, &status, 0) == killed && WIFSIGNALED(status);
}

// Runs of percentages up to 50% become one "%"; anything above 50% stays.
QStringList withPercentagesFolded(const QStringList &texts)
{
    QStringList folded;
    for (const QString &text : texts) {
        const bool half = text.endsWith(u'%') && text.chopped(1).toInt() <= 50;
        if (!half)
            folded.append(text);
        else if (folded.isEmpty() || folded.constLast() != u"%")
            folded.append(u"%"_s);
    }
    return folded;
}

// Every progress text an entry showed, in order; a text written over an
// equal one is not seen again.
class ProgressLog : public QObject
{
public:
    explicit ProgressLog(DownloadStates *states)
        : m_states(states)
    {
        connect(states, &DownloadStates::changed, this, &ProgressLog::look);
    }
    QStringList of(const PaperPath &path) const { return m_texts.value(path); }

private:
    void look()
    {
        for (const DownloadEntry &entry : m_states->downloads()) {
            QStringList &texts = m_texts[entry.path];
            if (texts.isEmpty() || texts.constLast() != entry.progress)
                texts.append(entry.progress);
        }
    }

    DownloadStates *m_states;
    QHash<PaperPath, QStringList> m_texts;
};

} // namespace

class TestDownloadRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void givesUpAfterSevenTransfers_data();
    void givesUpAfterSevenTransfers();
    void succeedsOnARetry();
    void percentagesOrSizes_data();
    void percentagesOrSizes();
    void chainsKeepTheirFolder();
    void eachStartAddsUpToNChains();
    void cancellingOneStopsItsTransferAndTheChainGoesOn();
    void cancelAllStopsEveryTransfer();
    void failureTextIsInTheLanguageOfGivingUp();
    void storedSimultaneousIsClamped_data();
    void storedSimultaneousIsClamped();
    void noFolderStartsNoChain();
    void twinsByFileNameEndCleanly();
    void aSuccessLeavesItsTwinInAnotherFolderRunning();
    void nextRunClearsWhatAKilledRunLeft();
    void leftoversThatCanOnlyBeReadAreRemovedToo();
    void downloadsDoNotWaitForTheSweep();
    void destroyingTheRunnerStopsTheSweep();
    void writeFailuresNameTheirCause_data();
    void writeFailuresNameTheirCause();
    void transferThreadsLeaveTheEnvironmentAlone();

private:
    void setSimultaneous(int n);
    void queue(
        const QStringList &names, Fault fault = Fault::None,
        const std::function<QByteArray(const QString &)> &body = [](const QString &name) { return bodyOf(name); });

    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<AppLocalizations> m_english;
    std::unique_ptr<TempStore> m_store;
    FakeBrightness m_brightness;
    std::unique_ptr<StateRegistry> m_registry;
    std::unique_ptr<QTemporaryDir> m_folder;
    DownloadStates *m_states = nullptr;
    DownloadRunner *m_runner = nullptr;
    QHash<QString, PaperPath> m_papers;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestDownloadRunner::initTestCase()
{
    m_english = std::make_unique<AppLocalizations>(u"en"_s);
    QCoreApplication::installTranslator(m_english->translator());
}

void TestDownloadRunner::init()
{
    // A server per test, so one test's held or stalled connections do not
    // count in the next one's concurrency.
    m_server = std::make_unique<HttpsTestServer>();
    QVERIFY2(m_server->listen(), qPrintable(m_server->errorString()));
    m_store = std::make_unique<TempStore>();
    restorePreferences(m_store->settings());
    m_registry = std::make_unique<StateRegistry>(&m_store->settings(), &m_brightness);
    m_states = m_registry->downloadStates();
    m_runner = m_registry->downloadRunner();
    TransferOptions options = TransferOptions::defaults();
    QVERIFY(options.setBaseUrl(m_server->baseUrl()));
    QVERIFY(options.addCaFile(HttpsTestServer::caFile()));
    // Held responses must outlast the test's waits; the stall case shortens it.
    options.stallTimeout = std::chrono::milliseconds(10'000);
    m_runner->setOptions(options);
    m_folder = std::make_unique<QTemporaryDir>();
    m_registry->settings()->setPath(std::optional<QString>(m_folder->path()));
    m_papers.clear();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_states->activeModel(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestDownloadRunner::cleanup()
{
    m_tester.reset();
    m_registry.reset();
    m_server.reset();
    m_store.reset();
}

void TestDownloadRunner::setSimultaneous(int n)
{
    Settings *settings = m_registry->settings();
    while (settings->simultaneous() < n)
        settings->increaseSimultaneous();
    while (settings->simultaneous() > n)
        settings->decreaseSimultaneous();
}

void TestDownloadRunner::queue(const QStringList &names, Fault fault,
                               const std::function<QByteArray(const QString &)> &body)
{
    PaperPathList paths;
    for (const QString &name : names) {
        m_server->serve(subjectFolder + name, body(name), fault);
        m_papers.insert(name, paper(name));
        paths.append(m_papers.value(name));
    }
    m_states->addToQueue(paths);
}

void TestDownloadRunner::givesUpAfterSevenTransfers_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("texts"); // empty: the percentages depend on timing
    QTest::addColumn<bool>("linearized");
    const QStringList plain{u"Downloading"_s, u"Retrying #0"_s, u"Retrying #1"_s, u"Retrying #2"_s,
                            u"Retrying #3"_s, u"Retrying #4"_s, u"Retrying #5"_s, u"Download failed"_s};
    // Each transfer's percentages (up to the half that arrives) fold into one "%".
    const QStringList halves{u"Downloading"_s, u"%"_s, u"Retrying #0"_s, u"%"_s,
                             u"Retrying #0"_s, u"%"_s, u"Retrying #1"_s, u"%"_s,
                             u"Retrying #2"_s, u"%"_s, u"Retrying #3"_s, u"%"_s,
                             u"Retrying #4"_s, u"%"_s, u"Retrying #5"_s, u"Download failed"_s};
    QTest::newRow("500") << Fault::ServerError << plain << false;
    QTest::newRow("404") << Fault::NotFound << plain << false;
    // Half the body and the close come in one burst: whether a percentage
    // shows first depends on how they are read.
    QTest::newRow("truncated body") << Fault::Truncated << QStringList() << false;
    QTest::newRow("stall") << Fault::Stall << halves << false;
    QTest::newRow("orderly close mid-body") << Fault::OrderlyClose << halves << false;
    QTest::newRow("abrupt close mid-body") << Fault::AbruptClose << halves << false;
    QTest::newRow("reset mid-body") << Fault::ResetMidBody << halves << false;
    // Not the file asked for: nothing is written, so no percentage shows.
    QTest::newRow("login page with 200") << Fault::LoginPage << plain << false;
    QTest::newRow("empty 200") << Fault::EmptyOk << plain << false;
    QTest::newRow("truncated gzip") << Fault::TruncatedGzip << plain << false;
    QTest::newRow("redirect to http") << Fault::RedirectHttp << plain << false;
    // No length announced: the body must show its end before it replaces anything.
    QTest::newRow("close-delimited body cut short") << Fault::NoLengthCut << QStringList() << false;
    QTest::newRow("close-delimited body cut short, HTTP/1.0") << Fault::NoLengthCutHttp10 << QStringList() << false;
    // Refused before a byte is written; the connection is not used again.
    QTest::newRow("length not a number") << Fault::LengthNotANumber << plain << false;
    QTest::newRow("two different lengths") << Fault::ConflictingLengths << plain << false;
    QTest::newRow("empty length") << Fault::EmptyLength << plain << false;
    QTest::newRow("blank length") << Fault::BlankLength << plain << false;
    // Not the paper's bytes, whatever its first bytes show.
    QTest::newRow("transfer coding besides chunked") << Fault::TransferCoded << plain << false;
    // Its first "%%EOF" lies within the last kilobyte of the part that came.
    QTest::newRow("linearized paper without a length, cut after its first page")
        << Fault::NoLengthCutEarly << QStringList() << true;
}

void TestDownloadRunner::givesUpAfterSevenTransfers()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, texts);
    QFETCH(bool, linearized);
    // Short only where the stall is the fault: a handshake slower than the
    // limit would count as a transfer the server never saw.
    if (fault == Fault::Stall) {
        TransferOptions options = m_runner->options();
        options.stallTimeout = std::chrono::milliseconds(800);
        m_runner->setOptions(options);
    }
    setSimultaneous(1);
    ProgressLog log(m_states);
    if (linearized)
        queue({u"bad.pdf"_s}, fault, [](const QString &name) { return linearizedPdf(40'000, name.toUtf8()); });
    else
        queue({u"bad.pdf"_s}, fault);
    queue({u"next.pdf"_s});
    QFile good(m_folder->filePath(u"bad.pdf"_s));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("a good copy from last week");
    good.close();

    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }, 30000));

    // Every transfer reaches the server, however the one before it ended.
    QCOMPARE(m_server->requestCount(subjectFolder + u"bad.pdf"_s), 7);
    QCOMPARE(m_server->requestCount(subjectFolder + u"next.pdf"_s), 1);
    QCOMPARE(m_states->downloads().size(), 1);
    QCOMPARE(m_states->downloads().constFirst().progress, u"Download failed"_s);
    if (!texts.isEmpty())
        QCOMPARE(withPercentagesFolded(log.of(m_papers.value(u"bad.pdf"_s))), texts);
    // The chain went on with the next paper, in the same folder.
    QCOMPARE(entries(m_folder->path()), (QStringList{u"bad.pdf"_s, u"next.pdf"_s}));
    QCOMPARE(contents(m_folder->filePath(u"bad.pdf"_s)), "a good copy from last week"_ba);
    QCOMPARE(contents(m_folder->filePath(u"next.pdf"_s)), bodyOf(u"next.pdf"_s));
    QCOMPARE(m_server->plainRequests(), 0);
}

void TestDownloadRunner::succeedsOnARetry()
{
    setSimultaneous(1);
    ProgressLog log(m_states);
    queue({u"flaky.pdf"_s, u"after.pdf"_s});
    m_server->failFirst(subjectFolder + u"flaky.pdf"_s, 3);

    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QCOMPARE(m_server->requestCount(subjectFolder + u"flaky.pdf"_s), 4);
    // The first three transfers got a 500; the body of the fourth may come in pieces.
    const QStringList texts = log.of(m_papers.value(u"flaky.pdf"_s));
    QCOMPARE(texts.first(3), (QStringList{u"Downloading"_s, u"Retrying #0"_s, u"Retrying #1"_s}));
    QCOMPARE(texts.constLast(), u"100%"_s);
    for (const QString &text : texts.mid(3))
        QVERIFY2(text.endsWith(u'%'), qPrintable(text));
    QVERIFY(m_states->downloads().isEmpty());
    QCOMPARE(contents(m_folder->filePath(u"flaky.pdf"_s)), bodyOf(u"flaky.pdf"_s));
    QCOMPARE(contents(m_folder->filePath(u"after.pdf"_s)), bodyOf(u"after.pdf"_s));
}

void TestDownloadRunner::percentagesOrSizes_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("announced length") << Fault::Slow << u"^\\d+%$"_s;
    QTest::newRow("close ends the body") << Fault::NoLength << u"^[\\d.]+ (bytes|kB)$"_s;
    QTest::newRow("chunked") << Fault::Chunked << u"^[\\d.]+ (bytes|kB)$"_s;
}

void TestDownloadRunner::percentagesOrSizes()
{
    QFETCH(Fault, fault);
    QFETCH(QString, pattern);
    ProgressLog log(m_states);
    queue({u"p.pdf"_s}, fault);
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QCOMPARE(contents(m_folder->filePath(u"p.pdf"_s)), bodyOf(u"p.pdf"_s));
    const QStringList texts = log.of(m_papers.value(u"p.pdf"_s));
    QCOMPARE(texts.value(0), u"Downloading"_s);
    QVERIFY(texts.size() >= 2);
    const QRegularExpression shape(pattern);
    for (const QString &text : texts.mid(1))
        QVERIFY2(shape.match(text).hasMatch(), qPrintable(text));
    if (fault == Fault::Slow) {
        QVERIFY(texts.size() >= 4);
        QCOMPARE(texts.constLast(), u"100%"_s);
    }
}

void TestDownloadRunner::chainsKeepTheirFolder()
{
    setSimultaneous(1);
    queue({u"first.pdf"_s}, Fault::Hold);
    m_server->failFirst(subjectFolder + u"first.pdf"_s, 1);
    m_runner->downloadFiles();
    // Its first transfer failed and the retry is held.
    QVERIFY(spin(
        [this] { return m_server->requestCount(subjectFolder + u"first.pdf"_s) == 2 && m_server->inFlight() == 1; }));

    QTemporaryDir later;
    m_registry->settings()->setPath(std::optional<QString>(later.path()));
    queue({u"second.pdf"_s, u"third.pdf"_s});
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_states->queue().isEmpty() && m_runner->chains() == 1; }));
    m_server->releaseHeld();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));

    QCOMPARE(entries(m_folder->path()), QStringList{u"first.pdf"_s});
    QCOMPARE(entries(later.path()), (QStringList{u"second.pdf"_s, u"third.pdf"_s}));
    QCOMPARE(contents(m_folder->filePath(u"first.pdf"_s)), bodyOf(u"first.pdf"_s));
}

void TestDownloadRunner::eachStartAddsUpToNChains()
{
    setSimultaneous(3);
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(u"held%1.pdf"_s.arg(i));
    queue(names, Fault::Hold);

    m_runner->downloadFiles();
    QCOMPARE(m_runner->chains(), 3);
    QCOMPARE(m_states->queue().size(), 7);
    QVERIFY(spin([this] { return m_server->inFlight() == 3; }));
    pause(150);
    QCOMPARE(m_server->maxInFlight(), 3);

    m_runner->downloadFiles();
    QCOMPARE(m_runner->chains(), 6);
    QVERIFY(spin([this] { return m_server->inFlight() == 6; }));
    pause(150);
    QCOMPARE(m_server->maxInFlight(), 6);

    QVERIFY(spin([this] {
        m_server->releaseHeld();
        return m_runner->chains() == 0;
    }));
    QCOMPARE(m_server->maxInFlight(), 6);
    QCOMPARE(entries(m_folder->path()), names);
}

void TestDownloadRunner::cancellingOneStopsItsTransferAndTheChainGoesOn()
{
    setSimultaneous(1);
    queue({u"held.pdf"_s}, Fault::Hold);
    queue({u"next.pdf"_s});
    m_runner->downloadFiles();
    QVERIFY(
        spin([this] { return m_server->inFlight() == 1 && m_states->downloads().constFirst().progress == u"50%"; }));

    m_states->removeDownload(u"held.pdf"_s);
    m_states->removeQueued(u"held.pdf"_s);
    QCOMPARE(m_runner->transfers(), 0);
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QCOMPARE(m_server->abortedByClient(), 1);
    m_server->releaseHeld();
    pause(100);
    QCOMPARE(m_server->requestCount(subjectFolder + u"held.pdf"_s), 1);
    QVERIFY(m_states->downloads().isEmpty());
    QCOMPARE(entries(m_folder->path()), QStringList{u"next.pdf"_s});
}

void TestDownloadRunner::cancelAllStopsEveryTransfer()
{
    setSimultaneous(3);
    queue({u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s, u"d.pdf"_s, u"e.pdf"_s}, Fault::Hold);
    QFile existing(m_folder->filePath(u"b.pdf"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_server->inFlight() == 3; }));

    m_states->clear();
    QCOMPARE(m_runner->transfers(), 0);
    QVERIFY(m_states->queue().isEmpty());
    QVERIFY(m_states->downloads().isEmpty());
    QVERIFY(spin([this] { return m_runner->chains() == 0 && m_server->abortedByClient() == 3; }));
    pause(100);
    QCOMPARE(m_server->totalRequests(), 3);
    QCOMPARE(entries(m_folder->path()), QStringList{u"b.pdf"_s});
    QCOMPARE(contents(m_folder->filePath(u"b.pdf"_s)), "kept"_ba);
}

void TestDownloadRunner::failureTextIsInTheLanguageOfGivingUp()
{
    setSimultaneous(1);
    queue({u"x.pdf"_s}, Fault::ServerError);
    AppLocalizations chinese(u"zh_Hans"_s);
    QCoreApplication::installTranslator(chinese.translator());
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QCOMPARE(m_states->downloads().constFirst().progress, u"下载失败"_s);

    QCoreApplication::removeTranslator(chinese.translator());
    queue({u"y.pdf"_s}, Fault::ServerError);
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QCOMPARE(m_states->downloads().at(0).progress, u"下载失败"_s);
    QCOMPARE(m_states->downloads().at(1).progress, u"Download failed"_s);
}

void TestDownloadRunner::storedSimultaneousIsClamped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chains");
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -4 << 1;
    QTest::newRow("too many") << 40 << 6;
}

void TestDownloadRunner::storedSimultaneousIsClamped()
{
    QFETCH(int, stored);
    QFETCH(int, chains);
    m_tester.reset();
    m_registry.reset();
    m_store->settings().setValue(QLatin1StringView(PreferenceKeys::simultaneous), stored);
    m_registry = std::make_unique<StateRegistry>(&m_store->settings(), &m_brightness);
    QCOMPARE(m_registry->settings()->simultaneous(), stored);
    m_states = m_registry->downloadStates();
    m_runner = m_registry->downloadRunner();
    TransferOptions options = TransferOptions::defaults();
    options.setBaseUrl(m_server->baseUrl());
    options.addCaFile(HttpsTestServer::caFile());
    m_runner->setOptions(options);

    QStringList names;
    for (int i = 0; i < 8; ++i)
        names.append(u"n%1.pdf"_s.arg(i));
    queue(names, Fault::Hold);
    m_runner->downloadFiles();
    QCOMPARE(m_runner->chains(), chains);
    m_states->clear();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
}

void TestDownloadRunner::noFolderStartsNoChain()
{
    m_registry->settings()->setPath(std::optional<QString>(QString()));
    queue({u"a.pdf"_s});
    m_runner->downloadFiles();
    QCOMPARE(m_runner->chains(), 0);
    QCOMPARE(m_states->queue().size(), 1);
    QCOMPARE(m_server->totalRequests(), 0);
}

void TestDownloadRunner::twinsByFileNameEndCleanly()
{
    // The same paper picked by two selections: two objects, one file name.
    setSimultaneous(2);
    m_server->serve(subjectFolder + u"twin.pdf"_s, bodyOf(u"twin.pdf"_s), Fault::Slow);
    m_states->addToQueue({paper(u"twin.pdf"_s), paper(u"twin.pdf"_s)});
    m_runner->downloadFiles();
    QCOMPARE(m_runner->transfers(), 2);
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    // The first success removed both entries, which stopped the other transfer.
    QVERIFY(m_states->downloads().isEmpty());
    QCOMPARE(entries(m_folder->path()), QStringList{u"twin.pdf"_s});
    QCOMPARE(contents(m_folder->filePath(u"twin.pdf"_s)), bodyOf(u"twin.pdf"_s));
}

void TestDownloadRunner::aSuccessLeavesItsTwinInAnotherFolderRunning()
{
    // The same paper into the download folder, held; then the folder is
    // changed and the paper queued and started again, and that one is done first.
    setSimultaneous(1);
    const QString name = u"twin.pdf"_s;
    queue({name}, Fault::Hold);
    const PaperPath first = m_papers.value(name);
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_server->inFlight() == 1; }));

    const QString later = m_folder->filePath(u"B"_s);
    m_registry->settings()->setPath(std::optional<QString>(later));
    queue({name});
    const PaperPath second = m_papers.value(name);
    ProgressLog log(m_states);
    m_runner->downloadFiles();
    QVERIFY(spin([this, &later, &name] { return QFile::exists(later + u'/' + name) && m_runner->chains() == 1; }));

    // The first one is not saved yet: it goes on, and its row stays.
    QCOMPARE(m_runner->transfers(), 1);
    QCOMPARE(m_states->downloads().size(), 1);
    QVERIFY(m_states->downloads().constFirst().path == first);
    QCOMPARE(m_server->abortedByClient(), 0);
    m_server->releaseHeld();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QVERIFY(m_states->downloads().isEmpty());
    QCOMPARE(contents(m_folder->filePath(name)), bodyOf(name));
    QCOMPARE(contents(later + u'/' + name), bodyOf(name));
    QCOMPARE(m_server->requestCount(subjectFolder + name), 2);
    QCOMPARE(log.of(first).constLast(), u"100%"_s);
    QVERIFY(!log.of(second).isEmpty());
}

void TestDownloadRunner::nextRunClearsWhatAKilledRunLeft()
{
    const QString folder = m_folder->path();
    QVERIFY(killWriterMidBody(folder));
    // And one killed between putting a finished paper under a hidden name
    // and renaming it over the old copy.
    writeFile(m_folder->filePath(u".quorvane-00c0ffee00c0ffee.part"_s), bodyOf(u"old.pdf"_s));
    const QStringList leftovers = entries(folder);
    QCOMPARE(leftovers.size(), 2);
    // Another instance still writing into the same folder.
    PartFile live;
    QVERIFY(live.openNamed(folder, u"live.pdf"_s));
    QVERIFY(live.write("%PDF-", 5));
    const QStringList written = entries(folder);
    // Not ours, however alike.
    const QStringList others{u".quorvane-00c0ffee00c0ffe.part"_s,
                             u".quorvane-00C0FFEE00C0FFEE.part"_s,
                             u"quorvane-00c0ffee00c0ffee.part"_s,
                             u".quorvane-00c0ffee00c0ffee.part.pdf"_s,
                             u".x.pdf.k3j2h1.part"_s,
                             u".part-k3j2h1"_s};
    for (const QString &name : others)
        writeFile(m_folder->filePath(name), "someone else's"_ba);

    setSimultaneous(1);
    queue({u"a.pdf"_s});
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));

    QStringList expected = others + written;
    for (const QString &name : leftovers)
        expected.removeOne(name);
    expected.append(u"a.pdf"_s);
    expected.sort();
    QCOMPARE(entries(folder), expected);
    for (const QString &name : others)
        QCOMPARE(contents(m_folder->filePath(name)), "someone else's"_ba);
    QVERIFY(live.commit());
    QCOMPARE(contents(m_folder->filePath(u"live.pdf"_s)), "%PDF-"_ba);
}

void TestDownloadRunner::leftoversThatCanOnlyBeReadAreRemovedToo()
{
    // Under a umask of 0222 part files are 0444. Run in a child without
    // capabilities, so that root too can open them for reading only.
    const QString folder = m_folder->path();
    enum Outcome { Removed, KeptTheKilled, RemovedTheLive, NoSetUp };
    const pid_t child = ::fork();
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[2] = {};
        if (::syscall(SYS_capset, &header, none) != 0)
            ::_exit(NoSetUp);
        ::umask(0222);
        if (!killWriterMidBody(folder))
            ::_exit(NoSetUp);
        const QStringList dead = entries(folder);
        PartFile live;
        if (dead.size() != 1 || !live.openNamed(folder, u"live.pdf"_s)
            || ::access(QFile::encodeName(folder + u'/' + dead.constFirst()).constData(), W_OK) == 0)
            ::_exit(NoSetUp);
        PartFile::removeLeftovers(folder);
        const QStringList left = entries(folder);
        ::_exit(left.contains(dead.constFirst()) ? KeptTheKilled : left.size() == 1 ? Removed : RemovedTheLive);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), int(Removed));
}

void TestDownloadRunner::downloadsDoNotWaitForTheSweep()
{
    // The sweep is slow: pressing Download does not wait for it, and the
    // transfers into the folder start once it is done.
    // Shared with the sweep, which may outlive a test that failed early.
    const auto gate = std::make_shared<QSemaphore>();
    // Opened whatever happens below, so that a failed check ends the test
    // rather than leaving the runner waiting for its sweep for ever.
    const auto open = qScopeGuard([gate] { gate->release(1000); });
    m_runner->setSweeper([gate](const QString &folder, const std::function<bool()> &keepGoing) {
        gate->acquire();
        PartFile::removeLeftovers(folder, keepGoing);
    });
    const QString leftover = m_folder->filePath(u".quorvane-00c0ffee00c0ffee.part"_s);
    writeFile(leftover, bodyOf(u"old.pdf"_s));

    setSimultaneous(2);
    queue({u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s});
    m_runner->downloadFiles();
    QCOMPARE(m_runner->chains(), 2);
    QCOMPARE(m_states->downloads().size(), 2);
    QCOMPARE(m_states->downloads().constFirst().progress, u"Downloading"_s);
    pause(200);
    QVERIFY(QFile::exists(leftover));
    QCOMPARE(m_server->totalRequests(), 0);
    // Cancelled while it waits: it never starts.
    m_states->removeDownload(u"a.pdf"_s);

    gate->release();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QVERIFY(!QFile::exists(leftover));
    QCOMPARE(m_server->requestCount(subjectFolder + u"a.pdf"_s), 0);
    QCOMPARE(entries(m_folder->path()), (QStringList{u"b.pdf"_s, u"c.pdf"_s}));
    for (const QString &name : {u"b.pdf"_s, u"c.pdf"_s})
        QCOMPARE(contents(m_folder->filePath(name)), bodyOf(name));
}

void TestDownloadRunner::destroyingTheRunnerStopsTheSweep()
{
    // A folder on a slow share: every entry takes a while to read. The
    // runner goes while the sweep is at the tenth entry; the sweep reads no
    // further, and the runner has waited for it.
    const QString folder = m_folder->path();
    for (int i = 0; i < 400; ++i)
        writeFile(m_folder->filePath(u"paper%1.pdf"_s.arg(i)), "%PDF-"_ba);
    // Shared with the sweep, which may outlive a test that failed early.
    struct Seen
    {
        std::atomic<int> read{0};
        std::atomic<bool> stop{false};
        QSemaphore atTenth;
    };
    const auto seen = std::make_shared<Seen>();
    m_runner->setSweeper([seen](const QString &swept, const std::function<bool()> &keepGoing) {
        PartFile::removeLeftovers(swept, [&] {
            if (++seen->read == 10) {
                seen->atTenth.release();
                // Until the runner asks it to stop; bounded, so a runner that
                // never asks makes the test fail rather than hang.
                for (int waited = 0; waited < 10'000 && keepGoing(); ++waited)
                    QThread::msleep(1);
                seen->stop = !keepGoing();
            }
            QThread::msleep(1);
            return keepGoing();
        });
    });
    setSimultaneous(1);
    queue({u"a.pdf"_s});
    m_runner->downloadFiles();
    QVERIFY(seen->atTenth.tryAcquire(1, 10'000));

    m_tester.reset();
    m_registry.reset();
    QVERIFY(seen->stop);
    QCOMPARE(seen->read.load(), 10);
    QCOMPARE(entries(folder).size(), 400);
    QCOMPARE(m_server->totalRequests(), 0);
}

void TestDownloadRunner::writeFailuresNameTheirCause_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full disk") << false << u"No space left on device"_s;
    QTest::newRow("read-only disk") << true << u"Read-only file system"_s;
}

void TestDownloadRunner::writeFailuresNameTheirCause()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    SmallDisk disk(256);
    if (!disk.isValid())
        QSKIP(qPrintable(SmallDisk::unavailableReason()));
    const QString folder = disk.path();
    writeFile(folder + u"/bad.pdf"_s, "a good copy from last week"_ba);
    if (readOnly)
        QVERIFY(disk.makeReadOnly());
    m_registry->settings()->setPath(std::optional<QString>(folder));
    setSimultaneous(1);
    // Four times what the disk holds.
    queue({u"bad.pdf"_s}, Fault::None, [](const QString &name) { return bodyOf(name, 1024 * 1024); });
    if (!readOnly)
        queue({u"next.pdf"_s});
    for (int attempt = 1; attempt <= 7; ++attempt) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(u"^attempt %1 of 7 \\S+/bad\\.pdf: WriteError: %2$"_s.arg(attempt).arg(cause)));
    }

    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }, 30000));
    QCOMPARE(m_server->requestCount(subjectFolder + u"bad.pdf"_s), 7);
    QCOMPARE(m_states->downloads().size(), 1);
    QCOMPARE(m_states->downloads().constFirst().progress, u"Download failed"_s);
    QCOMPARE(contents(folder + u"/bad.pdf"_s), "a good copy from last week"_ba);
    // The failed attempts gave their room back: a paper that fits is saved.
    if (!readOnly) {
        QCOMPARE(entries(folder), (QStringList{u"bad.pdf"_s, u"next.pdf"_s}));
        QCOMPARE(contents(folder + u"/next.pdf"_s), bodyOf(u"next.pdf"_s));
    }
}

void TestDownloadRunner::transferThreadsLeaveTheEnvironmentAlone()
{
    if (qEnvironmentVariableIsSet("QT_NO_THREADED_GLIB"))
        QSKIP("QT_NO_THREADED_GLIB was set before the test started");
    queue({u"a.pdf"_s});
    m_runner->downloadFiles();
    QVERIFY(spin([this] { return m_runner->chains() == 0; }));
    QVERIFY(!qEnvironmentVariableIsSet("QT_NO_THREADED_GLIB"));
    if (!qtLoopRouteAvailable())
        QSKIP("the Qt loop route is not available here: threads keep the loop Qt gives them");
    // They still run Qt's own loop rather than GLib's.
    TransferThreads threads;
    QThread *thread = threads.acquire();
    QVERIFY(spin([thread] { return thread->eventDispatcher() != nullptr; }));
    QVERIFY2(!thread->eventDispatcher()->inherits("QEventDispatcherGlib"),
             thread->eventDispatcher()->metaObject()->className());
}

int main(int argc, char *argv[])
{
    // Before any thread starts.
    SmallDisk::prepare();
    QCoreApplication app(argc, argv);
    TestDownloadRunner test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_download_runner.moc"
