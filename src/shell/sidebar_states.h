#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// The page shown in the page area: 0 batch, 1 browse, 2 collection,
// 3 downloads, 4 settings, 5 about, 6 alpha test.
class SidebarStates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)

public:
    // No default argument: QML would otherwise construct its own instance
    // instead of asking create() for the registry's.
    explicit SidebarStates(QObject *parent);
    static SidebarStates *create(QQmlEngine *, QJSEngine *);

    int selectedIndex() const { return m_selectedIndex; }
    Q_INVOKABLE void setIndex(int value);

Q_SIGNALS:
    void selectedIndexChanged();

private:
    int m_selectedIndex = 0;
};

} // namespace quorvane
