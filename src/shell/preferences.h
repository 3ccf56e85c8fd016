#pragma once

#include <QtCore/QString>

class QSettings;

namespace quorvane {

namespace PreferenceKeys {
inline constexpr auto appearance = "appearance";
inline constexpr auto path = "path";
inline constexpr auto simultaneous = "simultaneous";
inline constexpr auto language = "language";
} // namespace PreferenceKeys

struct StoredPreferences
{
    int appearance = 0;
    QString path;
    int simultaneous = 3;
    int language = -1;
};

// Reads the four keys in their fixed order, takes the default for an absent
// or unusable value, and writes each value back so every key is present.
// A store Qt reads with a format error keeps what Qt read, other keys too,
// and is written back whole; one Qt cannot read at all starts with defaults.
StoredPreferences restorePreferences(QSettings &store);

// Reads the values back (after restorePreferences wrote them).
StoredPreferences readPreferences(const QSettings &store);

} // namespace quorvane
