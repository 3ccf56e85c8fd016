#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

#include <memory>

class QTemporaryFile;

namespace quorvane {

// The body of a transfer on its way to folder/name. It is written to a file
// without a name (or, where the system cannot make one, a hidden temporary
// file) in the same folder, and commit() puts it in place with one rename:
// the paper's file is either the old one or the whole new one, and a failed
// transfer leaves nothing. Unlike QSaveFile it does not force the data to
// disk, which on the user-interface thread would stall every chain for the
// length of a disk flush per paper; the rename still never exposes a partial
// file.
class PartFile
{
public:
    PartFile();
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Creates the folder when missing.
    bool open(const QString &folder, const QString &name);
    bool write(const char *data, qint64 size);
    // Replaces folder/name by what was written.
    bool commit();
    // Drops what was written; folder/name is untouched.
    void discard();

private:
    QString m_folder;
    QString m_target;
    QFile m_unnamed;
    std::unique_ptr<QTemporaryFile> m_named;
};

} // namespace quorvane
