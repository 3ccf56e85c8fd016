#include "downloads/download_runner.h"
#include "downloads/download_states.h"
#include "downloads/downloads_page.h"
#include "shell/app_localizations.h"
#include "shell/locale_provider.h"
#include "shell/preferences.h"
#include "shell/settings.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"
#include "support/silent_server.h"
#include "support/test_support.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace quorvane;
using namespace Qt::StringLiterals;

namespace {

// One row as the page shows it: "name|progress|A" for active, "…|W" for waiting.
QStringList rowsOf(const DownloadRowsModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.append(index.data(DownloadRowsModel::NameRole).toString() + u'|'
                    + index.data(DownloadRowsModel::ProgressRole).toString() + u'|'
                    + (index.data(DownloadRowsModel::ActiveRole).toBool() ? u'A' : u'W'));
    }
    return rows;
}

PaperPath paper(const QString &name)
{
    return PaperPath(QStringList{u"IGCSE"_s, u"Agriculture (0600)"_s, u"2022"_s, name});
}

// Builds a queue from a compact script: "+name" queues a paper, ">" lets a
// chain take the first waiting paper, "=text" writes the progress of the
// last taken one.
void play(DownloadStates *states, const QStringList &script)
{
    PaperPath last;
    for (const QString &step : script) {
        if (step.startsWith(u'+')) {
            states->addToQueue({paper(step.mid(1))});
        } else if (step == u">") {
            last = states->queue().constFirst();
            states->removeFirstQueued();
            states->addDownload(last);
        } else if (step.startsWith(u'=')) {
            states->setProgress(last, step.mid(1));
        }
    }
}

class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestDownloadsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void changesArriveRowByRow();
    void burstsArriveAsOneUpdate();
    void cancel_data();
    void cancel();
    void tapActsOnThePaperAsItStandsNow_data();
    void tapActsOnThePaperAsItStandsNow();
    void cancelStopsTransfer();
    void languageChangeRetranslatesWaitingRows();
    void revealFolder();

private:
    std::unique_ptr<test::TempStore> m_store;
    test::FakeBrightness m_brightness;
    std::unique_ptr<StateRegistry> m_registry;
    std::unique_ptr<LanguageSwitcher> m_switcher;
};

void TestDownloadsPage::init()
{
    m_store = std::make_unique<test::TempStore>();
    restorePreferences(m_store->settings());
    m_registry = std::make_unique<StateRegistry>(&m_store->settings(), &m_brightness);
    m_switcher = std::make_unique<LanguageSwitcher>(m_registry->localeProvider(), nullptr);
}

void TestDownloadsPage::cleanup()
{
    m_switcher.reset();
    m_registry.reset();
    m_store.reset();
}

void TestDownloadsPage::rows_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("active only") << QStringList{u"+a.pdf"_s, u"+b.pdf"_s, u">"_s, u"=42%"_s, u">"_s}
                                 << QStringList{u"a.pdf|42%|A"_s, u"b.pdf|Downloading|A"_s};
    QTest::newRow("waiting only") << QStringList{u"+a.pdf"_s, u"+b.pdf"_s}
                                  << QStringList{u"a.pdf|Waiting|W"_s, u"b.pdf|Waiting|W"_s};
    QTest::newRow("active, failed and waiting")
        << QStringList{u"+a.pdf"_s, u"+b.pdf"_s,       u"+c.pdf"_s, u"+d.pdf"_s,
                       u">"_s,      u"=Retrying #2"_s, u">"_s,      u"=Download failed"_s}
        << QStringList{u"a.pdf|Retrying #2|A"_s, u"b.pdf|Download failed|A"_s, u"c.pdf|Waiting|W"_s,
                       u"d.pdf|Waiting|W"_s};
    QTest::newRow("same paper twice") << QStringList{u"+a.pdf"_s, u"+a.pdf"_s, u">"_s}
                                      << QStringList{u"a.pdf|Downloading|A"_s, u"a.pdf|Waiting|W"_s};
}

void TestDownloadsPage::rows()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, rows);

    // One model made before the changes and one after: both must agree.
    DownloadRowsModel following(m_registry.get());
    following.setRefreshInterval(0);
    QAbstractItemModelTester tester(&following);
    play(m_registry->downloadStates(), script);
    DownloadRowsModel fresh(m_registry.get());

    QCOMPARE(rowsOf(following), rows);
    QCOMPARE(rowsOf(fresh), rows);
    QCOMPARE(following.count(), rows.size());
}

