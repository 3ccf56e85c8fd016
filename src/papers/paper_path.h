#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

namespace quorvane {

// One paper file of the archive: curriculum folder, the folders below it,
// the file name. Every path is made new and compares by identity, so two
// selections of the same file are two papers.
class PaperPath
{
public:
    PaperPath() = default;
    explicit PaperPath(QStringList texts)
        // Not QSharedPointer::create: GCC 12 warns falsely about it at -O2.
        : m_texts(new const QStringList(std::move(texts)))
    {
    }

    bool isNull() const { return m_texts.isNull(); }
    const QStringList &texts() const { return *m_texts; }
    QString fileName() const { return m_texts->isEmpty() ? QString() : m_texts->constLast(); }

    friend bool operator==(const PaperPath &a, const PaperPath &b) { return a.m_texts == b.m_texts; }
    friend bool operator!=(const PaperPath &a, const PaperPath &b) { return !(a == b); }
    friend size_t qHash(const PaperPath &p, size_t seed = 0) { return qHash(p.m_texts.get(), seed); }

private:
    QSharedPointer<const QStringList> m_texts;
};

using PaperPathList = QList<PaperPath>;

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::PaperPath)
