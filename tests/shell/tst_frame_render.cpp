// Pixels of the real window, drawn by a real renderer (runs under Xvfb).

#include "tst_frame_window.h"

#include "shell/appearance.h"
#include "shell/locale_provider.h"
#include "shell/shadow_layer.h"
#include "shell/sidebar_states.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>

using namespace quorvane;
using namespace Qt::StringLiterals;

namespace {

double coverage1d(double x, double a, double b, double sigma)
{
    const double s = sigma * std::sqrt(2.0);
    return 0.5 * (std::erf((b - x) / s) - std::erf((a - x) / s));
}

int countPixels(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) | 0xFF000000) == colour;
    return count;
}

// A system whose locale is not Chinese, the common case for a student who
// picks Chinese in the application; fontconfig reads it when it starts.
const bool systemLocaleNotChinese = [] {
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("FC_LANG");
    return true;
}();

// The strokes of a dark text on a light ground: darkness per pixel, cut to
// the box the strokes cover and scaled to one size, so that two renderings
// compare stroke by stroke.
QImage inkOf(const QImage &image)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    grey.invertPixels();
    QRect box;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            if (line[x] > 96)
                box |= QRect(x, y, 1, 1);
        }
    }
    return grey.copy(box).scaled(96, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

qint64 inkDistance(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    }
    return sum;
}

// `text` drawn by QPainter in one face alone.
QImage drawnIn(const QString &text, const QString &family, const QFont &like)
{
    QFont font(like);
    font.setFamilies({family});
    font.setStyleStrategy(QFont::NoFontMerging);
    const int size = font.pixelSize();
    QImage image(size * int(text.size() + 2), size * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

class TestFrameRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void appearancePressRecolours();
    void shadowMatchesTheGaussian_data();
    void shadowMatchesTheGaussian();
    void selectedSidebarItemCastsShadow();
    void folderDialogFollowsAppearance();
    void hanFormsFollowTheLanguage_data();
    void hanFormsFollowTheLanguage();

private:
    QImage grab() { return m_app->window()->grabWindow(); }

    std::unique_ptr<test::FrameWindow> m_app;
};

void TestFrameRender::init()
{
    m_app = std::make_unique<test::FrameWindow>();
    QVERIFY(m_app->ready());
}

void TestFrameRender::cleanup()
{
    m_app.reset();
}

void TestFrameRender::appearancePressRecolours()
{
    m_app->registry()->sidebarStates()->setIndex(4);
    QTRY_VERIFY(m_app->page() && m_app->find(u"appearance1"_s, m_app->page()));
    QQuickItem *title = m_app->findText(u"Settings"_s, m_app->page());
    const QRect titleArea = title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).toRect();
    // An empty spot of the page area, below the form.
    const QPoint empty(700, 700);

    struct Step
    {
        const char *button;
        QRgb background;
        QRgb text;
        QRgb other;
    };
    for (const Step &step : {Step{"appearance2", 0xFF212121, 0xFFFFFFFF, 0xFF000000},
                             Step{"appearance1", 0xFFFAFAFA, 0xFF000000, 0xFFFFFFFF}}) {
        m_app->click(m_app->find(QString::fromLatin1(step.button), m_app->page()));
        QTRY_COMPARE(grab().pixel(empty), step.background);
        const QImage image = grab();
        QCOMPARE(image.pixel(120, 400), step.background); // the sidebar
        // The title's strokes are drawn in the text colour; none in the other.
        QVERIFY(countPixels(image, titleArea, step.text) > 50);
        QCOMPARE(countPixels(image, titleArea, step.other), 0);
    }
}

void TestFrameRender::shadowMatchesTheGaussian_data()
{
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<qreal>("spread");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("blur 20") << 20.0 << 0.0 << QPoint(0, 0);
    QTest::newRow("raised layer") << 8.0 << -2.0 << QPoint(0, 4);
    QTest::newRow("thin") << 2.0 << 0.0 << QPoint(0, 1);
}

