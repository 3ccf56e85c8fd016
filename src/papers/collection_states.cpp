#include "papers/collection_states.h"

#include "papers/paper_filter.h"
#include "shell/state_registry.h"

#include <QtCore/QPromise>

namespace quorvane {

CollectionStates::CollectionStates(QObject *parent)
    : QObject(parent)
    , m_model(new CollectionItemsModel(this))
{
}

CollectionStates *CollectionStates::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->collectionStates());
}

QFuture<void> CollectionStates::addItem(const CollectionItemPtr &item)
{
    if (!item) {
        QPromise<void> refused;
        refused.start();
        refused.setException(CatalogueError(QStringLiteral("addItem: no batch form given")));
        refused.finish();
        return refused.future();
    }
    return getPapers(*item).then(this, [this, item](const PaperPathList &papers) {
        item->paperCount = int(papers.size());
        m_model->append(item);
        Q_EMIT itemsChanged();
    });
}

void CollectionStates::clear()
{
    m_model->clear();
    Q_EMIT itemsChanged();
}

void CollectionStates::removeItem(const QString &name)
{
    m_model->removeNamed(name);
    Q_EMIT itemsChanged();
}

} // namespace quorvane
