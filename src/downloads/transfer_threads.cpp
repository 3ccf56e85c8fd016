#include "downloads/transfer_threads.h"

#include "downloads/qt_private.h"

#include <QtCore/QThread>

using namespace Qt::StringLiterals;

namespace quorvane {

namespace {
constexpr std::size_t maxThreads = 6;
}

TransferThreads::TransferThreads() = default;

TransferThreads::~TransferThreads()
{
    for (const auto &thread : m_threads) {
        thread->quit();
        thread->wait();
    }
}

QThread *TransferThreads::acquire()
{
    QThread *best = nullptr;
    for (const auto &thread : m_threads) {
        if (!best || m_load.value(thread.get()) < m_load.value(best))
            best = thread.get();
    }
    if (!best || (m_load.value(best) > 0 && m_threads.size() < maxThreads)) {
        std::unique_ptr<QThread> thread(newThreadWithQtLoop(u"Quorvane download %1"_s.arg(m_threads.size() + 1)));
        thread->start();
        best = thread.get();
        m_threads.push_back(std::move(thread));
    }
    ++m_load[best];
    return best;
}

void TransferThreads::release(QThread *thread)
{
    auto found = m_load.find(thread);
    if (found != m_load.end() && *found > 0)
        --*found;
}

} // namespace quorvane
