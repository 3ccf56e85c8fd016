#include "downloads/download_states.h"

#include "downloads/download_runner.h"
#include "downloads/progress_text.h"
#include "shell/state_registry.h"

#include <stdexcept>

namespace quorvane {

namespace {

// The list of a finished future; rethrows its failure, and treats a future
// cancelled without a result as failed too.
PaperPathList takePapers(const QFuture<PaperPathList> &future)
{
    QFuture<PaperPathList> copy = future;
    copy.waitForFinished();
    if (copy.resultCount() == 0)
        throw std::runtime_error("the paper list was cancelled");
    return copy.result();
}

} // namespace

struct DownloadStates::Walk
{
    qsizetype count = 0;
    qsizetype next = 0;
    std::function<QFuture<PaperPathList>(qsizetype)> expand;
    QPromise<qsizetype> promise;
};

DownloadStates::DownloadStates(QObject *parent)
    : QObject(parent)
{
}

DownloadStates *DownloadStates::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->downloadStates());
}

QFuture<void> DownloadStates::setDownloads(QFuture<PaperPathList> pending, StateRegistry *context)
{
    return pending.then(this, [this, context](QFuture<PaperPathList> done) {
        const PaperPathList papers = takePapers(done);
        m_queue.removeAll();
        m_queue.append(papers);
        Q_EMIT changed();
        downloadFiles(context);
    });
}

QFuture<qsizetype> DownloadStates::queueExpansions(qsizetype count,
                                                   std::function<QFuture<PaperPathList>(qsizetype)> expand)
{
    auto walk = std::make_shared<Walk>();
    walk->count = count;
    walk->expand = std::move(expand);
    walk->promise.start();
    QFuture<qsizetype> result = walk->promise.future();
    expandNext(walk);
    return result;
}

void DownloadStates::expandNext(const std::shared_ptr<Walk> &walk)
{
    if (walk->next >= walk->count) {
        Q_EMIT changed();
        walk->promise.addResult(walk->next);
        walk->promise.finish();
        return;
    }
    QFuture<PaperPathList> pending;
    try {
        pending = walk->expand(walk->next);
    } catch (...) {
        pending = QtFuture::makeExceptionalFuture<PaperPathList>(std::current_exception());
    }
    pending.then(this, [this, walk](QFuture<PaperPathList> done) {
        PaperPathList papers;
        try {
            papers = takePapers(done);
        } catch (...) {
            // Later items are not expanded; the result names the ones queued.
            walk->count = walk->next;
            expandNext(walk);
            return;
        }
        addToQueue(papers);
        ++walk->next;
        expandNext(walk);
    });
}

void DownloadStates::addToQueue(const PaperPathList &paths)
{
    m_queue.append(paths);
    Q_EMIT changed();
}

void DownloadStates::removeFirstQueued()
{
    m_queue.removeFirst();
    Q_EMIT changed();
}

void DownloadStates::addDownload(const PaperPath &path)
{
    m_downloads.append({path, downloadingText()});
    Q_EMIT changed();
}

void DownloadStates::setProgress(const PaperPath &path, const QString &text)
{
    const qsizetype row = m_downloads.indexOf(path);
    if (row >= 0)
        m_downloads.setProgress(row, text);
    Q_EMIT changed();
}

void DownloadStates::removeDownload(const QString &fileName)
{
    removeDownloadExcept(fileName, {});
}

void DownloadStates::removeDownloadExcept(const QString &fileName, const QSet<PaperPath> &keep)
{
    const qsizetype removed = m_downloads.removeIf([&fileName, &keep](const DownloadEntry &entry) {
        return entry.path.fileName() == fileName && !keep.contains(entry.path);
    });
    Q_EMIT changed();
    if (removed > 0)
        Q_EMIT downloadsRemoved();
}

void DownloadStates::removeQueued(const QString &fileName)
{
    m_queue.removeByFileName(fileName);
    Q_EMIT changed();
}

void DownloadStates::clear()
{
    const qsizetype removed = m_downloads.removeIf([](const DownloadEntry &) { return true; });
    m_queue.removeAll();
    Q_EMIT changed();
    if (removed > 0)
        Q_EMIT downloadsRemoved();
}

void DownloadStates::setBannerPage(int page)
{
    const bool differs = page != m_bannerPage;
    m_bannerPage = page;
    if (differs)
        Q_EMIT bannerPageChanged();
    Q_EMIT changed();
}

} // namespace quorvane
