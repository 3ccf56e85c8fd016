#include "shell/fonts.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontDatabase>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace quorvane;

namespace {

const QString kMapPath = QStringLiteral(QUORVANE_SOURCE_DIR "/tools/icons/icon_map.tsv");
const QString kArgsPath = QStringLiteral(QUORVANE_BINARY_DIR "/fonts/make_icon_font.args");

struct IconEntry
{
    char32_t codePoint;
    QString glyph;
};

QList<IconEntry> readIconMap()
{
    QList<IconEntry> entries;
    QFile file(kMapPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cols = line.split(u'\t');
        bool ok = false;
        const uint cp = cols.value(0).toUInt(&ok);
        entries.append({ok ? char32_t(cp) : 0, cols.value(1)});
    }
    return entries;
}

QRawFont iconRawFont(int pixelSize)
{
    QFont font(iconFontFamily());
    font.setPixelSize(pixelSize);
    return QRawFont::fromFont(font);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The build's own command line for make_icon_font.py, without --output.
QStringList iconToolCommand()
{
    QStringList lines = QString::fromUtf8(readAll(kArgsPath)).split(u'\n', Qt::SkipEmptyParts);
    return lines;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void embeddedFonts_data();
    void embeddedFonts();
    void interWeights_data();
    void interWeights();
    void iconMapCovered();
    void iconFontHoldsOnlyTheMap();
    void iconLineIsOneEm();
    void chineseFallsBackToCjk();
    void iconFontRebuildsIdentically();
    void iconToolRejectsBadMaps_data();
    void iconToolRejectsBadMaps();
};

void TestFonts::initTestCase()
{
    registerFonts();
    registerFonts(); // a second call must not register duplicates or fail
}

void TestFonts::embeddedFonts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");

    QTest::newRow("Inter 400") << u"Inter-Regular.otf"_s << u"Inter"_s << u"Regular"_s;
    QTest::newRow("Inter 500") << u"Inter-Medium.otf"_s << u"Inter"_s << u"Medium"_s;
    QTest::newRow("Inter 600") << u"Inter-SemiBold.otf"_s << u"Inter"_s << u"SemiBold"_s;
    QTest::newRow("Inter 700") << u"Inter-Bold.otf"_s << u"Inter"_s << u"Bold"_s;
    QTest::newRow("JetBrains Mono") << u"JetBrainsMono-Regular.ttf"_s << u"JetBrains Mono"_s << u"Regular"_s;
    QTest::newRow("icons") << u"QuorvaneIcons.ttf"_s << u"Quorvane Icons"_s << u"Regular"_s;
}

void TestFonts::embeddedFonts()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(QString, style);

    const QByteArray data = readAll(u":/fonts/"_s + file);
    QVERIFY2(!data.isEmpty(), qPrintable(u":/fonts/"_s + file + u" is missing"_s));
    const QRawFont raw(data, 16);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    QCOMPARE(raw.styleName().remove(u' '), style);
    QVERIFY(QFontDatabase::families().contains(family));
}

void TestFonts::interWeights_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("style");

    QTest::newRow("400") << 400 << u"Regular"_s;
    QTest::newRow("500") << 500 << u"Medium"_s;
    QTest::newRow("600") << 600 << u"Semi Bold"_s;
    QTest::newRow("700") << 700 << u"Bold"_s;
}

void TestFonts::interWeights()
{
    QFETCH(int, weight);
    QFETCH(QString, style);

    QFont font(u"Inter"_s);
    font.setPixelSize(40);
    font.setWeight(QFont::Weight(weight));
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), u"Inter"_s);
    QCOMPARE(raw.weight(), weight);
    // Fontconfig may spell the style with or without the blank.
    QCOMPARE(raw.styleName().remove(u' '), QString(style).remove(u' '));

    // Titles at weight 500 must not look like body text at 400: the outlines differ.
    if (weight != 400) {
        font.setWeight(QFont::Normal);
        const QRawFont regular = QRawFont::fromFont(font);
        const quint32 glyph = raw.glyphIndexesForString(u"Q"_s).value(0);
        const quint32 regularGlyph = regular.glyphIndexesForString(u"Q"_s).value(0);
        QVERIFY(raw.pathForGlyph(glyph) != regular.pathForGlyph(regularGlyph));
    }
}

void TestFonts::iconMapCovered()
{
    const QList<IconEntry> entries = readIconMap();
    QVERIFY2(entries.size() > 80, qPrintable(u"icon map not read from "_s + kMapPath));

    const QRawFont raw = iconRawFont(20);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), iconFontFamily());
    for (const IconEntry &e : entries) {
        QVERIFY2(e.codePoint != 0, qPrintable(u"bad code point for "_s + e.glyph));
        const QString text = QString::fromUcs4(&e.codePoint, 1);
        QVERIFY2(raw.supportsCharacter(e.codePoint),
                 qPrintable(u"%1 (%2) missing"_s.arg(uint(e.codePoint)).arg(e.glyph)));
        const quint32 glyph = raw.glyphIndexesForString(text).value(0);
        QVERIFY2(!raw.pathForGlyph(glyph).isEmpty(),
                 qPrintable(u"%1 (%2) has no outline"_s.arg(uint(e.codePoint)).arg(e.glyph)));
    }
}

