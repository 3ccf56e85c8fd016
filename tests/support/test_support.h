#pragma once

#include "shell/platform_brightness.h"

#include <QtCore/QByteArray>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace quorvane::test {

// A platform brightness the test sets.
class FakeBrightness final : public PlatformBrightness
{
public:
    bool dark = false;
    bool isDark() const override { return dark; }
};

// An empty preference store in a temporary folder.
class TempStore
{
public:
    TempStore();
    QSettings &settings() { return *m_settings; }
    QString fileName() const;
    // A fresh QSettings over the same file, as a new start of the application sees it.
    std::unique_ptr<QSettings> reopen() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};

// A linearized PDF of size bytes, as board papers often are: its first-page
// section ends in a "%%EOF" about half a kilobyte in, after the
// linearization dictionary that declares the whole length; label goes into
// a comment.
QByteArray linearizedPdf(int size, const QByteArray &label = {});

} // namespace quorvane::test
