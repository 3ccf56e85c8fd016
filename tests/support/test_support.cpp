#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace quorvane::test {

TempStore::TempStore()
    : m_settings(std::make_unique<QSettings>(m_dir.filePath(u"Quorvane.conf"_s), QSettings::IniFormat))
{
}

QString TempStore::fileName() const
{
    return m_settings->fileName();
}

std::unique_ptr<QSettings> TempStore::reopen() const
{
    m_settings->sync();
    return std::make_unique<QSettings>(m_settings->fileName(), QSettings::IniFormat);
}

QByteArray linearizedPdf(int size, const QByteArray &label)
{
    QByteArray body = "%PDF-1.6\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<</Linearized 1/L "_ba + QByteArray::number(size)
        + "/O 3/E 9000/N 2/T "_ba + QByteArray::number(size - 1000) + "/H [ 480 160]>>\nendobj\n% "_ba + label + '\n';
    body.resize(480, ' ');
    body += "\ntrailer\n<</Size 4/Root 2 0 R>>\nstartxref\n0\n%%EOF\n"_ba;
    body.resize(size - 6, '.');
    return body + "%%EOF\n"_ba;
}

} // namespace quorvane::test
