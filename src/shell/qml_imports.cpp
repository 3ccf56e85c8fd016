#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuorvaneCorePlugin)
Q_IMPORT_QML_PLUGIN(QuorvanePlugin)
