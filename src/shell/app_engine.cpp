#include "shell/app_engine.h"

#include "shell/app_localizations.h"
#include "shell/fonts.h"
#include "shell/state_registry.h"

#include <QtQml/QQmlEngine>

using namespace Qt::StringLiterals;

namespace quorvane {

void setupEngine(QQmlEngine &engine)
{
    engine.addImportPath(u"qrc:/qt/qml"_s);
    registerFonts();
    if (StateRegistry *registry = StateRegistry::current())
        new LanguageSwitcher(registry->localeProvider(), &engine, &engine);
}

} // namespace quorvane
