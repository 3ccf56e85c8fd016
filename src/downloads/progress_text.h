#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace quorvane {

// The Progress column of an active download. With a known total it is the
// whole percentage, half rounded up ("13%" for 1 of 8). Without one (total -1
// for an unannounced or compressed body, or 0) a percentage would be a lie,
// so it is the size received so far ("1.2 MB").
QString progressText(qint64 received, qint64 total, const QLocale &locale = QLocale::c());

QString retryingText(int retry);
QString downloadingText();

} // namespace quorvane
