#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QNetworkAccessManager;
class QThread;

namespace quorvane {

// What the downloads take from Qt's private classes, all of it here. Qt
// offers no public way to choose a thread's event loop, and GLib's, which a
// Linux desktop build gives every thread, wakes a thread once per posted
// event where Qt's own wakes it once per batch: a transfer's many small
// deliveries made that a third of the download cost. The route is written
// for the class layouts of Qt 6.4: it is compiled only against that minor
// version (with its private headers), and taken only while the Qt that runs
// is exactly the one built against, as private classes may change in any
// release and a binary built here still loads on a later Qt. Otherwise
// threads keep the loop Qt gives them: slower, never wrong.

// Whether the route is built in and runningQt is the Qt it was built against.
bool qtLoopRouteAvailable(const char *runningQt = qVersion());

// A thread, not yet started, that will run Qt's own event loop where the
// route is available, and Qt's default loop otherwise.
QThread *newThreadWithQtLoop(const QString &name);

// Gives a manager that has not made its network thread yet (Qt makes it at
// the first request) one that runs Qt's own loop; the manager quits, joins
// and deletes it as the one it would have made. False when the manager is
// left to Qt.
bool useQtLoopForNetworkThread(QNetworkAccessManager *manager, const char *runningQt = qVersion());

// The manager's network thread; nullptr while it has none, or when the route
// is not available.
QThread *networkThreadOf(QNetworkAccessManager *manager);

} // namespace quorvane
