#pragma once

#include "papers/paper_path.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class DownloadStates;
class StateRegistry;

// The rows of the downloads table: the download entries, then the waiting
// papers. It holds the rows it shows and brings them up to date with
// DownloadStates at most every refreshInterval milliseconds, row by row:
// a progress report repaints one row, a taken paper moves one row, and a
// burst of changes (six chains finishing papers many times a second) costs
// one update of the view, not one per change.
class DownloadRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // 0: every change of DownloadStates is shown before the next event.
    Q_PROPERTY(int refreshInterval READ refreshInterval WRITE setRefreshInterval NOTIFY refreshIntervalChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, ProgressRole, ActiveRole };
    Q_ENUM(Role)

    // Over the current registry's DownloadStates (what QML creates).
    explicit DownloadRowsModel(QObject *parent = nullptr);
    explicit DownloadRowsModel(StateRegistry *context, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    int refreshInterval() const { return m_interval; }
    void setRefreshInterval(int milliseconds);

    // Shows the present state at once; the page calls it after the user's
    // own changes, so a tap is answered without waiting for the next update.
    Q_INVOKABLE void refresh();
    // A tap on a row. It acts on the row's paper as it stands now, not as the
    // row was last drawn: when that very paper has an entry (a chain may have
    // taken it since), every entry of its file name goes and their transfers
    // stop; then every waiting paper of its file name goes. The rows follow
    // at once.
    Q_INVOKABLE void cancel(int row);

Q_SIGNALS:
    void countChanged();
    void refreshIntervalChanged();

private:
    struct Row
    {
        PaperPath path;
        bool active = false;
        QString progress;
    };

    void scheduleRefresh();
    void retranslate();
    QList<Row> currentRows() const;

    QPointer<DownloadStates> m_states;
    QList<Row> m_rows;
    QString m_waitingText;
    // Progress twice a second reads as live; a frame per report would cost
    // more than the downloads themselves in a software-rendered window.
    int m_interval = 500;
    bool m_pending = false;
    QTimer m_timer;
    QElapsedTimer m_sinceRefresh;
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

    // Every entry goes (its transfer stops) and the queue empties. A tap on
    // one row is DownloadRowsModel::cancel.
    Q_INVOKABLE void cancelAll();
    // Opens the download folder in the file manager, making it first when it
    // is missing (downloads would make it anyway). Without a folder chosen it
    // shows the settings page, where one is chosen. True when a file manager
    // took the folder.
    Q_INVOKABLE bool revealFolder();

private:
    StateRegistry *m_context;
};

} // namespace quorvane
