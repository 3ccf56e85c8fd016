#pragma once

#include "papers/collection_item.h"

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// The collection box as the collection page lists it: one row per saved
// form, oldest first. Rows are inserted and removed one by one.
class CollectionItemsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through CollectionStates.items")

public:
    enum Role { NameRole = Qt::UserRole + 1, PaperCountRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<CollectionItemPtr> &items() const { return m_items; }
    void append(const CollectionItemPtr &item);
    // Removes every item of that name; returns how many went.
    qsizetype removeNamed(const QString &name);
    void clear();

private:
    QList<CollectionItemPtr> m_items;
};

} // namespace quorvane
