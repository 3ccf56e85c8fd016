#include "shell/appearance.h"
#include "shell/locale_provider.h"
#include "shell/preferences.h"
#include "shell/settings.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"
#include "support/test_support.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace quorvane;

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesDefaults();
    void storedValuesAreKept_data();
    void storedValuesAreKept();
    void corruptStoreStartsWithDefaults();
    void damagedStoreKeepsWhatQtReads_data();
    void damagedStoreKeepsWhatQtReads();
    void languageAtStart_data();
    void languageAtStart();
    void setLocaleNotifiesThenWrites();
    void setLocaleOutOfRangeChangesNothing();
    void stepperBounds_data();
    void stepperBounds();
    void setPath_data();
    void setPath();
    void setPathCancelled();
    void automaticAppearance_data();
    void automaticAppearance();
    void followSystemReadsNow();
    void registryCreatesOnFirstLookup();
    void applicationStartsAndWritesStore();
};

void TestStartup::firstStartWritesDefaults()
{
    test::TempStore store;
    const StoredPreferences prefs = restorePreferences(store.settings());
    QCOMPARE(prefs.appearance, 0);
    QCOMPARE(prefs.path, QString());
    QCOMPARE(prefs.simultaneous, 3);
    QCOMPARE(prefs.language, -1);

    auto reopened = store.reopen();
    QCOMPARE(reopened->allKeys().size(), 4);
    QCOMPARE(reopened->value(u"appearance"_s).toInt(), 0);
    QVERIFY(reopened->contains(u"path"_s));
    QCOMPARE(reopened->value(u"path"_s).toString(), QString());
    QCOMPARE(reopened->value(u"simultaneous"_s).toInt(), 3);
    QCOMPARE(reopened->value(u"language"_s).toInt(), -1);
}

void TestStartup::storedValuesAreKept_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("afterStart");

    QTest::newRow("appearance dark") << u"appearance"_s << QVariant(2) << QVariant(2);
    QTest::newRow("appearance out of range kept") << u"appearance"_s << QVariant(7) << QVariant(7);
    QTest::newRow("appearance not a number") << u"appearance"_s << QVariant(u"dark"_s) << QVariant(0);
    QTest::newRow("path") << u"path"_s << QVariant(u"/home/me/Papers"_s) << QVariant(u"/home/me/Papers"_s);
    QTest::newRow("simultaneous out of range kept") << u"simultaneous"_s << QVariant(9) << QVariant(9);
    QTest::newRow("language") << u"language"_s << QVariant(1) << QVariant(1);
}

void TestStartup::storedValuesAreKept()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, afterStart);

    test::TempStore store;
    store.settings().setValue(key, stored);
    restorePreferences(store.settings());
    auto reopened = store.reopen();
    QCOMPARE(reopened->allKeys().size(), 4);
    QCOMPARE(reopened->value(key).toString(), afterStart.toString());
}

void TestStartup::corruptStoreStartsWithDefaults()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Quorvane.conf"_s);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[General]\nappearance=2\n\"unterminated=\x01\x02\n[[[\n");
    }
    QSettings settings(file, QSettings::IniFormat);
    const StoredPreferences prefs = restorePreferences(settings);
    settings.sync();
    QSettings reopened(file, QSettings::IniFormat);
    QCOMPARE(reopened.status(), QSettings::NoError);
    QCOMPARE(reopened.value(u"simultaneous"_s).toInt(), prefs.simultaneous);
    QCOMPARE(reopened.value(u"language"_s).toInt(), -1);
}

void TestStartup::damagedStoreKeepsWhatQtReads_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("afterStart"); // every key of the file written back

    const QStringList papersKept{u"appearance=0"_s, u"language=2"_s, u"path=/home/s/papers"_s, u"simultaneous=5"_s};
    QTest::newRow("section line without ]")
        << "[General\npath=/home/s/papers\nlanguage=2\nsimultaneous=5\n"_ba << papersKept;
    // Qt finds this one only once it reads the section, not when it opens the file.
    QTest::newRow("garbage line among good ones")
        << "[General]\npath=/home/s/papers\nnot a setting\nlanguage=2\nsimultaneous=5\n"_ba << papersKept;
    QTest::newRow("garbage line and a section line without ]")
        << "[General\nappearance=2\n%%%\npath=/home/s/papers\n"_ba
        << QStringList{u"appearance=2"_s, u"language=-1"_s, u"path=/home/s/papers"_s, u"simultaneous=3"_s};
    QTest::newRow("unusable value takes its default")
        << "[General\npath=/home/s/papers\nlanguage=2\nsimultaneous=many\n"_ba
        << QStringList{u"appearance=0"_s, u"language=2"_s, u"path=/home/s/papers"_s, u"simultaneous=3"_s};
    QTest::newRow("other sections kept") << "[General]\nlanguage=1\n[window\nwidth=800\n"_ba
                                         << QStringList{u"appearance=0"_s, u"language=1"_s, u"path="_s,
                                                        u"simultaneous=3"_s, u"window/width=800"_s};
}

