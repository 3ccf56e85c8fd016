#include "shell/settings.h"

#include "shell/preferences.h"
#include "shell/state_registry.h"

#include <QtCore/QSettings>
#include <QtCore/QUrl>

using namespace Qt::StringLiterals;

namespace quorvane {

Settings::Settings(int appearance, const QString &path, int simultaneous, QSettings *store, QObject *parent)
    : QObject(parent)
    , m_appearance(appearance)
    , m_path(path)
    , m_simultaneous(simultaneous)
    , m_store(store)
{
}

Settings *Settings::create(QQmlEngine *, QJSEngine *)
{
    return StateRegistry::exposed(StateRegistry::current()->settings());
}

void Settings::write(const char *key, const QVariant &value)
{
    if (m_store)
        m_store->setValue(QLatin1StringView(key), value);
}

void Settings::changeAppearance(int value)
{
    m_appearance = value;
    Q_EMIT appearanceChanged();
    write(PreferenceKeys::appearance, value);
}

void Settings::setPath(const std::optional<QString> &folder)
{
    if (!folder)
        return;
    QString cleaned = *folder;
    cleaned.remove(u"/Volumes/Macintosh HD"_s);
    m_path = cleaned;
    Q_EMIT pathChanged();
    write(PreferenceKeys::path, m_path);
}

void Settings::setPath(const QVariant &folder)
{
    if (!folder.isValid() || folder.isNull())
        return setPath(std::optional<QString>());
    if (folder.typeId() == QMetaType::QUrl) {
        const QUrl url = folder.toUrl();
        if (url.isEmpty())
            return setPath(std::optional<QString>());
        return setPath(std::optional<QString>(url.isLocalFile() ? url.toLocalFile() : url.toString()));
    }
    setPath(std::optional<QString>(folder.toString()));
}

void Settings::increaseSimultaneous()
{
    if (m_simultaneous < 6)
        ++m_simultaneous;
    Q_EMIT simultaneousChanged();
    write(PreferenceKeys::simultaneous, m_simultaneous);
}

void Settings::decreaseSimultaneous()
{
    if (m_simultaneous > 1)
        --m_simultaneous;
    Q_EMIT simultaneousChanged();
    write(PreferenceKeys::simultaneous, m_simultaneous);
}

} // namespace quorvane
