// Scrolls the downloads page through 2 000 waiting papers in the whole
// application window and measures the frames: once with the queue still,
// once while six running downloads report progress every frame.
//
// usage: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_downloads_scroll [rows]
//
// Reports, for every wheel step (60 px), the time from the event to the
// frame's swap and the interval between swaps, and how many row delegates
// exist while scrolling (the page makes only those in sight).

#include "downloads/download_states.h"
#include "shell/app_engine.h"
#include "shell/platform_brightness.h"
#include "shell/preferences.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"

#include <QtCore/QElapsedTimer>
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

int countRows(QQuickItem *item)
{
    int rows = item->objectName() == u"downloadsRow" && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        rows += countRows(child);
    return rows;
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
    std::printf("%-34s n=%4d  median %6.2f ms  p95 %6.2f ms  p99 %6.2f ms  max %6.2f ms  over 16.7 ms: %d\n",
                what, s.count, s.median, s.p95, s.p99, s.max, s.over16);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_s);
    const int waiting = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;

    QTemporaryDir root;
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
    registry.sidebarStates()->setIndex(3);

    QElapsedTimer clock;
    clock.start();
    QList<qint64> swaps;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swaps.append(clock.nsecsElapsed()); });
    const auto waitFrames = [&](int frames) {
        const qsizetype target = swaps.size() + frames;
        // update(), not requestUpdate(): the basic loop swaps only frames
        // marked dirty, and a still page would never swap again.
        while (swaps.size() < target) {
            window->update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    waitFrames(10);

    // The floor: frames of the empty page with nothing changed, which cost
    // what the renderer (llvmpipe under Xvfb) needs to draw the window.
    QList<double> floorFrames;
    for (int i = 0; i < 200; ++i) {
        const qsizetype before = swaps.size();
        const qint64 start = clock.nsecsElapsed();
        window->update();
        while (swaps.size() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        floorFrames.append((swaps.constLast() - start) / 1e6);
    }

    // Six papers under way, the rest waiting, as after a big "Download all".
    quorvane::DownloadStates *states = registry.downloadStates();
    quorvane::PaperPathList papers;
    for (int i = 0; i < waiting + 6; ++i)
        papers.append(quorvane::PaperPath(
            {u"IGCSE"_s, u"Mathematics (0580)"_s, u"2021"_s, u"0580_s21_qp_%1.pdf"_s.arg(i, 4, 10, QLatin1Char('0'))}));
    const qint64 fillStart = clock.nsecsElapsed();
    states->addToQueue(papers);
    quorvane::PaperPathList running;
    for (int i = 0; i < 6; ++i) {
        running.append(states->queue().constFirst());
        states->removeFirstQueued();
        states->addDownload(running.constLast());
    }
    waitFrames(1);
    const double fillMs = (swaps.constLast() - fillStart) / 1e6;

    QQuickItem *content = window->contentItem();
    QQuickItem *scroller = findItem(content, [](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).startsWith("PageScroller_QML");
    });
    if (!scroller)
        return 1;
    waitFrames(5);

    int progress = 0;
    const auto report = [&] {
        ++progress;
        for (const quorvane::PaperPath &path : std::as_const(running))
            states->setProgress(path, QString::number(progress % 100) + u'%');
    };

    std::printf("downloads page with 6 running and %d waiting papers, %s render loop, window 1024x768\n", waiting,
                qgetenv("QSG_RENDER_LOOP").constData());
    std::printf("%-34s %.1f ms\n", "queue filled and shown after", fillMs);
    print("unchanged frame (renderer floor)", statsOf(floorFrames));

    // Turn the wheel one notch per frame, down to the end and back up.
    const QPointF at(640, 400);
    const double maxY = scroller->property("contentHeight").toReal() - scroller->height();
    for (const bool reporting : {false, true}) {
        QList<double> eventToSwap;
        QList<double> intervals;
        int mostRows = 0;
        for (const int direction : {-1, 1}) {
            for (;;) {
                const double y = scroller->property("contentY").toReal();
                if ((direction < 0 && y >= maxY) || (direction > 0 && y <= 0))
                    break;
                const qsizetype before = swaps.size();
                const qint64 start = clock.nsecsElapsed();
                if (reporting)
                    report();
                QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, direction * 120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(window, &wheel);
                while (swaps.size() == before) {
                    window->requestUpdate();
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }
                eventToSwap.append((swaps.constLast() - start) / 1e6);
                if (swaps.size() >= 2)
                    intervals.append((swaps.constLast() - swaps.at(swaps.size() - 2)) / 1e6);
                if (eventToSwap.size() % 50 == 0)
                    mostRows = qMax(mostRows, countRows(content));
            }
        }
        std::printf("%s\n", reporting ? "with six progress reports per frame:" : "queue still:");
        print("  wheel event to swap", statsOf(eventToSwap));
        print("  swap to swap", statsOf(intervals));
        std::printf("  %-32s %d\n", "row delegates at most", mostRows);
    }

    // Progress alone, at the top of the page: the cost of one report.
    QList<double> reportFrames;
    for (int i = 0; i < 300; ++i) {
        const qsizetype before = swaps.size();
        const qint64 start = clock.nsecsElapsed();
        report();
        while (swaps.size() == before) {
            window->requestUpdate();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        reportFrames.append((swaps.constLast() - start) / 1e6);
    }
    print("six reports to swap (no scrolling)", statsOf(reportFrames));
    return 0;
}
