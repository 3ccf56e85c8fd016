#include "shell/fonts.h"

#include <QtCore/QDirIterator>
#include <QtGui/QFontDatabase>

using namespace Qt::StringLiterals;

namespace quorvane {

void registerFonts()
{
    QDirIterator it(u":/fonts"_s, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
}

QString iconFontFamily()
{
    return u"Quorvane Icons"_s;
}

} // namespace quorvane
