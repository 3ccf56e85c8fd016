#pragma once

#include <QtCore/QString>

namespace quorvane {

// Adds every font compiled in under :/fonts/ to the font database: "Inter" (the theme
// font, weights 400 to 700), "JetBrains Mono" and "Quorvane Icons". Safe to call more
// than once. Chinese text falls back to the system's Noto Sans CJK.
void registerFonts();

// Family of the line-style icon font; icons are code points, e.g. QChar(59773).
QString iconFontFamily();

} // namespace quorvane