void TestFrameRender::shadowMatchesTheGaussian()
{
    QFETCH(qreal, blur);
    QFETCH(qreal, spread);
    QFETCH(QPoint, offset);

    // An opaque black layer under a 200 x 100 box left empty, on white.
    QQuickItem *scene = m_app->build("Rectangle { width: 1024; height: 768; color: \"white\"\n"
                                     "BoxShadow { objectName: \"probe\"; x: 400; y: 300; width: 200; height: 100 } }");
    QVERIFY(scene);
    QQuickItem *probe = m_app->find(u"probe"_s, scene);
    QVERIFY(probe);
    const ShadowLayer layer{Qt::black, qreal(offset.x()), qreal(offset.y()), blur, spread};
    probe->setProperty("layers", toVariantList({layer}));
    QTRY_VERIFY(grab().pixel(500, 350) != 0xFFFFFFFF);
    const QImage image = grab();

    const double sigma = blur / 2;
    const double left = 400 + offset.x() - spread, right = 600 + offset.x() + spread;
    const double top = 300 + offset.y() - spread, bottom = 400 + offset.y() + spread;
    int worst = 0;
    for (int y = 250; y < 450; y += 3) {
        for (int x = 350; x < 650; x += 3) {
            const double alpha = coverage1d(x + 0.5, left, right, sigma) * coverage1d(y + 0.5, top, bottom, sigma);
            const int expected = int(std::lround(255 * (1 - alpha)));
            worst = std::max(worst, std::abs(qRed(image.pixel(x, y)) - expected));
        }
    }
    QVERIFY2(worst <= 4, qPrintable(u"largest difference %1"_s.arg(worst)));
}

void TestFrameRender::selectedSidebarItemCastsShadow()
{
    QQuickItem *batch = m_app->sidebarItem(0);
    QQuickItem *browse = m_app->sidebarItem(1);
    // The 4 free below an item's button, in the middle of the item.
    const auto strip = [](QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() - 2)).toPoint();
    };
    QTRY_VERIFY(qRed(grab().pixel(strip(batch))) < 0xFA);
    QCOMPARE(grab().pixel(strip(browse)), 0xFFFAFAFAu);

    m_app->click(browse);
    QTRY_COMPARE(grab().pixel(strip(batch)), 0xFFFAFAFAu);
    QTRY_VERIFY(qRed(grab().pixel(strip(browse))) < 0xFA);
}

// Qt Quick's folder dialog is drawn in the application's palette: dark in the
// dark appearance, light in the light one, also when switched while open.
void TestFrameRender::folderDialogFollowsAppearance()
{
    m_app->registry()->sidebarStates()->setIndex(4);
    QTRY_VERIFY(m_app->page() && m_app->find(u"appearance2"_s, m_app->page()));
    m_app->click(m_app->find(u"appearance2"_s, m_app->page()));

    // An empty folder, so the list shows the dialog's own background.
    QTemporaryDir empty;
    m_app->click(m_app->find(u"downloadPathButton"_s, m_app->page()));
    QObject *dialog = m_app->page()->findChild<QObject *>(u"folderDialog"_s);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("visible").toBool());
    // FolderDialogLook knows Qt 6.4's private parts; on a Qt that names them
    // otherwise it leaves the dialog as Qt draws it, and there is nothing to see.
    if (!QTest::qWaitFor([this] { return m_app->quickFolderDialog(); }))
        QSKIP("the dialog shows no QQuickFolderDialogImpl on this Qt, so FolderDialogLook leaves it alone");
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(empty.path()));
    QObject *shown = m_app->quickFolderDialog();
    QQuickItem *list = test::FrameWindow::part(shown, "contentItem");
    QQuickItem *header = test::FrameWindow::part(shown, "header");
    QVERIFY(list && header);
    QQuickItem *pathBar =
        m_app->findIf([](QQuickItem *item) { return item->inherits("QQuickFolderBreadcrumbBar"); }, header);
    if (!pathBar)
        QSKIP("the dialog's header holds no QQuickFolderBreadcrumbBar on this Qt, so its path bar keeps Qt's look");
    const QPoint inList = list->mapToScene(QPointF(list->width() / 2, list->height() - 4)).toPoint();
    const QPoint inHeader = header->mapToScene(QPointF(4, 4)).toPoint();
    const QRect barArea =
        pathBar->mapRectToScene(QRectF(0, 0, pathBar->width(), pathBar->height())).toRect().adjusted(2, 2, -2, -2);

    struct Step
    {
        bool dark;
        QRgb background;
        QRgb header;
        QRgb text;
    };
    for (const Step &step :
         {Step{true, 0xFF303030, 0xFF424242, 0xFFFFFFFF}, Step{false, 0xFFFFFFFF, 0xFFF5F5F5, 0xFF000000}}) {
        m_app->registry()->appearance()->setDark(step.dark);
        QTRY_COMPARE(grab().pixel(inList), step.background);
        const QImage image = grab();
        QCOMPARE(image.pixel(inHeader), step.header);
        // The path bar: the field's fill at its right end, the folder names
        // written over it in the text colour.
        QCOMPARE(image.pixel(barArea.right() - 2, barArea.center().y()), step.background);
        QVERIFY(countPixels(image, barArea, step.text) > 20);
    }
    QMetaObject::invokeMethod(dialog, "reject");
}

