#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// The build settings the views show: version, commit, author's group,
// contact address and the product's web page.
class BuildInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString commit READ commit CONSTANT)
    Q_PROPERTY(QString groupName READ groupName CONSTANT)
    Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)
    Q_PROPERTY(QString productUrl READ productUrl CONSTANT)

public:
    using QObject::QObject;

    static QString version();
    static QString commit();
    static QString groupName();
    static QString contactEmail();
    static QString productUrl();
};

} // namespace quorvane
