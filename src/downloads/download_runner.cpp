#include "downloads/download_runner.h"

#include "downloads/address_encoding.h"
#include "downloads/download_states.h"
#include "downloads/http_transfer.h"
#include "downloads/part_file.h"
#include "downloads/progress_text.h"
#include "downloads/transfer_threads.h"
#include "shell/locale_provider.h"
#include "shell/log_categories.h"
#include "shell/settings.h"
#include "shell/state_registry.h"

#include <QtCore/QDir>
#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QTimer>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {
constexpr int lastRetry = 5;
// Sweeps of several folders at once, one of them perhaps on a slow share.
constexpr int sweepThreads = 4;

// Stops a transfer on its own thread and lets it go; whatever it reported
// meanwhile names an id that is gone.
void stopTransfer(HttpTransfer *transfer, Qt::ConnectionType type)
{
    QMetaObject::invokeMethod(
        transfer,
        [transfer] {
            transfer->cancel();
            transfer->deleteLater();
        },
        type);
}
} // namespace

struct DownloadRunner::Sweep
{
    std::atomic<bool> stop{false};
    QList<quint64> waiting;
};

DownloadRunner::DownloadRunner(StateRegistry *context, TransferOptions options, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_options(std::move(options))
    , m_sweeper([](const QString &folder, const std::function<bool()> &keepGoing) {
        PartFile::removeLeftovers(folder, keepGoing);
    })
{
    m_sweepPool.setMaxThreadCount(sweepThreads);
    connect(m_context->downloadStates(), &DownloadStates::downloadsRemoved, this,
            &DownloadRunner::stopOrphanedTransfers);
}

DownloadRunner::~DownloadRunner()
{
    // A sweep stops at its next entry; whatever it reports afterwards is
    // dropped with this object's posted events.
    for (const auto &sweep : std::as_const(m_sweeping))
        sweep->stop = true;
    m_sweepPool.waitForDone();
    // Stopped before the threads are told to quit, which would drop queued
    // calls; the threads are joined (m_threads) before this object goes, so
    // nothing reports to it afterwards.
    for (const Step &step : std::as_const(m_running))
        stopTransfer(step.transfer, Qt::BlockingQueuedConnection);
    m_running.clear();
}

DownloadRunner *DownloadRunner::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->downloadRunner());
}

void DownloadRunner::downloadFiles()
{
    Settings *settings = m_context->settings();
    const int n = qBound(1, settings->simultaneous(), 6);
    const QString folder = settings->path();
    if (folder.isEmpty())
        return;
    for (int i = 0; i < n; ++i) {
        if (m_context->downloadStates()->queue().isEmpty())
            break;
        downloadFile(folder);
    }
}

void DownloadRunner::downloadFile(const QString &folder)
{
    if (!m_sweptFolders.contains(folder)) {
        m_sweptFolders.insert(folder);
        sweep(folder);
    }
    ++m_chains;
    Q_EMIT chainsChanged();
    takeNext(folder);
}

// Once a run, what a killed run left in the folder goes. Listing a folder of
// thousands of papers on a network share takes long: it runs on a thread of
// its own, and the transfers into the folder wait for it, so that it never
// meets a file of their own (on NFS the locks that tell a live writer are
// the process's, which its own sweep would not see).
void DownloadRunner::sweep(const QString &folder)
{
    auto sweep = std::make_shared<Sweep>();
    m_sweeping.insert(folder, sweep);
    m_sweepPool.start([this, folder, sweep, sweeper = m_sweeper] {
        if (!sweep->stop)
            sweeper(folder, [&sweep] { return !sweep->stop; });
        // Posted while this object still exists: its destructor waits for
        // this thread.
        QMetaObject::invokeMethod(
            this, [this, folder] { sweepEnded(folder); }, Qt::QueuedConnection);
    });
}

void DownloadRunner::sweepEnded(const QString &folder)
{
    const std::shared_ptr<Sweep> sweep = m_sweeping.take(folder);
    if (!sweep)
        return;
    for (const quint64 id : std::as_const(sweep->waiting)) {
        const auto found = m_running.constFind(id);
        if (found != m_running.cend())
            QMetaObject::invokeMethod(found->transfer, &HttpTransfer::start, Qt::QueuedConnection);
    }
}

void DownloadRunner::tryRedownload(const PaperPath &path, const QString &address, const QString &savePath, int retry)
{
    ++m_chains;
    Q_EMIT chainsChanged();
    Step step;
    step.path = path;
    step.address = address;
    step.savePath = savePath;
    step.folder = savePath.left(qMax(0, savePath.lastIndexOf(u'/')));
    retryStep(std::move(step), retry);
}

QString DownloadRunner::getDownloadUrl(const PaperPath &path) const
{
    return getDownloadUrl(path, m_options.baseUrl);
}

QString DownloadRunner::getDownloadUrl(const PaperPath &path, const QString &baseUrl)
{
    if (path.isNull())
        return baseUrl;
    const QStringList &texts = path.texts();
    const QString root =
        !texts.isEmpty() && texts.constFirst() == u"IGCSE" ? u"Cambridge%20IGCSE/"_s : u"A%20Levels/"_s;
    return baseUrl + root + texts.mid(1).join(u'/');
}

