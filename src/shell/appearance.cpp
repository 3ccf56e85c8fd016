#include "shell/appearance.h"

#include "shell/platform_brightness.h"
#include "shell/state_registry.h"

namespace quorvane {

Appearance::Appearance(int type, const PlatformBrightness *brightness, QObject *parent)
    : QObject(parent)
    , m_brightness(brightness)
{
    if (type == 1)
        m_isDark = false;
    else if (type == 2)
        m_isDark = true;
    else
        m_isDark = m_brightness && m_brightness->isDark();
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->appearance());
}

void Appearance::setDark(bool value)
{
    m_isDark = value;
    Q_EMIT isDarkChanged();
}

void Appearance::followSystem()
{
    m_isDark = m_brightness && m_brightness->isDark();
    Q_EMIT isDarkChanged();
}

} // namespace quorvane
