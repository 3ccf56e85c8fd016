#pragma once

#include "downloads/download_entry.h"

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvane {

// The download entries in the order the chains took them. Changes arrive
// row by row so the downloads page keeps its delegates and scroll position.
class ActiveDownloadsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by DownloadStates")

public:
    enum Role { NameRole = Qt::UserRole + 1, ProgressRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<DownloadEntry> &entries() const { return m_entries; }

    void append(const DownloadEntry &entry);
    // The first entry of that very path; -1 when there is none.
    qsizetype indexOf(const PaperPath &path) const;
    void setProgress(qsizetype row, const QString &text);
    // Removes every matching entry; returns how many went.
    qsizetype removeIf(const std::function<bool(const DownloadEntry &)> &matches);

private:
    QList<DownloadEntry> m_entries;
};

} // namespace quorvane