void DownloadRunner::takeNext(const QString &folder)
{
    DownloadStates *states = m_context->downloadStates();
    if (states->queue().isEmpty()) {
        endChain();
        return;
    }
    const PaperPath path = states->queue().constFirst();
    states->removeFirstQueued();
    states->addDownload(path);
    Step step;
    step.path = path;
    step.address = getDownloadUrl(path);
    step.savePath = folder + u'/' + path.fileName();
    step.folder = folder;
    startTransfer(std::move(step));
}

void DownloadRunner::startTransfer(Step step)
{
    step.shown.clear();
    const quint64 id = ++m_lastId;
    auto *transfer = new HttpTransfer(step.address, step.folder, step.path.fileName(), m_options);
    step.transfer = transfer;
    step.thread = m_threads.acquire();
    transfer->moveToThread(step.thread);

    // Progress is coalesced on its way to this thread: while one report waits
    // to be handled, later ones only update the numbers it will read.
    auto latest = std::make_shared<LatestProgress>();
    connect(
        transfer, &HttpTransfer::progress, transfer,
        [this, id, latest](qint64 received, qint64 total) {
            latest->received.store(received);
            latest->total.store(total);
            if (latest->posted.exchange(true))
                return;
            QMetaObject::invokeMethod(
                this,
                [this, id, latest] {
                    latest->posted.store(false);
                    onProgress(id, latest->received.load(), latest->total.load());
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    connect(transfer, &HttpTransfer::finished, this,
            [this, id](const TransferResult &result) { onFinished(id, result); });
    const auto sweeping = m_sweeping.find(step.folder);
    m_running.insert(id, std::move(step));
    if (sweeping != m_sweeping.end())
        (*sweeping)->waiting.append(id);
    else
        QMetaObject::invokeMethod(transfer, &HttpTransfer::start, Qt::QueuedConnection);
}

void DownloadRunner::dispose(const Step &step, bool stop)
{
    m_threads.release(step.thread);
    if (stop)
        stopTransfer(step.transfer, Qt::QueuedConnection);
    else
        step.transfer->deleteLater();
}

void DownloadRunner::onProgress(quint64 id, qint64 received, qint64 total)
{
    const auto found = m_running.find(id);
    if (found == m_running.end())
        return;
    const QString text = progressText(received, total, m_context->localeProvider()->locale());
    if (text == found->shown)
        return;
    found->shown = text;
    m_context->downloadStates()->setProgress(found->path, text);
}

void DownloadRunner::onFinished(quint64 id, const TransferResult &result)
{
    const auto found = m_running.find(id);
    if (found == m_running.end())
        return;
    Step step = std::move(*found);
    m_running.erase(found);
    dispose(step, false);

    DownloadStates *states = m_context->downloadStates();
    if (result.succeeded()) {
        paperSaved(step);
        takeNext(step.folder);
        return;
    }
    const int failed = step.retry;
    // Without the user part, which could hold a name or a password.
    const QString address = encodedAddress(step.address).toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded);
    qCWarning(lcTransfer).noquote().nospace()
        << "attempt " << failed + 2 << " of " << lastRetry + 2 << ' ' << address << ": "
        << QMetaEnum::fromType<TransferResult::Kind>().valueToKey(int(result.kind)) << ": " << result.message;
    states->setProgress(step.path, retryingText(qMax(failed, 0)));
    retryStep(std::move(step), failed + 1);
}

// Every entry of the file name goes, a given-up one too, and with them the
// transfers into the same file, which is saved now. A transfer of that name
// into another folder has not saved its paper: its entry stays and it goes on.
void DownloadRunner::paperSaved(const Step &step)
{
    const QString name = step.path.fileName();
    const QString saved = QDir::cleanPath(step.savePath);
    QSet<PaperPath> elsewhere;
    for (const Step &other : std::as_const(m_running)) {
        if (other.path.fileName() == name && QDir::cleanPath(other.savePath) != saved)
            elsewhere.insert(other.path);
    }
    m_context->downloadStates()->removeDownloadExcept(name, elsewhere);
}

void DownloadRunner::retryStep(Step step, int retry)
{
    if (retry <= lastRetry) {
        step.retry = retry;
        startTransfer(std::move(step));
        return;
    }
    // Looked up now, so the row is in the language current when giving up.
    m_context->downloadStates()->setProgress(step.path, qtTrId("downloadFailed"));
    takeNext(step.folder);
}

void DownloadRunner::stopOrphanedTransfers()
{
    if (m_running.isEmpty())
        return;
    QSet<PaperPath> live;
    for (const DownloadEntry &entry : m_context->downloadStates()->downloads())
        live.insert(entry.path);
    QList<quint64> orphaned;
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) {
        if (!live.contains(it->path))
            orphaned.append(it.key());
    }
    for (const quint64 id : std::as_const(orphaned)) {
        const Step step = m_running.take(id);
        dispose(step, true);
        // The chain goes on with the next waiting paper, after the operation
        // that cancelled has finished with the queue too.
        QTimer::singleShot(0, this, [this, folder = step.folder] { takeNext(folder); });
    }
}

void DownloadRunner::endChain()
{
    if (m_chains == 0)
        return;
    --m_chains;
    Q_EMIT chainsChanged();
    if (m_chains == 0)
        Q_EMIT idle();
}

void downloadFiles(StateRegistry *context)
{
    if (context)
        context->downloadRunner()->downloadFiles();
}

} // namespace quorvane
