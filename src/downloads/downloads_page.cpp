/*
 * Keeps a flat copy of DownloadStates as rows, download entries first and then the queue. It
 * brings that copy up to date with per-row remove, insert and dataChanged signals rather than a
 * reset, so views keep their state. Changes from DownloadStates go through scheduleRefresh, which
 * uses a single-shot timer and the time since the last refresh to fold a burst into one refresh
 * per interval. cancel and setRefreshInterval call refresh directly. DownloadsPageActions holds
 * only the registry and acts on it for the page's buttons.
 */
#include "downloads/downloads_page.h"

#include "downloads/download_states.h"
#include "downloads/row_runs.h"
#include "shell/locale_provider.h"
#include "shell/log_categories.h"
#include "shell/settings.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {
// The sidebar index revealFolder switches to when no download folder is set.
constexpr int settingsPageIndex = 4;
} // namespace

DownloadRowsModel::DownloadRowsModel(QObject *parent)
    : DownloadRowsModel(StateRegistry::current(), parent)
{
}

DownloadRowsModel::DownloadRowsModel(StateRegistry *context, QObject *parent)
    : QAbstractListModel(parent)
    , m_states(context->downloadStates())
    , m_waitingText(qtTrId("waitingStatus"))
{
    // Single-shot, so a burst arms it once; refresh stops it in case it was called directly.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DownloadRowsModel::refresh);
    connect(m_states, &DownloadStates::changed, this, &DownloadRowsModel::scheduleRefresh);
    // Queued: the language switcher must have swapped the table first,
    // whichever of us connected earlier.
    connect(context->localeProvider(), &LocaleProvider::localeChanged, this, &DownloadRowsModel::retranslate,
            Qt::QueuedConnection);
    // Filled without model signals, since no view is attached yet; m_sinceRefresh stays invalid,
    // so the first change is shown without delay.
    m_rows = currentRows();
}

void DownloadRowsModel::setRefreshInterval(int milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    Q_EMIT refreshIntervalChanged();
    // A change already waiting is shown now, so it does not sit on a timer armed for the old
    // interval.
    if (m_pending)
        refresh();
}

void DownloadRowsModel::scheduleRefresh()
{
    m_pending = true;
    if (m_interval <= 0) {
        refresh();
        return;
    }
    if (m_timer.isActive())
        return;
    // The first change after a quiet spell shows once the operation that
    // made it has returned; later ones wait for the interval to pass.
    const qint64 since = m_sinceRefresh.isValid() ? m_sinceRefresh.elapsed() : m_interval;
    // With an interval of 500 and the last refresh 200 ms ago, the timer waits 300 ms; 800 ms ago
    // gives max(0, -300) = 0, which fires on the next pass of the event loop.
    m_timer.start(int(qMax<qint64>(0, m_interval - since)));
}

QList<DownloadRowsModel::Row> DownloadRowsModel::currentRows() const
{
    QList<Row> rows;
    if (!m_states)
        return rows;
    rows.reserve(m_states->downloads().size() + m_states->queue().size());
    for (const DownloadEntry &entry : m_states->downloads())
        rows.append({entry.path, true, entry.progress});
    for (const PaperPath &path : m_states->queue())
        rows.append({path, false, {}});
    return rows;
}

