#include "downloads/part_file.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryFile>

#include <cstdio>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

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

} // namespace

PartFile::PartFile() = default;

PartFile::~PartFile()
{
    discard();
}

bool PartFile::open(const QString &folder, const QString &name)
{
    discard();
    if (!QDir().mkpath(folder))
        return false;
    m_folder = folder;
    m_target = folder + u'/' + name;
#if defined(Q_OS_LINUX) && defined(O_TMPFILE)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        if (m_unnamed.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
    }
#endif
    m_named = std::make_unique<QTemporaryFile>(folder + u"/."_s + name + u".XXXXXX.part"_s);
    if (m_named->open())
        return true;
    m_named.reset();
    return false;
}

bool PartFile::write(const char *data, qint64 size)
{
    QFileDevice *file = m_named ? static_cast<QFileDevice *>(m_named.get()) : &m_unnamed;
    return file->isOpen() && file->write(data, size) == size;
}

bool PartFile::commit()
{
    if (m_named) {
        m_named->close();
        if (m_named->error() != QFileDevice::NoError || !replaceFile(m_named->fileName(), m_target))
            return false;
        m_named->setAutoRemove(false);
        m_named.reset();
        return true;
    }
#if defined(Q_OS_LINUX)
    if (!m_unnamed.isOpen() || !m_unnamed.flush())
        return false;
    // Give the unnamed file a hidden name next to the target, then rename it
    // over the target; linkat cannot replace an existing name itself.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_unnamed.handle());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString staging = m_folder + u"/.part-"_s + QString::number(QRandomGenerator::global()->generate64(), 36);
        const QByteArray stagingName = QFile::encodeName(staging);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, stagingName.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (!replaceFile(staging, m_target)) {
            ::unlink(stagingName.constData());
            return false;
        }
        m_unnamed.close();
        return true;
    }
#endif
    return false;
}

void PartFile::discard()
{
    m_unnamed.close();
    m_named.reset();
}

} // namespace quorvane
