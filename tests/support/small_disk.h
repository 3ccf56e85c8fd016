#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace quorvane::test {

// A small file system of the test's own, where writes fail as on a full or a
// read-only disk: a tmpfs in a mount namespace of the process's own, so that
// nothing of it outlives the process or shows outside it.
class SmallDisk
{
public:
    // Enters the namespace: first thing in main(), before any thread, which
    // would stay in the system's. As root, or as a user where the system lets
    // users have namespaces of their own; false otherwise.
    static bool prepare();
    // Why prepare() failed, or why a disk could not be made.
    static QString unavailableReason();

    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isValid() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // From now on nothing can be written there.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace quorvane::test
