#pragma once

// What the benchmarks and the headless download driver share. Header-only:
// every bench_*.cpp is an executable of its own.

#include "downloads/download_states.h"
#include "shell/platform_brightness.h"
#include "shell/preferences.h"
#include "shell/settings.h"
#include "shell/state_registry.h"

#include <QtCore/QHash>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>

#include <optional>

namespace quorvane::bench {

// Fixed, so a run draws the same whatever the desktop prefers.
class LightBrightness final : public PlatformBrightness
{
public:
    bool isDark() const override { return false; }
};

// The application's state objects over a private preference store: a
// benchmark must neither read nor change the user's settings.
class BenchState
{
public:
    BenchState()
        : m_store(m_dir.filePath(QStringLiteral("quorvane.ini")), QSettings::IniFormat)
    {
        restorePreferences(m_store);
        m_registry.emplace(&m_store, &m_brightness);
    }

    bool isValid() const { return m_dir.isValid(); }
    StateRegistry &registry() { return *m_registry; }

private:
    QTemporaryDir m_dir;
    QSettings m_store;
    LightBrightness m_brightness;
    std::optional<StateRegistry> m_registry;
};

// Through the settings' own steps, as the settings page sets it.
inline void setSimultaneous(Settings *settings, int chains)
{
    while (settings->simultaneous() < chains)
        settings->increaseSimultaneous();
    while (settings->simultaneous() > chains)
        settings->decreaseSimultaneous();
}

// Paper paths from standard input, one per line, texts joined by "/".
inline PaperPathList readPaperPaths()
{
    PaperPathList papers;
    QTextStream input(stdin);
    input.setEncoding(QStringConverter::Utf8);
    QString line;
    while (input.readLineInto(&line)) {
        line = line.trimmed();
        if (!line.isEmpty())
            papers.append(PaperPath(line.split(u'/')));
    }
    return papers;
}

// "<file name>\t<final state>" per paper on standard output: "done" once it
// has left the downloads, else its last progress text.
inline void printFinalStates(const DownloadStates &states, const PaperPathList &papers)
{
    QHash<PaperPath, QString> left;
    for (const DownloadEntry &entry : states.downloads())
        left.insert(entry.path, entry.progress);
    QTextStream output(stdout);
    output.setEncoding(QStringConverter::Utf8);
    for (const PaperPath &paper : papers)
        output << paper.fileName() << '\t' << left.value(paper, QStringLiteral("done")) << '\n';
}

} // namespace quorvane::bench
