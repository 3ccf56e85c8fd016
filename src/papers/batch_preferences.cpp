#include "papers/batch_preferences.h"

#include "shell/state_registry.h"

namespace quorvane {

BatchPreferences *BatchPreferences::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->batchPreferences());
}

} // namespace quorvane
