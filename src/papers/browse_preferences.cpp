#include "papers/browse_preferences.h"

#include "shell/state_registry.h"

namespace quorvane {

BrowsePreferences *BrowsePreferences::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->browsePreferences());
}

} // namespace quorvane
