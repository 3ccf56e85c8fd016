#include "shell/preferences.h"

#include <QtCore/QSettings>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {

int readInt(const QSettings &store, const char *key, int fallback)
{
    const QVariant value = store.value(QLatin1StringView(key));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

QString readText(const QSettings &store, const char *key)
{
    const QVariant value = store.value(QLatin1StringView(key));
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

StoredPreferences readPreferences(const QSettings &store)
{
    StoredPreferences prefs;
    prefs.appearance = readInt(store, PreferenceKeys::appearance, 0);
    prefs.path = readText(store, PreferenceKeys::path);
    prefs.simultaneous = readInt(store, PreferenceKeys::simultaneous, 3);
    prefs.language = readInt(store, PreferenceKeys::language, -1);
    return prefs;
}

StoredPreferences restorePreferences(QSettings &store)
{
    // A format error still leaves every value Qt could read, and sync()
    // writes the whole store back well-formed; only a store Qt could not
    // read at all starts over.
    if (store.status() == QSettings::AccessError)
        store.clear();

    const StoredPreferences prefs = readPreferences(store);
    store.setValue(QLatin1StringView(PreferenceKeys::appearance), prefs.appearance);
    store.sync();
    store.setValue(QLatin1StringView(PreferenceKeys::path), prefs.path);
    store.sync();
    store.setValue(QLatin1StringView(PreferenceKeys::simultaneous), prefs.simultaneous);
    store.sync();
    store.setValue(QLatin1StringView(PreferenceKeys::language), prefs.language);
    store.sync();
    return prefs;
}

} // namespace quorvane
