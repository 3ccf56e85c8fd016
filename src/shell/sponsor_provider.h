#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvane {

// Which sponsoring code the about page shows: 0/-1 none, 1 WeChat Pay, 2 Alipay.
class SponsorProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int sponsor READ sponsor NOTIFY sponsorChanged)

public:
    // No default argument: QML would otherwise construct its own instance
    // instead of asking create() for the registry's.
    explicit SponsorProvider(QObject *parent);
    static SponsorProvider *create(QQmlEngine *, QJSEngine *);

    int sponsor() const { return m_sponsor; }
    Q_INVOKABLE void setSponsor(int value);

Q_SIGNALS:
    void sponsorChanged();

private:
    int m_sponsor = 0;
};

} // namespace quorvane
