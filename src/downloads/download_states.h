#pragma once

#include "downloads/active_downloads_model.h"
#include "downloads/download_entry.h"
#include "downloads/queued_papers_model.h"
#include "papers/paper_path.h"

#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QPromise>
#include <QtCore/QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class StateRegistry;

// The download queue: the papers waiting, one entry per paper a chain has
// taken, and the page showing the missing-folder banner. Every operation
// ends with one changed(), also when it changed nothing.
class DownloadStates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int bannerPage READ bannerPage NOTIFY bannerPageChanged)
    Q_PROPERTY(quorvane::ActiveDownloadsModel *activeModel READ activeModel CONSTANT)
    Q_PROPERTY(quorvane::QueuedPapersModel *queueModel READ queueModel CONSTANT)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY changed)
    Q_PROPERTY(int queuedCount READ queuedCount NOTIFY changed)

public:
    // No default: QML must take the registry's instance through create().
    explicit DownloadStates(QObject *parent);

    static DownloadStates *create(QQmlEngine *, QJSEngine *);

    const PaperPathList &queue() const { return m_queue.paths(); }
    const QList<DownloadEntry> &downloads() const { return m_downloads.entries(); }
    int bannerPage() const { return m_bannerPage; }
    ActiveDownloadsModel *activeModel() { return &m_downloads; }
    QueuedPapersModel *queueModel() { return &m_queue; }
    int activeCount() const { return int(downloads().size()); }
    int queuedCount() const { return int(queue().size()); }

    // Waits for the list, replaces the queue by it and starts chains through
    // the context. A failed list fails the result and changes nothing.
    QFuture<void> setDownloads(QFuture<PaperPathList> pending, StateRegistry *context);

    // Queues the papers of each item in turn. The result holds the items
    // whose papers were queued: all of them, or those before the first whose
    // expansion failed. The collection page removes exactly these and starts
    // chains when there are any, so nothing is left queued without a chain
    // and nothing is queued twice by a second attempt. The list is the one
    // given at the call; items removed meanwhile are still expanded.
    template<typename Item>
    QFuture<QList<Item>> downloadCollections(const QList<Item> &items,
                                             std::function<QFuture<PaperPathList>(const Item &)> expand)
    {
        return queueExpansions(items.size(), [items, expand](qsizetype i) { return expand(items.at(i)); })
            .then([items](qsizetype expanded) { return items.first(expanded); });
    }

    void addToQueue(const PaperPathList &paths);
    void removeFirstQueued();
    void addDownload(const PaperPath &path);
    // Changes the first entry of that very path; a path with no entry (its
    // twin by file name was downloaded and took the entry along) changes nothing.
    void setProgress(const PaperPath &path, const QString &text);
    Q_INVOKABLE void removeDownload(const QString &fileName);
    // removeDownload, but the entries of the papers in keep stay.
    void removeDownloadExcept(const QString &fileName, const QSet<PaperPath> &keep);
    Q_INVOKABLE void removeQueued(const QString &fileName);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void setBannerPage(int page);

    // The walk behind downloadCollections: expand(i) for i = 0, 1, … in turn;
    // completes with the number of expansions queued.
    QFuture<qsizetype> queueExpansions(qsizetype count, std::function<QFuture<PaperPathList>(qsizetype)> expand);

Q_SIGNALS:
    void changed();
    void bannerPageChanged();
    // Entries left through removeDownload or clear, after the operation is
    // complete: the runner stops the transfers of papers that lost their entry.
    void downloadsRemoved();

private:
    struct Walk;
    void expandNext(const std::shared_ptr<Walk> &walk);

    QueuedPapersModel m_queue;
    ActiveDownloadsModel m_downloads;
    int m_bannerPage = -1;
};

} // namespace quorvane