void TestDownloadsPage::changesArriveRowByRow()
{
    DownloadStates *states = m_registry->downloadStates();
    play(states, {u"+a.pdf"_s, u"+b.pdf"_s, u"+c.pdf"_s, u"+d.pdf"_s, u">"_s, u">"_s});
    DownloadRowsModel model(m_registry.get());
    model.setRefreshInterval(0);
    QAbstractItemModelTester tester(&model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // A progress report repaints its own row's progress and nothing else.
    states->setProgress(states->downloads().at(1).path, u"7%"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{DownloadRowsModel::ProgressRole});

    // A chain taking the next paper: the first waiting row goes, an active row comes.
    play(states, {u">"_s});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(rowsOf(model),
             (QStringList{u"a.pdf|Downloading|A"_s, u"b.pdf|7%|A"_s, u"c.pdf|Downloading|A"_s, u"d.pdf|Waiting|W"_s}));

    // A finished paper: its row alone goes.
    states->removeDownload(u"a.pdf"_s);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(layout.count(), 0);
    QCOMPARE(changed.count(), 1);
}

void TestDownloadsPage::burstsArriveAsOneUpdate()
{
    DownloadStates *states = m_registry->downloadStates();
    QStringList script;
    for (int i = 0; i < 40; ++i)
        script.append(u"+p%1.pdf"_s.arg(i));
    play(states, script + QStringList{u">"_s, u">"_s, u">"_s});
    DownloadRowsModel model(m_registry.get());
    model.setRefreshInterval(60);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counted(&model, &DownloadRowsModel::countChanged);

    // Chains reporting progress and finishing papers many times within one interval.
    for (int step = 0; step < 10; ++step) {
        for (const DownloadEntry &entry : states->downloads())
            states->setProgress(entry.path, QString::number(step * 10) + u'%');
        const PaperPath done = states->downloads().constFirst().path;
        states->removeDownload(done.fileName());
        play(states, {u">"_s});
    }
    const QStringList shown = rowsOf(model);
    QTRY_VERIFY(rowsOf(model) != shown);
    QCOMPARE(rowsOf(model), rowsOf(DownloadRowsModel(m_registry.get())));
    QCOMPARE(model.count(), 30);
    // One update: the finished rows went in one run and the newly taken
    // ones came in one run, with their latest progress.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(counted.count(), 1);

    // Ten reports for each running paper: one repaint of the three rows.
    for (int step = 0; step < 10; ++step) {
        for (const DownloadEntry &entry : states->downloads())
            states->setProgress(entry.path, QString::number(step) + u'%');
    }
    QTRY_COMPARE(model.index(0).data(DownloadRowsModel::ProgressRole).toString(), u"9%"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);

    // The user's own change is shown at once, without waiting.
    states->removeQueued(u"p39.pdf"_s);
    model.refresh();
    QCOMPARE(model.count(), 29);
}

void TestDownloadsPage::cancel_data()
{
    QTest::addColumn<int>("row"); // -1: "Cancel All"
    QTest::addColumn<QStringList>("rows");

    // Before the tap: a.pdf active, b.pdf given up, then a.pdf, c.pdf, b.pdf, a.pdf waiting.
    QTest::newRow("waiting row takes its twins along")
        << 2
        << QStringList{u"a.pdf|Downloading|A"_s, u"b.pdf|Download failed|A"_s, u"c.pdf|Waiting|W"_s,
                       u"b.pdf|Waiting|W"_s};
    QTest::newRow("active row also empties its waiting twins")
        << 0 << QStringList{u"b.pdf|Download failed|A"_s, u"c.pdf|Waiting|W"_s, u"b.pdf|Waiting|W"_s};
    QTest::newRow("given-up row") << 1
                                  << QStringList{u"a.pdf|Downloading|A"_s, u"a.pdf|Waiting|W"_s, u"c.pdf|Waiting|W"_s,
                                                 u"a.pdf|Waiting|W"_s};
    QTest::newRow("cancel all") << -1 << QStringList{};
}

void TestDownloadsPage::cancel()
{
    QFETCH(int, row);
    QFETCH(QStringList, rows);

    DownloadStates *states = m_registry->downloadStates();
    play(states,
         {u"+a.pdf"_s, u"+b.pdf"_s, u">"_s, u">"_s, u"=Download failed"_s, u"+a.pdf"_s, u"+c.pdf"_s, u"+b.pdf"_s,
          u"+a.pdf"_s});
    DownloadRowsModel model(m_registry.get());
    model.setRefreshInterval(0);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.count(), 6);
    const int bannerPage = 1;
    states->setBannerPage(bannerPage);

    DownloadsPageActions actions(m_registry.get());
    if (row < 0)
        actions.cancelAll();
    else
        model.cancel(row);

    QCOMPARE(rowsOf(model), rows);
    QCOMPARE(states->bannerPage(), bannerPage);
    // Nothing listed: a second cancel all changes nothing.
    if (row < 0) {
        actions.cancelAll();
        QCOMPARE(model.count(), 0);
    }
}

