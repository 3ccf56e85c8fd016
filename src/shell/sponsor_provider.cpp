#include "shell/sponsor_provider.h"

#include "shell/state_registry.h"

namespace quorvane {

SponsorProvider::SponsorProvider(QObject *parent)
    : QObject(parent)
{
}

SponsorProvider *SponsorProvider::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->sponsorProvider());
}

void SponsorProvider::setSponsor(int value)
{
    m_sponsor = value;
    Q_EMIT sponsorChanged();
}

} // namespace quorvane