void TestFonts::iconFontHoldsOnlyTheMap()
{
    // The source font has its own private-use code points; none may leak into ours,
    // or a wrong code point in a view would still draw some unrelated icon.
    const QList<IconEntry> entries = readIconMap();
    QSet<char32_t> mapped;
    for (const IconEntry &e : entries)
        mapped.insert(e.codePoint);

    const QRawFont raw = iconRawFont(20);
    int stray = 0;
    for (char32_t cp = 0xE000; cp <= 0xF8FF; ++cp) {
        if (!mapped.contains(cp) && raw.supportsCharacter(cp))
            ++stray;
    }
    QCOMPARE(stray, 0);
    QVERIFY(!raw.supportsCharacter(u'A'));
}

void TestFonts::iconLineIsOneEm()
{
    // An icon Text of pixel size N is N x N, so rows line up with their fixed gaps.
    for (int size : {17, 20, 30, 48}) {
        const QRawFont raw = iconRawFont(size);
        QCOMPARE(qRound(raw.ascent() + raw.descent()), size);
        const char32_t chevron = 59441;
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&chevron, 1));
        QCOMPARE(qRound(raw.advancesForGlyphIndexes(glyphs).value(0).x()), size);
    }
}

void TestFonts::chineseFallsBackToCjk()
{
    bool haveCjk = false;
    for (const QString &family : QFontDatabase::families())
        haveCjk = haveCjk || family.contains(u"CJK"_s);
    if (!haveCjk)
        QSKIP("Noto Sans CJK (fonts-noto-cjk) is not installed");

    QFont font(u"Inter"_s);
    font.setPixelSize(14);
    QTextLayout layout(u"试卷"_s, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QVERIFY(!runs.isEmpty());
    for (const QGlyphRun &run : runs) {
        QVERIFY2(run.rawFont().familyName().contains(u"CJK"_s), qPrintable(run.rawFont().familyName()));
        for (quint32 glyph : run.glyphIndexes())
            QVERIFY(glyph != 0);
    }
}

void TestFonts::iconFontRebuildsIdentically()
{
    const QStringList command = iconToolCommand();
    if (command.size() < 2)
        QSKIP("no make_icon_font.args in the build tree");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray embedded = readAll(u":/fonts/QuorvaneIcons.ttf"_s);
    QVERIFY(!embedded.isEmpty());

    for (const QString &name : {u"first.ttf"_s, u"second.ttf"_s}) {
        const QString out = dir.filePath(name);
        QProcess tool;
        tool.start(command.first(), command.mid(1) << u"--output"_s << out);
        QVERIFY(tool.waitForFinished(120000));
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
                 tool.readAllStandardError().constData());
        QVERIFY2(readAll(out) == embedded, qPrintable(name + u" differs from the embedded font"_s));
    }
}

void TestFonts::iconToolRejectsBadMaps_data()
{
    QTest::addColumn<QByteArray>("map");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("unknown glyph") << QByteArray("59437\tchevron-down\tok\n59441\tno-such-glyph\tx\n")
                                   << QByteArray("no-such-glyph");
    QTest::newRow("code point twice") << QByteArray("59437\tchevron-down\ta\n59437\tchevron-up\tb\n")
                                      << QByteArray("already mapped");
    QTest::newRow("outside private use") << QByteArray("65\tchevron-down\tA\n") << QByteArray("private use");
    QTest::newRow("not a number") << QByteArray("E82D\tchevron-down\thex\n") << QByteArray("not a decimal");
    QTest::newRow("no glyph column") << QByteArray("59437\n") << QByteArray("expected");
    QTest::newRow("empty map") << QByteArray("# nothing\n\n") << QByteArray("no mappings");
}

void TestFonts::iconToolRejectsBadMaps()
{
    QFETCH(QByteArray, map);
    QFETCH(QByteArray, message);

    QStringList command = iconToolCommand();
    if (command.size() < 2)
        QSKIP("no make_icon_font.args in the build tree");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mapPath = dir.filePath(u"map.tsv"_s);
    QFile mapFile(mapPath);
    QVERIFY(mapFile.open(QIODevice::WriteOnly));
    mapFile.write(map);
    mapFile.close();

    const qsizetype mapArg = command.indexOf(u"--map"_s);
    QVERIFY(mapArg > 0 && mapArg + 1 < command.size());
    command[mapArg + 1] = mapPath;
    const QString out = dir.filePath(u"out.ttf"_s);

    QProcess tool;
    tool.start(command.first(), command.mid(1) << u"--output"_s << out);
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY(tool.exitCode() != 0);
    const QByteArray err = tool.readAllStandardError();
    QVERIFY2(err.contains(message), err.constData());
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
