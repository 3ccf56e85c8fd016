#include "papers/collection_items_model.h"

using namespace Qt::StringLiterals;

namespace quorvane {

int CollectionItemsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant CollectionItemsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CollectionItem &item = *m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case PaperCountRole:
        return item.paperCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> CollectionItemsModel::roleNames() const
{
    return {{NameRole, "name"}, {PaperCountRole, "paperCount"}};
}

void CollectionItemsModel::append(const CollectionItemPtr &item)
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.append(item);
    endInsertRows();
}

qsizetype CollectionItemsModel::removeNamed(const QString &name)
{
    qsizetype removed = 0;
    // From the end, so the rows still to visit keep their numbers.
    for (qsizetype row = m_items.size() - 1; row >= 0; --row) {
        if (m_items.at(row)->name != name)
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_items.removeAt(row);
        endRemoveRows();
        ++removed;
    }
    return removed;
}

void CollectionItemsModel::clear()
{
    if (m_items.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_items.size()) - 1);
    m_items.clear();
    endRemoveRows();
}

} // namespace quorvane
