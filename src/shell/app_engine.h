#pragma once

class QQmlEngine;

namespace quorvane {

// Prepares an engine to load the application's views: import path, fonts,
// and the translation table that follows LocaleProvider.
void setupEngine(QQmlEngine &engine);

} // namespace quorvane
