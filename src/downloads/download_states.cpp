#include "downloads/download_states.h"

#include "shell/state_registry.h"

namespace quorvane {

DownloadStates *DownloadStates::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->downloadStates());
}

} // namespace quorvane