void TestStartup::damagedStoreKeepsWhatQtReads()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, afterStart);

    // Qt keeps each file it parsed for the process: a second QSettings over
    // the same path neither parses the file again nor reports its errors. So
    // the damaged file gets a path of its own, and what was written is read
    // from a copy.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Quorvane.conf"_s);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    StoredPreferences prefs;
    {
        QSettings settings(file, QSettings::IniFormat);
        prefs = restorePreferences(settings);
    }
    const QString copy = dir.filePath(u"written.conf"_s);
    QVERIFY(QFile::copy(file, copy));
    QSettings written(copy, QSettings::IniFormat);
    QStringList stored;
    for (const QString &key : written.allKeys())
        stored << key + u'=' + written.value(key).toString();
    stored.sort();
    QCOMPARE(stored, afterStart);
    QCOMPARE(written.status(), QSettings::NoError); // after reading, as sections are parsed on first use

    const StoredPreferences read = readPreferences(written);
    QCOMPARE(prefs.appearance, read.appearance);
    QCOMPARE(prefs.path, read.path);
    QCOMPARE(prefs.simultaneous, read.simultaneous);
    QCOMPARE(prefs.language, read.language);
}

void TestStartup::languageAtStart_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QList<bool>>("selected");

    QTest::newRow("none chosen") << QVariant(-1) << u"en"_s << QList<bool>{true, false, false};
    QTest::newRow("english") << QVariant(0) << u"en"_s << QList<bool>{true, false, false};
    QTest::newRow("simplified") << QVariant(1) << u"zh_Hans"_s << QList<bool>{false, true, false};
    QTest::newRow("traditional") << QVariant(2) << u"zh_Hant"_s << QList<bool>{false, false, true};
    QTest::newRow("out of range") << QVariant(5) << u"en"_s << QList<bool>{true, false, false};
    QTest::newRow("not a number") << QVariant(u"zh"_s) << u"en"_s << QList<bool>{true, false, false};
}

static QString nameOf(const QLocale &locale)
{
    QString name = QLocale::languageToCode(locale.language());
    // English carries no script of its own; QLocale fills in Latin.
    if (locale.language() != QLocale::English && locale.script() != QLocale::AnyScript)
        name += u'_' + QLocale::scriptToCode(locale.script());
    return name;
}

void TestStartup::languageAtStart()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, localeName);
    QFETCH(QList<bool>, selected);

    test::TempStore store;
    store.settings().setValue(u"language"_s, stored);
    restorePreferences(store.settings());
    test::FakeBrightness brightness;
    StateRegistry registry(&store.settings(), &brightness);
    LocaleProvider *provider = registry.localeProvider();
    QCOMPARE(nameOf(provider->locale()), localeName);
    QCOMPARE(provider->selected(), selected);
}

void TestStartup::setLocaleNotifiesThenWrites()
{
    test::TempStore store;
    restorePreferences(store.settings());
    LocaleProvider provider(-1, &store.settings());
    QVariant storedWhenNotified;
    connect(&provider, &LocaleProvider::localeChanged, this,
            [&] { storedWhenNotified = store.settings().value(u"language"_s); });

    provider.setLocale(2);
    QCOMPARE(nameOf(provider.locale()), u"zh_Hant"_s);
    QCOMPARE(storedWhenNotified.toInt(), -1);
    QCOMPARE(store.reopen()->value(u"language"_s).toInt(), 2);
    // setLocale leaves the buttons' selection to setSelected.
    QCOMPARE(provider.selected(), (QList<bool>{true, false, false}));
    provider.setSelected(2);
    QCOMPARE(provider.selected(), (QList<bool>{false, false, true}));
}

void TestStartup::setLocaleOutOfRangeChangesNothing()
{
    test::TempStore store;
    restorePreferences(store.settings());
    LocaleProvider provider(1, &store.settings());
    QSignalSpy spy(&provider, &LocaleProvider::localeChanged);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, provider.setLocale(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, provider.setLocale(-1));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(nameOf(provider.locale()), u"zh_Hans"_s);
    QCOMPARE(store.reopen()->value(u"language"_s).toInt(), -1);
}

void TestStartup::stepperBounds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("expected");

    QTest::newRow("up from 3") << 3 << true << 4;
    QTest::newRow("up at 6 stays") << 6 << true << 6;
    QTest::newRow("down from 3") << 3 << false << 2;
    QTest::newRow("down at 1 stays") << 1 << false << 1;
    QTest::newRow("up from stored 0") << 0 << true << 1;
    QTest::newRow("down from stored 9") << 9 << false << 8;
    QTest::newRow("up from stored 9 unchanged") << 9 << true << 9;
}

void TestStartup::stepperBounds()
{
    QFETCH(int, start);
    QFETCH(bool, increase);
    QFETCH(int, expected);

    test::TempStore store;
    Settings settings(0, QString(), start, &store.settings());
    QSignalSpy spy(&settings, &Settings::simultaneousChanged);
    increase ? settings.increaseSimultaneous() : settings.decreaseSimultaneous();
    QCOMPARE(settings.simultaneous(), expected);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(store.reopen()->value(u"simultaneous"_s).toInt(), expected);
}

