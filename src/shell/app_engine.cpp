#include "shell/app_engine.h"

#include "shell/fonts.h"

#include <QtQml/QQmlEngine>

using namespace Qt::StringLiterals;

namespace quorvane {

void setupEngine(QQmlEngine &engine)
{
    engine.addImportPath(u"qrc:/qt/qml"_s);
    registerFonts();
}

} // namespace quorvane
