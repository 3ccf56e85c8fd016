#include "downloads/downloads_page.h"

#include "downloads/download_states.h"
#include "shell/locale_provider.h"
#include "shell/settings.h"
#include "shell/sidebar_states.h"
#include "shell/state_registry.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

using namespace Qt::StringLiterals;

namespace quorvane {

Q_LOGGING_CATEGORY(lcDownloadsPage, "quorvane.downloads.page")

namespace {
constexpr int settingsPageIndex = 4;

int mappedRole(int sourceRole, bool waiting)
{
    if (sourceRole == Qt::DisplayRole || sourceRole == ActiveDownloadsModel::NameRole)
        return DownloadRowsModel::NameRole;
    if (!waiting && sourceRole == ActiveDownloadsModel::ProgressRole)
        return DownloadRowsModel::ProgressRole;
    return -1;
}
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
    follow(m_states->activeModel(), false);
    follow(m_states->queueModel(), true);
    // Queued: the language switcher must have swapped the table first,
    // whichever of us connected earlier.
    connect(context->localeProvider(), &LocaleProvider::localeChanged, this, &DownloadRowsModel::retranslate,
            Qt::QueuedConnection);
}

void DownloadRowsModel::follow(QAbstractItemModel *source, bool waiting)
{
    const auto offset = [this, waiting] { return waiting ? activeRows() : 0; };

    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this, offset](const QModelIndex &, int first, int last) {
                beginInsertRows({}, offset() + first, offset() + last);
            });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
        endInsertRows();
        Q_EMIT countChanged();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, offset](const QModelIndex &, int first, int last) {
                beginRemoveRows({}, offset() + first, offset() + last);
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
        endRemoveRows();
        Q_EMIT countChanged();
    });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this, offset, waiting](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                    const QList<int> &roles) {
                QList<int> mapped;
                for (int role : roles) {
                    const int ours = mappedRole(role, waiting);
                    if (ours >= 0 && !mapped.contains(ours))
                        mapped.append(ours);
                }
                if (!roles.isEmpty() && mapped.isEmpty())
                    return;
                Q_EMIT dataChanged(index(offset() + topLeft.row()), index(offset() + bottomRight.row()), mapped);
            });
    // The sources never reorder or reset; should one start to, the rows are
    // rebuilt rather than mapped.
    const auto beginReset = [this] { beginResetModel(); };
    const auto endReset = [this] {
        endResetModel();
        Q_EMIT countChanged();
    };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, beginReset);
    connect(source, &QAbstractItemModel::modelReset, this, endReset);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, beginReset);
    connect(source, &QAbstractItemModel::layoutChanged, this, endReset);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, beginReset);
    connect(source, &QAbstractItemModel::rowsMoved, this, endReset);
}

int DownloadRowsModel::activeRows() const
{
    return m_states ? m_states->activeModel()->rowCount() : 0;
}

int DownloadRowsModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_states)
        return 0;
    return activeRows() + m_states->queueModel()->rowCount();
}

QVariant DownloadRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int active = activeRows();
    const bool isActive = index.row() < active;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        if (isActive)
            return m_states->activeModel()->data(m_states->activeModel()->index(index.row()),
                                                 ActiveDownloadsModel::NameRole);
        return m_states->queueModel()->data(m_states->queueModel()->index(index.row() - active),
                                            QueuedPapersModel::NameRole);
    case ProgressRole:
        if (isActive)
            return m_states->activeModel()->data(m_states->activeModel()->index(index.row()),
                                                 ActiveDownloadsModel::ProgressRole);
        return m_waitingText;
    case ActiveRole:
        return isActive;
    default:
        return {};
    }
}

QHash<int, QByteArray> DownloadRowsModel::roleNames() const
{
    return {{NameRole, "name"_ba}, {ProgressRole, "progress"_ba}, {ActiveRole, "active"_ba}};
}

void DownloadRowsModel::retranslate()
{
    const QString text = qtTrId("waitingStatus");
    if (text == m_waitingText)
        return;
    m_waitingText = text;
    const int first = activeRows();
    const int last = rowCount() - 1;
    if (last >= first)
        Q_EMIT dataChanged(index(first), index(last), {ProgressRole});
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

void DownloadsPageActions::cancel(const QString &name, bool active)
{
    DownloadStates *states = m_context->downloadStates();
    if (active)
        states->removeDownload(name);
    states->removeQueued(name);
}

bool DownloadsPageActions::revealFolder()
{
    const QString folder = m_context->settings()->path();
    if (folder.isEmpty()) {
        m_context->sidebarStates()->setIndex(settingsPageIndex);
        return false;
    }
    if (!QDir().mkpath(folder))
        qCWarning(lcDownloadsPage) << "Could not make the download folder" << folder;
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        qCWarning(lcDownloadsPage) << "No file manager took the download folder" << folder;
    return opened;
}

} // namespace quorvane
