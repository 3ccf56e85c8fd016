#pragma once

#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class BatchPreferences;
class StateRegistry;

// The logic behind the batch download page: whether the form is complete,
// and its two actions, "Download" and "Add to Collection". The registry it
// works on is the view context handed to the download chains.
class BatchDownload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool complete READ complete NOTIFY completeChanged)

public:
    explicit BatchDownload(StateRegistry *registry, QObject *parent = nullptr);
    // One per registry, owned by it.
    static BatchDownload *create(QQmlEngine *, QJSEngine *);
    static BatchDownload *of(StateRegistry *registry);

    // A subject and at least one season, paper number and paper type; the
    // curriculum and the years play no part.
    static bool isComplete(const BatchPreferences &form);
    bool complete() const;

    // Without a download folder: shows the batch page's banner and queues
    // nothing. Otherwise expands a snapshot of the form and makes the papers
    // the whole queue, starting the chains. Refused while incomplete. The
    // result completes once the queue is replaced, or fails with the
    // expansion's error, the queue left as it was.
    QFuture<void> download();
    // A snapshot of the form, counted and added to the collection box.
    QFuture<void> addToCollection();

    // The buttons' actions; they do not wait.
    Q_INVOKABLE void pressDownload() { download(); }
    Q_INVOKABLE void pressAddToCollection() { addToCollection(); }

Q_SIGNALS:
    void completeChanged();

private:
    QPointer<StateRegistry> m_registry;
    bool m_complete = false;
    void update();
};

} // namespace quorvane
