#include "support/small_disk.h"

#include <QtCore/QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quorvane::test {

namespace {

QString &reason()
{
    static QString text = u"SmallDisk::prepare() was not called"_s;
    return text;
}

bool failed(const QString &step)
{
    reason() = step + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool writeProcFile(const char *file, const QByteArray &text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

} // namespace

bool SmallDisk::prepare()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return failed(u"a mount namespace"_s);
    } else {
        // The same user inside, with the right to mount there.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failed(u"a user and mount namespace"_s);
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
            return failed(u"the user namespace's identity"_s);
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failed(u"private mounts"_s);
    reason().clear();
    return true;
}

QString SmallDisk::unavailableReason()
{
    return reason();
}

SmallDisk::SmallDisk(int kibibytes)
{
    if (!reason().isEmpty() || !m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
        == 0;
    if (!m_mounted)
        failed(u"a tmpfs"_s);
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::makeReadOnly()
{
    return m_mounted
        && ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
        == 0;
}

} // namespace quorvane::test
