#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// Opens web addresses in the platform's default browser.
class UrlLauncher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Hands an address to the browser; true when the platform took it.
    using Opener = std::function<bool(const QUrl &)>;

    using QObject::QObject;

    // The opener used from now on; an empty one restores QDesktopServices::openUrl.
    static void setOpener(Opener opener);

    // Parses the address and opens it. The error text on failure:
    // "Could not launch <address>", or the parser's complaint.
    static std::optional<QString> launch(const QString &address);

    // The alpha-test page's button. A failure is only logged as a warning:
    // the page shows nothing and stays usable.
    Q_INVOKABLE void launchProductPage();
};

} // namespace quorvane
