#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class DownloadStates;
class StateRegistry;

// The rows of the downloads table: the download entries, then the waiting
// papers. It follows the two models of DownloadStates change by change, so a
// progress report repaints one row and a taken paper moves one row.
class DownloadRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, ProgressRole, ActiveRole };
    Q_ENUM(Role)

    // Over the current registry's DownloadStates (what QML creates).
    explicit DownloadRowsModel(QObject *parent = nullptr);
    explicit DownloadRowsModel(StateRegistry *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    int activeRows() const;

Q_SIGNALS:
    void countChanged();

private:
    void follow(QAbstractItemModel *source, bool waiting);
    void retranslate();

    QPointer<DownloadStates> m_states;
    QString m_waitingText;
};

// The downloads page's buttons and row taps.
class DownloadsPageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DownloadsPageActions(StateRegistry *context, QObject *parent = nullptr);

    static DownloadsPageActions *create(QQmlEngine *, QJSEngine *);

    // Every entry goes (its transfer stops) and the queue empties.
    Q_INVOKABLE void cancelAll();
    // A tap on a row: an active row drops every entry of that file name, and
    // any row drops every waiting paper of that file name.
    Q_INVOKABLE void cancel(const QString &name, bool active);
    // Opens the download folder in the file manager, making it first when it
    // is missing (downloads would make it anyway). Without a folder chosen it
    // shows the settings page, where one is chosen. True when a file manager
    // took the folder.
    Q_INVOKABLE bool revealFolder();

private:
    StateRegistry *m_context;
};

} // namespace quorvane