void TestDownloadsPage::tapActsOnThePaperAsItStandsNow_data()
{
    QTest::addColumn<QStringList>("before"); // drawn on the rows
    QTest::addColumn<QStringList>("since");  // not drawn yet when the row is tapped
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("entries"); // left in DownloadStates, "name|progress"

    QTest::newRow("drawn waiting, taken since: its download is cancelled")
        << QStringList{u"+a.pdf"_s, u"+b.pdf"_s} << QStringList{u">"_s, u"=40%"_s} << 0
        << QStringList{u"b.pdf|Waiting|W"_s} << QStringList{};
    QTest::newRow("drawn waiting, its twin taken since: only the waiting go")
        << QStringList{u"+a.pdf"_s, u"+b.pdf"_s, u"+a.pdf"_s} << QStringList{u">"_s} << 2
        << QStringList{u"a.pdf|Downloading|A"_s, u"b.pdf|Waiting|W"_s} << QStringList{u"a.pdf|Downloading"_s};
    QTest::newRow("waiting twin of an active paper: only the waiting go")
        << QStringList{u"+a.pdf"_s, u"+a.pdf"_s, u"+b.pdf"_s, u">"_s} << QStringList{} << 1
        << QStringList{u"a.pdf|Downloading|A"_s, u"b.pdf|Waiting|W"_s} << QStringList{u"a.pdf|Downloading"_s};
    QTest::newRow("drawn waiting, still waiting")
        << QStringList{u"+a.pdf"_s, u"+b.pdf"_s} << QStringList{u"+c.pdf"_s} << 1
        << QStringList{u"a.pdf|Waiting|W"_s, u"c.pdf|Waiting|W"_s} << QStringList{};
}

void TestDownloadsPage::tapActsOnThePaperAsItStandsNow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, since);
    QFETCH(int, row);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, entries);

    DownloadStates *states = m_registry->downloadStates();
    play(states, before);
    DownloadRowsModel model(m_registry.get());
    // Rows catch up long after the tap.
    model.setRefreshInterval(60'000);
    QAbstractItemModelTester tester(&model);
    const QStringList drawn = rowsOf(model);
    play(states, since);
    QCOMPARE(rowsOf(model), drawn);

    model.cancel(row);
    QCOMPARE(rowsOf(model), rows);
    QStringList left;
    for (const DownloadEntry &entry : states->downloads())
        left.append(entry.path.fileName() + u'|' + entry.progress);
    QCOMPARE(left, entries);
}

void TestDownloadsPage::cancelStopsTransfer()
{
    test::SilentServer server;
    QTemporaryDir folder;
    QVERIFY(server.serveDownloads(m_registry.get(), folder.path()));
    m_registry->settings()->decreaseSimultaneous();
    QCOMPARE(m_registry->settings()->simultaneous(), 2);

    DownloadStates *states = m_registry->downloadStates();
    play(states, {u"+a.pdf"_s, u"+b.pdf"_s, u"+c.pdf"_s, u"+b.pdf"_s});
    DownloadRowsModel model(m_registry.get());
    model.setRefreshInterval(0);
    QAbstractItemModelTester tester(&model);
    downloadFiles(m_registry.get());
    DownloadRunner *runner = m_registry->downloadRunner();
    QCOMPARE(runner->transfers(), 2);

    // b.pdf goes with its waiting twin; its chain moves on to c.pdf.
    QCOMPARE(rowsOf(model).value(1), u"b.pdf|Downloading|A"_s);
    model.cancel(1);
    QCOMPARE(runner->transfers(), 1);
    QTRY_COMPARE(rowsOf(model), (QStringList{u"a.pdf|Downloading|A"_s, u"c.pdf|Downloading|A"_s}));
    QCOMPARE(runner->transfers(), 2);

    DownloadsPageActions(m_registry.get()).cancelAll();
    QCOMPARE(runner->transfers(), 0);
    QTRY_COMPARE(runner->chains(), 0);
    QCOMPARE(model.count(), 0);
}

void TestDownloadsPage::languageChangeRetranslatesWaitingRows()
{
    DownloadStates *states = m_registry->downloadStates();
    play(states, {u"+a.pdf"_s, u"+b.pdf"_s, u"+c.pdf"_s, u">"_s, u"=Download failed"_s});
    DownloadRowsModel model(m_registry.get());
    model.setRefreshInterval(0);
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    m_registry->localeProvider()->setLocale(1);
    // Failure texts stay in the language they were written in.
    QTRY_COMPARE(rowsOf(model), (QStringList{u"a.pdf|Download failed|A"_s, u"b.pdf|等待中|W"_s, u"c.pdf|等待中|W"_s}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);

    // Rows queued later come in the language in use.
    play(states, {u"+d.pdf"_s});
    QCOMPARE(model.index(3).data(DownloadRowsModel::ProgressRole).toString(), u"等待中"_s);
    m_registry->localeProvider()->setLocale(0);
    QTRY_COMPARE(model.index(3).data(DownloadRowsModel::ProgressRole).toString(), u"Waiting"_s);
}

void TestDownloadsPage::revealFolder()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"file"_s); });
    DownloadsPageActions actions(m_registry.get());

    // No folder chosen: the settings page, where one is chosen.
    QCOMPARE(m_registry->sidebarStates()->selectedIndex(), 0);
    QVERIFY(!actions.revealFolder());
    QCOMPARE(m_registry->sidebarStates()->selectedIndex(), 4);
    QVERIFY(catcher.opened.isEmpty());

    // A chosen folder that is not there yet is made, then opened.
    QTemporaryDir root;
    const QString folder = root.filePath(u"Past Papers/IGCSE"_s);
    m_registry->settings()->setPath(std::optional<QString>(folder));
    QVERIFY(actions.revealFolder());
    QVERIFY(QDir(folder).exists());
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
}

QTEST_MAIN(TestDownloadsPage)
#include "tst_downloads_page.moc"
