#include "downloads/progress_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace quorvane {

QString progressText(qint64 received, qint64 total, const QLocale &locale)
{
    if (total <= 0)
        return locale.formattedDataSize(received, 1, QLocale::DataSizeSIFormat);
    const double percent = double(received) / double(total) * 100.0;
    return QString::number(std::floor(percent + 0.5), 'f', 0) + u'%';
}

QString retryingText(int retry)
{
    return u"Retrying #"_s + QString::number(retry);
}

QString downloadingText()
{
    return u"Downloading"_s;
}

} // namespace quorvane
