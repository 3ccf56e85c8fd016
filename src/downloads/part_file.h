#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <functional>

namespace quorvane {

// The body of a transfer on its way to folder/name. It is written to a file
// without a name (or, where the system cannot make one, a hidden part file)
// in the same folder, and commit() puts it in place in one step: the paper's
// file is either the old one or the whole new one, and a failed transfer
// leaves nothing. The paper gets the mode of any new file (0666 less the
// umask). Unlike QSaveFile it does not force the data to disk: a flush per
// paper made 300 papers of 1 MB 30-70% slower in wall time, and the rename
// alone never exposes a partial file. QSaveFile has no way to skip the flush
// as of Qt 6.4; retire this for it in the Qt version that adds one.
//
// A kill can still leave a part file behind; each has a name of one short
// shape (".quorvane-" and 16 hex digits, ".part", so it fits wherever the
// paper's name does) and is locked while its writer lives, which is how
// removeLeftovers() tells what a killed run left.
class PartFile
{
public:
    PartFile();
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Creates the folder when missing.
    bool open(const QString &folder, const QString &name);
    // open() as on a file system that cannot make a file without a name.
    bool openNamed(const QString &folder, const QString &name);
    bool write(const char *data, qint64 size);
    // The first size bytes written, or all of them when fewer.
    QByteArray head(qint64 size);
    // The last size bytes written, or all of them when fewer.
    QByteArray tail(qint64 size);
    // Replaces folder/name by what was written.
    bool commit();
    // Drops what was written; folder/name is untouched.
    void discard();
    // Why the last step failed.
    QString errorString() const { return m_error; }

    // Removes the part files of folder that no live writer holds: those a
    // killed run left. Nothing else. It reads the folder entry by entry and
    // stops as soon as keepGoing, asked before each, says no. A folder of
    // thousands on a slow share takes long: off the user-interface thread.
    static void removeLeftovers(const QString &folder, const std::function<bool()> &keepGoing = {});

private:
    bool prepare(const QString &folder, const QString &name);
    bool openNamedFile();
    bool lock();
    void unlock();
    bool fail(const QString &error);
    QFile &file() { return m_named.isOpen() ? m_named : m_unnamed; }
    QByteArray read(qint64 from, qint64 size);

    QString m_folder;
    QString m_target;
    QString m_error;
    QFile m_unnamed;
    // The hidden part file, where the file has a name from the start.
    QFile m_named;
    // A second descriptor of the open file, holding its lock.
    int m_lock = -1;
};

} // namespace quorvane
