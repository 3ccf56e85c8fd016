#pragma once

#include "papers/paper_path.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// Where the catalogue browser stands and which files are ticked.
//
// entries is a plain list rather than a model: a folder's listing is only
// ever replaced as a whole, so a model could do nothing but reset. Ticks are
// read from selectedNames, which a row binds to.
class BrowsePreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList path READ path NOTIFY pathChanged)
    Q_PROPERTY(QStringList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QStringList selectedNames READ selectedNames NOTIFY selectionChanged)
    Q_PROPERTY(QList<quorvane::PaperPath> selectedPaths READ selectedPaths NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)

public:
    // No default argument: QML would otherwise construct its own instance
    // instead of asking create() for the registry's.
    explicit BrowsePreferences(QObject *parent);
    static BrowsePreferences *create(QQmlEngine *, QJSEngine *);

    QStringList path() const { return m_path; }
    QStringList entries() const { return m_entries; }
    QStringList selectedNames() const { return m_selectedNames; }
    // In the order of ticking; each ends with the name at the same place in selectedNames.
    const PaperPathList &selectedPaths() const { return m_selectedPaths; }
    int selectedCount() const { return int(m_selectedNames.size()); }

    // The path notifies at once; the entries follow once the catalogue is read.
    Q_INVOKABLE void setPath(const QStringList &path);
    Q_INVOKABLE void enterFolder(const QString &name);
    // Ticks a file of the present folder, or unticks the file of that name
    // wherever it was ticked.
    Q_INVOKABLE void toggleSelection(const QString &name);
    Q_INVOKABLE void clearSelection();

Q_SIGNALS:
    void pathChanged();
    void entriesChanged();
    void selectionChanged();

private:
    void updateEntries();
    void setEntries(const QStringList &entries);

    PaperPathList m_selectedPaths;
    QStringList m_selectedNames;
    QStringList m_path;
    QStringList m_entries;
    // Each update takes a ticket; only the newest may set the entries, so a
    // slow read for a folder already left never overwrites the folder shown.
    quint64 m_updateTicket = 0;
};

} // namespace quorvane
