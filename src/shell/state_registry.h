#pragma once

#include <QtCore/QObject>
#include <QtQml/QJSEngine>

#include <memory>

class QSettings;

namespace quorvane {

class BatchPreferences;
class SidebarStates;
class BrowsePreferences;
class CollectionStates;
class DownloadStates;
class Settings;
class Appearance;
class LocaleProvider;
class SponsorProvider;
class PlatformBrightness;
class DownloadRunner;

// Owns the application-wide state objects. Registration order, outermost
// first: BatchPreferences, SidebarStates, BrowsePreferences, CollectionStates,
// DownloadStates, Settings, Appearance, LocaleProvider, SponsorProvider.
// Registering creates nothing: each object is made at its first lookup and
// lives as long as the registry. It is also the context through which
// long-running work (the download chains) reaches the state objects.
class StateRegistry : public QObject
{
    Q_OBJECT

public:
    // The store must have been through restorePreferences().
    StateRegistry(QSettings *store, const PlatformBrightness *brightness, QObject *parent = nullptr);
    ~StateRegistry() override;

    // The registry QML singletons resolve against: the most recently made one.
    static StateRegistry *current();

    BatchPreferences *batchPreferences();
    SidebarStates *sidebarStates();
    BrowsePreferences *browsePreferences();
    CollectionStates *collectionStates();
    DownloadStates *downloadStates();
    Settings *settings();
    Appearance *appearance();
    LocaleProvider *localeProvider();
    SponsorProvider *sponsorProvider();
    // Not a state object: the download chains' runner, made at first use.
    DownloadRunner *downloadRunner();

    QSettings *store() const { return m_store; }

    // QML singletons are handed out with C++ ownership: the registry disposes them.
    template<typename T>
    static T *exposed(T *object)
    {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

private:
    QSettings *m_store = nullptr;
    const PlatformBrightness *m_brightness = nullptr;
    StateRegistry *m_previous = nullptr;

    std::unique_ptr<BatchPreferences> m_batchPreferences;
    std::unique_ptr<SidebarStates> m_sidebarStates;
    std::unique_ptr<BrowsePreferences> m_browsePreferences;
    std::unique_ptr<CollectionStates> m_collectionStates;
    std::unique_ptr<DownloadStates> m_downloadStates;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Appearance> m_appearance;
    std::unique_ptr<LocaleProvider> m_localeProvider;
    std::unique_ptr<SponsorProvider> m_sponsorProvider;
    // Last, so it is gone (and its transfers stopped) before the states it reads.
    std::unique_ptr<DownloadRunner> m_downloadRunner;
};

} // namespace quorvane