void TestStartup::setPath_data()
{
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QVariant(u"/home/me/Papers"_s) << u"/home/me/Papers"_s;
    QTest::newRow("mac volume prefix") << QVariant(u"/Volumes/Macintosh HD/Users/me"_s) << u"/Users/me"_s;
    QTest::newRow("prefix twice") << QVariant(u"/Volumes/Macintosh HD/a/Volumes/Macintosh HD/b"_s) << u"/a/b"_s;
    QTest::newRow("folder url") << QVariant(QUrl::fromLocalFile(u"/tmp/my papers"_s)) << u"/tmp/my papers"_s;
}

void TestStartup::setPath()
{
    QFETCH(QVariant, chosen);
    QFETCH(QString, expected);

    test::TempStore store;
    Settings settings(0, QString(), 3, &store.settings());
    QSignalSpy spy(&settings, &Settings::pathChanged);
    settings.setPath(chosen);
    QCOMPARE(settings.path(), expected);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(store.reopen()->value(u"path"_s).toString(), expected);
}

void TestStartup::setPathCancelled()
{
    test::TempStore store;
    store.settings().setValue(u"path"_s, u"/kept"_s);
    Settings settings(0, u"/kept"_s, 3, &store.settings());
    QSignalSpy spy(&settings, &Settings::pathChanged);
    settings.setPath(QVariant());
    settings.setPath(std::optional<QString>());
    QCOMPARE(settings.path(), u"/kept"_s);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(store.reopen()->value(u"path"_s).toString(), u"/kept"_s);
}

void TestStartup::automaticAppearance_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("platformDark");
    QTest::addColumn<bool>("isDark");

    QTest::newRow("auto, platform dark") << 0 << true << true;
    QTest::newRow("auto, platform light") << 0 << false << false;
    QTest::newRow("light ignores platform") << 1 << true << false;
    QTest::newRow("dark ignores platform") << 2 << false << true;
    QTest::newRow("unknown behaves as auto") << 7 << true << true;
    QTest::newRow("negative behaves as auto") << -3 << false << false;
}

void TestStartup::automaticAppearance()
{
    QFETCH(int, type);
    QFETCH(bool, platformDark);
    QFETCH(bool, isDark);

    test::FakeBrightness brightness;
    brightness.dark = platformDark;
    Appearance appearance(type, &brightness);
    QCOMPARE(appearance.isDark(), isDark);
}

void TestStartup::followSystemReadsNow()
{
    test::FakeBrightness brightness;
    brightness.dark = true;
    Appearance appearance(0, &brightness);
    QVERIFY(appearance.isDark());
    brightness.dark = false;
    QVERIFY(appearance.isDark()); // later platform changes are not followed
    QSignalSpy spy(&appearance, &Appearance::isDarkChanged);
    appearance.followSystem();
    QVERIFY(!appearance.isDark());
    appearance.setDark(true);
    QVERIFY(appearance.isDark());
    QCOMPARE(spy.count(), 2);
}

void TestStartup::registryCreatesOnFirstLookup()
{
    test::TempStore store;
    store.settings().setValue(u"path"_s, u"/papers"_s);
    restorePreferences(store.settings());
    test::FakeBrightness brightness;
    StateRegistry registry(&store.settings(), &brightness);

    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Quorvane.Core\nQtObject { property string path: Settings.path; "
                      "property int page: SidebarStates.selectedIndex }",
                      QUrl(u"qrc:/startup-test.qml"_s));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("path").toString(), u"/papers"_s);
    QCOMPARE(object->property("page").toInt(), 0);
    // The same objects the registry hands to C++ callers.
    registry.sidebarStates()->setIndex(4);
    QCOMPARE(object->property("page").toInt(), 4);
}

void TestStartup::applicationStartsAndWritesStore()
{
    const QString binary = QStringLiteral(QUORVANE_BINARY_DIR "/quorvane");
    if (!QFile::exists(binary))
        QSKIP("application binary not built");
    QTemporaryDir config;
    QProcess app;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, config.path());
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    app.setProcessEnvironment(env);
    app.start(binary, {});
    QVERIFY(app.waitForStarted());
    const QString conf = config.filePath(u"Quorvane/Quorvane.conf"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(conf), 10000);
    QTest::qWait(1500);
    QCOMPARE(app.state(), QProcess::Running); // the view tree loaded and the loop runs
    app.kill();
    app.waitForFinished();

    QSettings stored(conf, QSettings::NativeFormat);
    QCOMPARE(stored.value(u"appearance"_s).toInt(), 0);
    QCOMPARE(stored.value(u"path"_s).toString(), QString());
    QCOMPARE(stored.value(u"simultaneous"_s).toInt(), 3);
    QCOMPARE(stored.value(u"language"_s).toInt(), -1);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
