#include "downloads/part_file.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

constexpr QLatin1StringView partPrefix(".quorvane-");
constexpr QLatin1StringView partSuffix(".part");
constexpr qsizetype partDigits = 16;

// Short and of one length, so it fits wherever the paper's name fits, and
// tells our part files from anything else.
QString partName()
{
    return partPrefix + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(partDigits, u'0')
        + partSuffix;
}

[[maybe_unused]] bool isPartName(QLatin1StringView name)
{
    if (name.size() != partPrefix.size() + partDigits + partSuffix.size() || !name.startsWith(partPrefix)
        || !name.endsWith(partSuffix))
        return false;
    const QLatin1StringView digits = name.sliced(partPrefix.size(), partDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isLinked([[maybe_unused]] int fd)
{
#if defined(Q_OS_UNIX)
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
#else
    return true;
#endif
}

// rename() replaces an existing target in one step on POSIX systems; elsewhere
// the old file has to go first.
bool replaceFile(const QString &from, const QString &to)
{
#if defined(Q_OS_UNIX)
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    QFile::remove(to);
    return QFile::rename(from, to);
#endif
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PartFile::PartFile() = default;

PartFile::~PartFile()
{
    discard();
}

bool PartFile::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool PartFile::prepare(const QString &folder, const QString &name)
{
    discard();
    m_error.clear();
    if (!QDir().mkpath(folder))
        return fail(u"cannot create the folder %1"_s.arg(folder));
    m_folder = folder;
    m_target = folder + u'/' + name;
    return true;
}

// The lock tells removeLeftovers() of any instance that a live writer holds
// the file: a lock rather than the file's age, as it ends exactly with its
// writer, also one killed a moment ago, and a slow writer keeps it. It is
// held on a descriptor of its own until the file is in place or gone, so that
// the file can be closed first and report a late write error. Where the file
// system has no locks nothing is removed, as no lock can be taken there
// either. False when another instance holds it.
bool PartFile::lock()
{
#if defined(Q_OS_UNIX)
    const int fd = int(file().handle());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    m_lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
#endif
    return true;
}

void PartFile::unlock()
{
#if defined(Q_OS_UNIX)
    if (m_lock >= 0)
        ::close(m_lock);
#endif
    m_lock = -1;
}

bool PartFile::open(const QString &folder, const QString &name)
{
    if (!prepare(folder, name))
        return false;
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    // Read and write: a body that a close ends is judged by its head and tail.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) {
        if (m_unnamed.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            // For the staging name it may get when it replaces a paper.
            lock();
            return true;
        }
        ::close(fd);
    }
#endif
    return openNamedFile();
}

bool PartFile::openNamed(const QString &folder, const QString &name)
{
    return prepare(folder, name) && openNamedFile();
}

bool PartFile::openNamedFile()
{
    // Not QTemporaryFile: its 0600 would stay with the paper. A new file
    // opened here gets 0666 less the umask, like any other.
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_named.setFileName(m_folder + u'/' + partName());
        if (m_named.open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // Not locked, or removed between its creation and the lock by
            // another instance that found it unlocked: it is that one's now.
            if (lock() && isLinked(int(m_named.handle())))
                return true;
            m_named.close();
            unlock();
            continue;
        }
        if (m_named.exists())
            continue;
        break;
    }
    const QString error = m_named.errorString();
    m_named.setFileName({});
    return fail(error);
}

bool PartFile::write(const char *data, qint64 size)
{
    QFile &f = file();
    if (!f.isOpen())
        return fail(f.errorString());
    // A disk that fills up takes part of a piece without an error; the rest,
    // written again, fails with the system's reason.
    while (size > 0) {
        const qint64 written = f.write(data, size);
        if (written <= 0)
            return fail(f.errorString());
        data += written;
        size -= written;
    }
    return true;
}

QByteArray PartFile::read(qint64 from, qint64 size)
{
    QFile &f = file();
    if (!f.isOpen())
        return {};
    const qint64 end = f.size();
    if (!f.seek(from))
        return {};
    QByteArray bytes = f.read(size);
    f.seek(end);
    return bytes;
}

QByteArray PartFile::head(qint64 size)
{
    return read(0, size);
}

QByteArray PartFile::tail(qint64 size)
{
    return read(std::max<qint64>(0, file().size() - size), size);
}

bool PartFile::commit()
{
    if (m_named.isOpen()) {
        m_named.close();
        if (m_named.error() != QFileDevice::NoError)
            return fail(m_named.errorString());
        if (!replaceFile(m_named.fileName(), m_target))
            return fail(systemError());
        m_named.setFileName({});
        unlock();
        return true;
    }
#if defined(Q_OS_LINUX)
    if (!m_unnamed.isOpen())
        return fail(m_unnamed.errorString());
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_unnamed.handle());
    const QByteArray target = QFile::encodeName(m_target);
    // A free name takes the file in one step, so a kill leaves nothing.
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
        discard();
        return true;
    }
    if (errno != EEXIST)
        return fail(systemError());
    // linkat cannot replace a name: the file gets a hidden name next to the
    // old copy and is renamed over it. Killed in between, it stays under
    // that name, locked no more, for the next run to remove.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray staging = QFile::encodeName(m_folder + u'/' + partName());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, staging.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return fail(systemError());
        }
        if (std::rename(staging.constData(), target.constData()) != 0) {
            const QString error = systemError();
            ::unlink(staging.constData());
            return fail(error);
        }
        discard();
        return true;
    }
#endif
    return fail(u"no free name for the part file"_s);
}

void PartFile::discard()
{
    m_unnamed.close();
    // A name left means the part file was not put in place.
    if (!m_named.fileName().isEmpty())
        m_named.remove();
    m_named.setFileName({});
    unlock();
    m_folder.clear();
    m_target.clear();
}

void PartFile::removeLeftovers(const QString &folder, const std::function<bool()> &keepGoing)
{
#if defined(Q_OS_UNIX)
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int at = ::dirfd(dir);
    const uid_t self = ::geteuid();
    for (;;) {
        if (keepGoing && !keepGoing())
            break;
        const dirent *entry = ::readdir(dir);
        if (!entry)
            break;
        if (!isPartName(QLatin1StringView(entry->d_name)))
            continue;
        // A regular file of this user that no writer locks and that is still
        // the one under that name. Opened for writing, as NFS locks only such
        // files; one that a umask left read-only, for reading, which locks
        // everywhere else.
        struct stat named = {};
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)
            || named.st_uid != self)
            continue;
        int fd = ::openat(at, entry->d_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held = {};
        if (::fstat(fd, &held) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
#else
    // Elsewhere no part file is known to be abandoned.
    Q_UNUSED(folder);
    Q_UNUSED(keepGoing);
#endif
}

} // namespace quorvane