void DownloadRowsModel::refresh()
{
    m_timer.stop();
    m_pending = false;
    m_sinceRefresh.restart();
    const QList<Row> next = currentRows();
    const int before = count();
    using Key = std::pair<PaperPath, bool>;
    const auto keyOf = [](const Row &row) { return Key(row.path, row.active); };

    // Rows that left go first, in runs from the bottom up. Both lists keep
    // their order (entries, then the queue), so what stays is in order.
    QHash<Key, int> wanted;
    // Counting each key lets a key that appears several times in the old rows be kept only as
    // often as the new rows hold it.
    for (const Row &row : next)
        ++wanted[keyOf(row)];
    QList<bool> keep(m_rows.size(), false);
    // With old rows [A, B, C] and new rows [A, C, D], keep becomes [true, false, true], so only B
    // is removed.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const auto found = wanted.find(keyOf(m_rows.at(i)));
        if (found != wanted.end() && *found > 0) {
            --*found;
            keep[i] = true;
        }
    }
    removeRowRuns(
        m_rows.size(), [&](qsizetype row) { return !keep.at(row); },
        [&](qsizetype first, qsizetype last) {
            beginRemoveRows({}, int(first), int(last));
            m_rows.remove(first, last - first + 1);
            endRemoveRows();
        });

    // Then the new rows come in, in runs, where they stand.
    qsizetype at = 0;
    // `at` walks m_rows while `i` walks next; every row that does not match the row at `at` is
    // inserted there. For m_rows [A, C] and next [A, C, D], A and C match and D goes in at row 2.
    for (qsizetype i = 0; i < next.size();) {
        const auto matches = [&](qsizetype n) {
            return at < m_rows.size() && keyOf(m_rows.at(at)) == keyOf(next.at(n));
        };
        if (matches(i)) {
            ++at;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // The run grows until a later row of next lines up with the row at `at`, so each gap costs
        // one insert signal.
        while (end < next.size() && !matches(end))
            ++end;
        beginInsertRows({}, int(at), int(at + end - i - 1));
        for (qsizetype n = i; n < end; ++n)
            m_rows.insert(at++, next.at(n));
        endInsertRows();
        i = end;
    }
    // The progress pass below indexes next by positions in m_rows, so both lists must have the
    // same size.
    if (m_rows.size() != next.size()) {
        // Only a paper both active and taken again could get here.
        beginResetModel();
        m_rows = next;
        endResetModel();
    }

    // Progress texts, in runs of changed rows.
    for (qsizetype row = 0; row < m_rows.size();) {
        // The rows now match next key for key, so progress can be compared by position; waiting
        // rows carry an empty progress and never differ.
        if (m_rows.at(row).progress == next.at(row).progress) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < m_rows.size() && m_rows.at(row).progress != next.at(row).progress) {
            m_rows[row].progress = next.at(row).progress;
            ++row;
        }
        // One signal per run of changed rows, limited to ProgressRole.
        Q_EMIT dataChanged(index(int(first)), index(int(row - 1)), {ProgressRole});
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void DownloadRowsModel::cancel(int row)
{
    if (!m_states || row < 0 || row >= count())
        return;
    // The row may be up to refreshInterval old; its paper is looked up now.
    const PaperPath path = m_rows.at(row).path;
    // Removal goes by file name, so every entry or queued paper sharing that name goes too.
    const QString name = path.fileName();
    const QList<DownloadEntry> &entries = m_states->downloads();
    if (std::any_of(entries.cbegin(), entries.cend(),
                    [&path](const DownloadEntry &entry) { return entry.path == path; }))
        m_states->removeDownload(name);
    m_states->removeQueued(name);
    // Refreshed at once so the view follows the tap without waiting for the timer.
    refresh();
}

int DownloadRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant DownloadRowsModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range or child indexes give an empty value before m_rows.at is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return row.path.fileName();
    case ProgressRole:
        // Waiting rows show the translated text instead of their empty progress.
        return row.active ? row.progress : m_waitingText;
    case ActiveRole:
        return row.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadRowsModel::roleNames() const
{
    // DisplayRole has no QML name here, yet data answers it with the file name.
    return {{NameRole, "name"_ba}, {ProgressRole, "progress"_ba}, {ActiveRole, "active"_ba}};
}

void DownloadRowsModel::retranslate()
{
    const QString text = qtTrId("waitingStatus");
    if (text == m_waitingText)
        return;
    m_waitingText = text;
    // Waiting rows follow the active ones to the end.
    qsizetype first = m_rows.size();
    // For [active, active, waiting, waiting], first stops at 2 and rows 2 to 3 are repainted; with
    // no waiting rows, first equals the size and nothing is emitted.
    while (first > 0 && !m_rows.at(first - 1).active)
        --first;
    if (first < m_rows.size())
        Q_EMIT dataChanged(index(int(first)), index(int(m_rows.size() - 1)), {ProgressRole});
}

DownloadsPageActions::DownloadsPageActions(StateRegistry *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    Q_ASSERT(context);
}

DownloadsPageActions *DownloadsPageActions::create(QQmlEngine *, QJSEngine *)
{
    // Holds nothing but the registry, so the engine may own it.
    return new DownloadsPageActions(StateRegistry::current());
}

void DownloadsPageActions::cancelAll()
{
    m_context->downloadStates()->clear();
}

bool DownloadsPageActions::revealFolder()
{
    const QString folder = m_context->settings()->path();
    if (folder.isEmpty()) {
        m_context->sidebarStates()->setIndex(settingsPageIndex);
        return false;
    }
    // A failure is only logged; opening is still tried.
    if (!QDir().mkpath(folder))
        qCWarning(lcDownloadsPage) << "Could not make the download folder" << folder;
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        qCWarning(lcDownloadsPage) << "No file manager took the download folder" << folder;
    // False covers both a file manager that refused the folder and no folder being set.
    return opened;
}

} // namespace quorvane
