#include "downloads/qt_private.h"

#include <QtCore/QThread>

#include <cstring>

// Qt 6.4 only: the layouts below are those of its headers.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0) && defined(Q_OS_UNIX)
#if __has_include(<QtCore/private/qeventdispatcher_unix_p.h>)                                                          \
    && __has_include(<QtNetwork/private/qnetworkaccessmanager_p.h>)
#define QUORVANE_QT_LOOP_ROUTE 1
// QEventDispatcherUNIX, Qt's own loop, to hand to a thread before it starts.
#include <QtCore/private/qeventdispatcher_unix_p.h>
// QNetworkAccessManagerPrivate::thread, the manager's network thread, which
// it makes with the default loop unless one is there before its first request.
#include <QtNetwork/private/qnetworkaccessmanager_p.h>
#endif
#endif

// Qt exports no type information for its private classes, which the
// sanitizer's dynamic type check would need.
#if defined(__GNUC__)
#define QUORVANE_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define QUORVANE_NO_VPTR_CHECK
#endif

using namespace Qt::StringLiterals;

namespace quorvane {

#if defined(QUORVANE_QT_LOOP_ROUTE)

namespace {

QUORVANE_NO_VPTR_CHECK QNetworkAccessManagerPrivate *privateOf(QNetworkAccessManager *manager)
{
    return static_cast<QNetworkAccessManagerPrivate *>(QObjectPrivate::get(manager));
}

} // namespace

bool qtLoopRouteAvailable(const char *runningQt)
{
    return runningQt && std::strcmp(runningQt, QT_VERSION_STR) == 0;
}

QThread *newThreadWithQtLoop(const QString &name)
{
    auto *thread = new QThread;
    thread->setObjectName(name);
    if (qtLoopRouteAvailable())
        thread->setEventDispatcher(new QEventDispatcherUNIX);
    return thread;
}

QUORVANE_NO_VPTR_CHECK bool useQtLoopForNetworkThread(QNetworkAccessManager *manager, const char *runningQt)
{
    if (!qtLoopRouteAvailable(runningQt))
        return false;
    QNetworkAccessManagerPrivate *d = privateOf(manager);
    if (d->thread)
        return false;
    d->thread = newThreadWithQtLoop(u"QNetworkAccessManager thread"_s);
    d->thread->start();
    return true;
}

QUORVANE_NO_VPTR_CHECK QThread *networkThreadOf(QNetworkAccessManager *manager)
{
    return qtLoopRouteAvailable() ? privateOf(manager)->thread : nullptr;
}

#else

bool qtLoopRouteAvailable(const char *)
{
    return false;
}

QThread *newThreadWithQtLoop(const QString &name)
{
    auto *thread = new QThread;
    thread->setObjectName(name);
    return thread;
}

bool useQtLoopForNetworkThread(QNetworkAccessManager *, const char *)
{
    return false;
}

QThread *networkThreadOf(QNetworkAccessManager *)
{
    return nullptr;
}

#endif

} // namespace quorvane
