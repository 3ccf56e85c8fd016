#include "downloads/active_downloads_model.h"

using namespace Qt::StringLiterals;

namespace quorvane {

int ActiveDownloadsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ActiveDownloadsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DownloadEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return entry.path.fileName();
    case ProgressRole:
        return entry.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> ActiveDownloadsModel::roleNames() const
{
    return {{NameRole, "name"_ba}, {ProgressRole, "progress"_ba}};
}

void ActiveDownloadsModel::append(const DownloadEntry &entry)
{
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(entry);
    endInsertRows();
}

qsizetype ActiveDownloadsModel::indexOf(const PaperPath &path) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).path == path)
            return i;
    }
    return -1;
}

void ActiveDownloadsModel::setProgress(qsizetype row, const QString &text)
{
    DownloadEntry &entry = m_entries[row];
    if (entry.progress == text)
        return;
    entry.progress = text;
    const QModelIndex changed = index(int(row));
    Q_EMIT dataChanged(changed, changed, {ProgressRole});
}

qsizetype ActiveDownloadsModel::removeIf(const std::function<bool(const DownloadEntry &)> &matches)
{
    qsizetype removed = 0;
    // From the end, one contiguous run at a time, so rows above stay put.
    qsizetype row = m_entries.size();
    while (row > 0) {
        if (!matches(m_entries.at(row - 1))) {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        qsizetype first = last;
        while (first > 0 && matches(m_entries.at(first - 1)))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_entries.remove(first, last - first + 1);
        endRemoveRows();
        removed += last - first + 1;
        row = first;
    }
    return removed;
}

} // namespace quorvane
