#include "papers/collection_states.h"

#include "shell/state_registry.h"

namespace quorvane {

CollectionStates *CollectionStates::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->collectionStates());
}

} // namespace quorvane