void TestFrameRender::hanFormsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("face");
    // A language whose settings page is drawn first, and its title.
    QTest::addColumn<int>("earlier");
    QTest::addColumn<QString>("earlierText");

    const QString sc = u"Noto Sans CJK SC"_s;
    const QString tc = u"Noto Sans CJK TC"_s;
    // The settings title takes the application's font; the word drawn is
    // its text and 繁.
    QTest::newRow("zh_Hans title") << 1 << u"设置"_s << sc << -1 << QString();
    QTest::newRow("zh_Hant title") << 2 << u"設置"_s << tc << -1 << QString();
    // Fonts made for one language must not serve the next.
    QTest::newRow("zh_Hans title after zh_Hant") << 1 << u"设置"_s << sc << 2 << u"設置"_s;
    // The language buttons' labels keep their own forms in every language.
    QTest::newRow("en: Simplified label") << 0 << u"简体中文"_s << sc << -1 << QString();
    QTest::newRow("en: Traditional label") << 0 << u"繁体中文"_s << tc << -1 << QString();
    QTest::newRow("zh_Hant: Simplified label") << 2 << u"简体中文"_s << sc << -1 << QString();
    QTest::newRow("zh_Hans: Traditional label") << 1 << u"繁体中文"_s << tc << -1 << QString();
}

// Han characters have Chinese and Japanese forms; fontconfig picks the
// Japanese face unless told the language, whatever the application shows.
void TestFrameRender::hanFormsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, face);
    QFETCH(int, earlier);
    QFETCH(QString, earlierText);

    const QStringList faces{u"Noto Sans CJK SC"_s, u"Noto Sans CJK TC"_s, u"Noto Sans CJK JP"_s};
    for (const QString &family : faces) {
        if (!QFontDatabase::families().contains(family))
            QSKIP("Noto Sans CJK (fonts-noto-cjk) is not installed");
    }

    m_app->registry()->sidebarStates()->setIndex(4);
    if (earlier >= 0) {
        m_app->registry()->localeProvider()->setLocale(earlier);
        QTRY_VERIFY(m_app->page() && m_app->findText(earlierText, m_app->page()));
        QVERIFY(!grab().isNull());
    }
    m_app->registry()->localeProvider()->setLocale(language);
    QTRY_VERIFY(m_app->page() && m_app->findText(text, m_app->page()));
    QQuickItem *shown = m_app->findText(text, m_app->page());

    // The text in the font it is shown in, large enough that a stroke spans
    // many pixels, on an empty part of the page, rasterised as QPainter does.
    // 置 has a Japanese form, 繁 a Simplified, a Traditional and a Japanese.
    QFont font = shown->property("font").value<QFont>();
    font.setPixelSize(96);
    const QString word = text.contains(u'繁') ? text : text + u'繁';
    QQuickItem *probe = m_app->build("Text { x: 260; y: 400; color: \"black\"; renderType: Text.NativeRendering }");
    QVERIFY(probe);
    probe->setProperty("font", font);
    probe->setProperty("text", word);
    const QRect area = probe->mapRectToScene(QRectF(0, 0, probe->width(), probe->height())).toRect();
    QTRY_VERIFY(countPixels(grab(), area, 0xFF000000) > 100);
    const QImage ink = inkOf(grab().copy(area));

    QMap<QString, qint64> distance;
    for (const QString &family : faces)
        distance[family] = inkDistance(ink, inkOf(drawnIn(word, family, font)));
    QStringList report;
    for (auto it = distance.cbegin(); it != distance.cend(); ++it)
        report.append(it.key() + u' ' + QString::number(it.value()));
    for (const QString &family : faces) {
        if (family != face)
            QVERIFY2(distance[face] < distance[family], qPrintable(report.join(u", "_s)));
    }
}

QTEST_MAIN(TestFrameRender)
#include "tst_frame_render.moc"
