#pragma once

#include "papers/collection_item.h"
#include "papers/collection_items_model.h"

#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// The collection box: saved batch forms, oldest first, told apart by identity.
class CollectionStates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(quorvane::CollectionItemsModel *items READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)

public:
    // No default argument: QML would otherwise construct its own instance
    // instead of asking create() for the registry's.
    explicit CollectionStates(QObject *parent);
    static CollectionStates *create(QQmlEngine *, QJSEngine *);

    CollectionItemsModel *model() const { return m_model; }
    // The live set, in order; downloadCollections walks it as it stands.
    const QList<CollectionItemPtr> &items() const { return m_model->items(); }
    int count() const { return int(m_model->items().size()); }

    // Counts the item's papers, sets its paperCount and appends it. When the
    // count fails nothing is added and nothing notified; the returned future
    // carries the CatalogueError. QML passes an item from BatchPreferences.snapshot().
    Q_INVOKABLE QFuture<void> addItem(const quorvane::CollectionItemPtr &item);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void removeItem(const QString &name);

Q_SIGNALS:
    void itemsChanged();

private:
    CollectionItemsModel *m_model;
};

} // namespace quorvane
