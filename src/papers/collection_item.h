#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <chrono>

namespace quorvane {

// One batch form frozen at a press of "Download" or "Add to Collection".
// Held through CollectionItemPtr: the collection box tells items apart by
// identity, and addItem sets paperCount on the very item it was given.
struct CollectionItem
{
    QString name;
    int curriculum = 0;
    QString subject;
    int startYear = 0;
    int endYear = 0;
    QList<int> seasons;
    QList<int> numbers;
    QList<int> types;
    int paperCount = 0;

    // Local time, "2022-05-01 14:03:07.123", with three more digits only
    // when the microseconds are not zero. No zone mark.
    static QString nameAt(std::chrono::system_clock::time_point when)
    {
        using namespace std::chrono;
        const auto micros = duration_cast<microseconds>(when.time_since_epoch()).count();
        const qint64 millis = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
        const int extra = int(micros - millis * 1000);
        QString text = QDateTime::fromMSecsSinceEpoch(millis).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (extra != 0)
            text += QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
        return text;
    }
};

using CollectionItemPtr = QSharedPointer<CollectionItem>;

} // namespace quorvane

Q_DECLARE_METATYPE(quorvane::CollectionItemPtr)
