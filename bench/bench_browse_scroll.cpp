// Scrolls the browse page through a folder of 500 entries and measures the
// frames, in the whole application window.
//
// usage: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_browse_scroll [entries]
//
// Reports the time until the folder is shown, then for every wheel step
// (60 px) the time from the event to the frame's swap, and the interval
// between swaps while the wheel is turned once per frame.

#include "papers/browse_papers.h"
#include "papers/catalogue.h"
#include "shell/app_engine.h"
#include "shell/platform_brightness.h"
#include "shell/preferences.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QWheelEvent>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class LightBrightness final : public quorvane::PlatformBrightness
{
public:
    bool isDark() const override { return false; }
};

const QStringList yearFolder{u"IGCSE"_s, u"Bench (0000)"_s, u"2021"_s};

// A year folder of n files of every kind, as the archive names them.
QByteArray catalogueOf(int n)
{
    const QStringList codes{u"qp"_s, u"ms"_s, u"er"_s, u"gt"_s, u"in"_s, u"ci"_s, u"sf"_s, u"sp"_s};
    QJsonArray files;
    for (int i = 0; i < n; ++i)
        files.append(u"0000_s21_%1_%2.pdf"_s.arg(codes.at(i % codes.size())).arg(i + 10));
    QJsonObject years{{u"2021"_s, files}};
    QJsonObject subjects{{u"Bench (0000)"_s, years}};
    return QJsonDocument(subjects).toJson(QJsonDocument::Compact);
}

QQuickItem *findItem(QQuickItem *item, const std::function<bool(QQuickItem *)> &test)
{
    if (test(item))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, test))
            return found;
    }
    return nullptr;
}

struct Stats
{
    double median, p95, p99, max;
    int over16, count;
};

Stats statsOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values.at(qMin(values.size() - 1, qsizetype(q * values.size()))); };
    return {at(0.5), at(0.95), at(0.99), values.constLast(),
            int(std::count_if(values.cbegin(), values.cend(), [](double v) { return v > 1000.0 / 60; })),
            int(values.size())};
}

void print(const char *what, const Stats &s)
{
    std::printf("%-28s n=%4d  median %6.2f ms  p95 %6.2f ms  p99 %6.2f ms  max %6.2f ms  over 16.7 ms: %d\n", what,
                s.count, s.median, s.p95, s.p99, s.max, s.over16);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_s);
    const int entries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;

    QTemporaryDir root;
    QDir(root.path()).mkpath(u"assets"_s);
    for (const auto &[name, text] : {std::pair{u"igcse.json"_s, catalogueOf(entries)},
                                     std::pair{u"alevel.json"_s, QByteArray("{}")}}) {
        QFile file(root.filePath(u"assets/"_s + name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
    }
    quorvane::setAssetRoot(root.path());

    QSettings store(root.filePath(u"prefs.ini"_s), QSettings::IniFormat);
    quorvane::restorePreferences(store);
    LightBrightness brightness;
    quorvane::StateRegistry registry(&store, &brightness);

    QQmlApplicationEngine engine;
    quorvane::setupEngine(engine);
    engine.load(QUrl(u"qrc:/qt/qml/Quorvane/shell/MyApp.qml"_s));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->resize(1024, 768);
    registry.sidebarStates()->setIndex(1);

    QElapsedTimer clock;
    clock.start();
    QList<qint64> swaps;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swaps.append(clock.nsecsElapsed()); });
    const auto waitFrames = [&](int frames) {
        const qsizetype target = swaps.size() + frames;
        while (swaps.size() < target) {
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    waitFrames(10);

    // Tick a few, as a user browsing would have.
    quorvane::BrowsePreferences *browse = registry.browsePreferences();
    browse->setPath(yearFolder);
    for (int i = 0; i < entries; i += 25)
        browse->toggleSelection(u"0000_s21_qp_%1.pdf"_s.arg(i + 10));
    browse->setPath({});
    waitFrames(5);

    // Entering the folder: from the tap until a frame shows all its rows.
    const qint64 enterStart = clock.nsecsElapsed();
    browse->setPath(yearFolder);
    QQuickItem *content = window->contentItem();
    QQuickItem *table = findItem(content, [](QQuickItem *item) { return item->objectName() == u"entryRows"; });
    if (!table)
        return 1;
    while (table->property("count").toInt() < entries)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    waitFrames(1);
    const double enterMs = (swaps.constLast() - enterStart) / 1e6;

    QQuickItem *scroller = findItem(content, [](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).startsWith("PageScroller_QML");
    });
    if (!scroller)
        return 1;
    waitFrames(5);

    // The floor: frames in which nothing changed, so the cost is the
    // renderer's and the rasteriser's alone.
    QList<double> idle;
    for (int i = 0; i < 100; ++i) {
        const qsizetype before = swaps.size();
        const qint64 start = clock.nsecsElapsed();
        while (swaps.size() == before) {
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        idle.append((swaps.constLast() - start) / 1e6);
    }

    // Turn the wheel one notch per frame, down to the end and back up.
    QList<double> eventToSwap;
    QList<double> intervals;
    const QPointF at(640, 400);
    const double maxY = scroller->property("contentHeight").toReal() - scroller->height();
    for (const int direction : {-1, 1}) {
        for (;;) {
            const double y = scroller->property("contentY").toReal();
            if ((direction < 0 && y >= maxY) || (direction > 0 && y <= 0))
                break;
            if (eventToSwap.size() > 4 * maxY / 60 + 100) {
                std::fprintf(stderr, "the wheel does not scroll the page (at %.0f of %.0f)\n", y, maxY);
                return 1;
            }
            const qsizetype before = swaps.size();
            const qint64 start = clock.nsecsElapsed();
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, direction * 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            while (swaps.size() == before) {
                window->update();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            }
            eventToSwap.append((swaps.constLast() - start) / 1e6);
            if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                std::fprintf(stderr, "y %.0f of %.0f: %.2f ms\n", scroller->property("contentY").toReal(), maxY,
                             eventToSwap.constLast());
            if (swaps.size() >= 2 && !eventToSwap.isEmpty())
                intervals.append((swaps.constLast() - swaps.at(swaps.size() - 2)) / 1e6);
        }
    }

    std::printf("browse folder of %d entries, %s render loop, window 1024x768\n", entries,
                qgetenv("QSG_RENDER_LOOP").constData());
    std::printf("%-28s %.1f ms\n", "folder shown after", enterMs);
    std::printf("%-28s %d\n", "rows made at the end", [&] {
        int rows = 0;
        std::function<void(QQuickItem *)> count = [&](QQuickItem *item) {
            rows += QByteArray(item->metaObject()->className()).startsWith("EntryTableRow_QML");
            for (QQuickItem *child : item->childItems())
                count(child);
        };
        count(content);
        return rows;
    }());
    print("unchanged frame", statsOf(idle));
    print("wheel event to swap", statsOf(eventToSwap));
    print("swap to swap", statsOf(intervals));
    quorvane::setAssetRoot(u":"_s);
    return 0;
}
