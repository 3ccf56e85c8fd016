#pragma once

#include "papers/paper_path.h"

#include <QtCore/QString>

namespace quorvane {

// A paper a chain has taken from the queue. The path is the very object the
// queue held, so progress finds its entry by identity.
struct DownloadEntry
{
    PaperPath path;
    QString progress;
};

} // namespace quorvane
