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

} // namespace quorvane::test
