#pragma once

#include "papers/collection_item.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class StateRegistry;

// What the collection page's buttons and rows do. One instance per registry,
// not per page: a "Download all" still expanding when the user switches pages
// must still empty the box and start the chains.
class CollectionActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Some press of "Download all" is still expanding its forms.
    Q_PROPERTY(bool expanding READ expanding NOTIFY expandingChanged)

public:
    explicit CollectionActions(StateRegistry *context, QObject *parent = nullptr);

    // The registry's instance, made at first use.
    static CollectionActions *of(StateRegistry *context);
    static CollectionActions *create(QQmlEngine *, QJSEngine *);

    bool expanding() const { return !m_expanding.isEmpty(); }

    // Without a download folder: shows the banner on the collection page and
    // nothing else. Otherwise queues the papers of every form in the box, in
    // order, then takes those forms out of the box and starts the chains.
    // Forms added meanwhile stay in the box; forms removed meanwhile are
    // skipped; forms another press is already expanding are left to it. When
    // an expansion fails, the forms before it leave the box (their papers are
    // queued) and get their chains; the failed form and those after it stay.
    QFuture<void> downloadAll();
    Q_INVOKABLE void startDownloadAll() { downloadAll(); }
    Q_INVOKABLE void removeAll();
    Q_INVOKABLE void removeRow(const QString &name);

Q_SIGNALS:
    void expandingChanged();

private:
    bool inBox(const CollectionItemPtr &item) const;
    void finishPress(const QList<CollectionItemPtr> &pressed, const QList<CollectionItemPtr> &expanded);

    StateRegistry *m_context;
    // Forms some press is expanding, so a second press does not queue them twice.
    QList<CollectionItemPtr> m_expanding;
};

} // namespace quorvane
