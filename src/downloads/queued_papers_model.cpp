#include "downloads/queued_papers_model.h"

using namespace Qt::StringLiterals;

namespace quorvane {

int QueuedPapersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_paths.size());
}

QVariant QueuedPapersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == NameRole)
        return m_paths.at(index.row()).fileName();
    return {};
}

QHash<int, QByteArray> QueuedPapersModel::roleNames() const
{
    return {{NameRole, "name"_ba}};
}

void QueuedPapersModel::append(const PaperPathList &paths)
{
    PaperPathList added;
    added.reserve(paths.size());
    for (const PaperPath &path : paths) {
        if (path.isNull() || m_members.contains(path))
            continue;
        m_members.insert(path);
        added.append(path);
    }
    if (added.isEmpty())
        return;
    const int first = int(m_paths.size());
    beginInsertRows({}, first, first + int(added.size()) - 1);
    m_paths.append(added);
    endInsertRows();
}

void QueuedPapersModel::removeFirst()
{
    if (m_paths.isEmpty())
        return;
    beginRemoveRows({}, 0, 0);
    m_members.remove(m_paths.constFirst());
    m_paths.removeFirst();
    endRemoveRows();
}

qsizetype QueuedPapersModel::removeByFileName(const QString &fileName)
{
    qsizetype removed = 0;
    qsizetype row = m_paths.size();
    while (row > 0) {
        if (m_paths.at(row - 1).fileName() != fileName) {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        qsizetype first = last;
        while (first > 0 && m_paths.at(first - 1).fileName() == fileName)
            --first;
        beginRemoveRows({}, int(first), int(last));
        for (qsizetype i = first; i <= last; ++i)
            m_members.remove(m_paths.at(i));
        m_paths.remove(first, last - first + 1);
        endRemoveRows();
        removed += last - first + 1;
        row = first;
    }
    return removed;
}

void QueuedPapersModel::removeAll()
{
    if (m_paths.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_paths.size()) - 1);
    m_paths.clear();
    m_members.clear();
    endRemoveRows();
}

} // namespace quorvane
