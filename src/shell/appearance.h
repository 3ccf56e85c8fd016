#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

class PlatformBrightness;

// Whether the dark colours are in use. Not persisted: the appearance
// buttons set it beside Settings.changeAppearance.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)

public:
    Appearance(int type, const PlatformBrightness *brightness, QObject *parent = nullptr);

    static Appearance *create(QQmlEngine *, QJSEngine *);

    bool isDark() const { return m_isDark; }

    Q_INVOKABLE void setDark(bool value);
    Q_INVOKABLE void followSystem();

Q_SIGNALS:
    void isDarkChanged();

private:
    const PlatformBrightness *m_brightness = nullptr;
    bool m_isDark = false;
};

} // namespace quorvane
