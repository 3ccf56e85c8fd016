#pragma once

#include <QtCore/QString>

namespace quorvane {

// Adds the fonts compiled into the application to the font database.
void registerFonts();
QString iconFontFamily();

} // namespace quorvane
