// Scrolls the downloads page through 2 000 waiting papers in the whole
// application window and measures the frames: once with the queue still,
// once while six running downloads report progress every frame.
//
// usage: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_downloads_scroll [rows]
//
// Reports, for every wheel step (60 px), the time from the event to the
// frame's swap and the interval between swaps, and how many row delegates
// exist while scrolling (the page makes only those in sight).

#include "bench_window.h"
#include "downloads/download_states.h"

#include <QtGui/QGuiApplication>

#include <cstdio>

using namespace quorvane::bench;
using namespace Qt::StringLiterals;

namespace {

int countRows(QQuickItem *item)
{
    int rows = item->objectName() == u"downloadsRow" && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        rows += countRows(child);
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    preferBasicRenderLoop();
    QGuiApplication app(argc, argv);
    const int waiting = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;

    WindowBench bench(3);
    if (!bench.window())
        return 1;
    QQuickWindow *window = bench.window();
    FrameClock &frames = bench.frames();

    // The floor: frames of the empty page with nothing changed, which cost
    // what the renderer (llvmpipe under Xvfb) needs to draw the window.
    QList<double> floorFrames;
    for (int i = 0; i < 200; ++i) {
        const FrameClock::Mark mark = frames.mark();
        window->update();
        floorFrames.append(frames.msToSwap(mark, [] {}));
    }

    // Six papers under way, the rest waiting, as after a big "Download all".
    quorvane::DownloadStates *states = bench.registry().downloadStates();
    quorvane::PaperPathList papers;
    for (int i = 0; i < waiting + 6; ++i)
        papers.append(quorvane::PaperPath(
            {u"IGCSE"_s, u"Mathematics (0580)"_s, u"2021"_s, u"0580_s21_qp_%1.pdf"_s.arg(i, 4, 10, QLatin1Char('0'))}));
    const qint64 fillStart = frames.now();
    states->addToQueue(papers);
    quorvane::PaperPathList running;
    for (int i = 0; i < 6; ++i) {
        running.append(states->queue().constFirst());
        states->removeFirstQueued();
        states->addDownload(running.constLast());
    }
    frames.waitFrames(1);
    const double fillMs = frames.msToLastSwap(fillStart);

    QQuickItem *content = window->contentItem();
    QQuickItem *scroller = findPageScroller(content);
    if (!scroller)
        return 1;
    frames.waitFrames(5);

    int progress = 0;
    const auto report = [&] {
        ++progress;
        for (const quorvane::PaperPath &path : std::as_const(running))
            states->setProgress(path, QString::number(progress % 100) + u'%');
    };

    const auto print = [](const char *what, const Stats &s) { printStats(34, what, s); };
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
                const FrameClock::Mark mark = frames.mark();
                if (reporting)
                    report();
                turnWheel(window, at, direction);
                eventToSwap.append(frames.msToSwap(mark, [window] { window->requestUpdate(); }));
                intervals.append(frames.lastIntervalMs());
                if (eventToSwap.size() % 50 == 0)
                    mostRows = qMax(mostRows, countRows(content));
            }
        }
        std::printf("%s\n", reporting ? "with six progress reports per frame:" : "queue still:");
        print("  wheel event to swap", statsOf(eventToSwap));
        print("  swap to swap", statsOf(intervals));
        std::printf("  %-32s %d\n", "row delegates at most", mostRows);
    }

    // Progress alone, at the top of the page: how soon six reports show. The
    // table gathers changes for up to half a second, so this is mostly that
    // wait; the frames above show what drawing the changes costs.
    QList<double> reportFrames;
    for (int i = 0; i < 300; ++i) {
        const FrameClock::Mark mark = frames.mark();
        report();
        reportFrames.append(frames.msToSwap(mark, [window] { window->requestUpdate(); }));
    }
    print("six reports until shown", statsOf(reportFrames));
    return 0;
}
