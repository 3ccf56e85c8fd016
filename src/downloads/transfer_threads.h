#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QThread;

namespace quorvane {

// The threads transfers run on, up to six, made as they are needed. Each has
// its own network manager (and with it its own network thread), so the
// decryption and the disk writes of simultaneous papers run side by side and
// never on the user-interface thread. They run Qt's own event loop where
// that is available (qt_private.h); the user-interface thread keeps GLib's
// for the platform's dialogs.
class TransferThreads
{
public:
    TransferThreads();
    ~TransferThreads();
    TransferThreads(const TransferThreads &) = delete;
    TransferThreads &operator=(const TransferThreads &) = delete;

    // The least busy thread, a new one while fewer than six exist.
    QThread *acquire();
    void release(QThread *thread);

private:
    std::vector<std::unique_ptr<QThread>> m_threads;
    QHash<QThread *, int> m_load;
};

} // namespace quorvane
