#include "shell/sidebar_states.h"

#include "shell/state_registry.h"

namespace quorvane {

SidebarStates::SidebarStates(QObject *parent)
    : QObject(parent)
{
}

SidebarStates *SidebarStates::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->sidebarStates());
}

void SidebarStates::setIndex(int value)
{
    m_selectedIndex = value;
    Q_EMIT selectedIndexChanged();
}

} // namespace quorvane
