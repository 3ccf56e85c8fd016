#pragma once

#include "downloads/transfer_options.h"
#include "downloads/transfer_result.h"
#include "downloads/transfer_threads.h"
#include "papers/paper_path.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class HttpTransfer;
class StateRegistry;

// Fetches the waiting papers of DownloadStates into the download folder.
// A chain takes the first waiting paper, fetches it with up to six retries,
// then takes the next, until it finds the queue empty; every start adds up to
// Settings.simultaneous chains. The state objects are read through the
// registry at each step, on the user-interface thread. What the runner holds
// of its own is the transfers under way, so that a paper whose entry is
// removed has its transfer stopped; the transfers themselves run on download
// threads, which report progress and ends back to this thread.
class DownloadRunner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int chains READ chains NOTIFY chainsChanged)

public:
    explicit DownloadRunner(StateRegistry *context, TransferOptions options = TransferOptions::fromEnvironment(),
                            QObject *parent = nullptr);
    ~DownloadRunner() override;

    static DownloadRunner *create(QQmlEngine *, QJSEngine *);

    const TransferOptions &options() const { return m_options; }
    // For the transfers started from now on.
    void setOptions(const TransferOptions &options) { m_options = options; }
    // Clears a folder of what a killed run left, asking keepGoing between
    // entries; PartFile::removeLeftovers unless set. Runs on a thread of the
    // runner's own.
    using Sweeper = std::function<void(const QString &folder, const std::function<bool()> &keepGoing)>;
    void setSweeper(Sweeper sweeper) { m_sweeper = std::move(sweeper); }

    // Starts up to Settings.simultaneous chains (clamped to 1–6) in the
    // current download folder, fewer when fewer papers wait; none while no
    // folder is chosen, as the papers would land in the filesystem's root.
    Q_INVOKABLE void downloadFiles();
    // One step of a chain saving into folder: takes the first waiting paper
    // and starts its transfer, or ends the chain when nothing waits.
    void downloadFile(const QString &folder);
    // Retry number retry of a paper, or giving it up after retry 5; then the
    // chain goes on in the folder of savePath.
    void tryRedownload(const PaperPath &path, const QString &address, const QString &savePath, int retry);
    QString getDownloadUrl(const PaperPath &path) const;
    static QString getDownloadUrl(const PaperPath &path, const QString &baseUrl);

    // Chains started and not yet ended.
    int chains() const { return m_chains; }
    // Transfers under way.
    int transfers() const { return int(m_running.size()); }

Q_SIGNALS:
    void chainsChanged();
    // The last chain has ended.
    void idle();

private:
    struct Step
    {
        PaperPath path;
        QString address;
        QString savePath;
        QString folder;
        // -1 for the first transfer, then 0 to 5.
        int retry = -1;
        QString shown;
        HttpTransfer *transfer = nullptr;
        QThread *thread = nullptr;
    };
    struct LatestProgress
    {
        std::atomic<qint64> received{0};
        std::atomic<qint64> total{-1};
        std::atomic<bool> posted{false};
    };

    struct Sweep;
    void sweep(const QString &folder);
    void sweepEnded(const QString &folder);
    // The paper of step is saved: the entries of its file name go.
    void paperSaved(const Step &step);
    void takeNext(const QString &folder);
    void retryStep(Step step, int retry);
    void startTransfer(Step step);
    void onProgress(quint64 id, qint64 received, qint64 total);
    void onFinished(quint64 id, const TransferResult &result);
    // Lets go of a transfer that ended, or stops one under way.
    void dispose(const Step &step, bool stop);
    void stopOrphanedTransfers();
    void endChain();

    StateRegistry *m_context = nullptr;
    TransferOptions m_options;
    // Declared before the transfers' bookkeeping so it outlives it: its
    // destructor joins the threads the stopped transfers still run on.
    TransferThreads m_threads;
    QHash<quint64, Step> m_running;
    quint64 m_lastId = 0;
    // Folders cleared of what a killed run left, once per run.
    QSet<QString> m_sweptFolders;
    // Folders being cleared, with the transfers that wait to start there.
    QHash<QString, std::shared_ptr<Sweep>> m_sweeping;
    Sweeper m_sweeper;
    // Its own: a sweep of a slow share must hold up neither Qt's global pool
    // (catalogue loading) nor the application's exit, which waits for it.
    QThreadPool m_sweepPool;
    int m_chains = 0;
};

// downloadFiles of the registry's runner.
void downloadFiles(StateRegistry *context);

} // namespace quorvane
