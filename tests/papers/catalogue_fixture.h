#pragma once

#include "papers/catalogue.h"

#include <QtCore/QFile>
#include <QtCore/QFuture>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace quorvane::test {

// A folder standing in for the packaged assets: "assets/<name>" holds the
// given text. Asset names resolve there while the fixture lives.
class CatalogueFixture
{
public:
    explicit CatalogueFixture(const QMap<QString, QByteArray> &assets = {})
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("assets"));
        for (auto it = assets.cbegin(); it != assets.cend(); ++it)
            write(it.key(), it.value());
        setAssetRoot(m_dir.path());
    }
    ~CatalogueFixture() { setAssetRoot(QStringLiteral(":")); }

    void write(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(QStringLiteral("assets/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QTemporaryDir m_dir;
};

// Runs the event loop until the future settles (loads are delivered on it).
template<typename T>
bool settle(const QFuture<T> &future, int timeoutMs = 10000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// The CatalogueError message a settled future failed with, or "" if it did not fail.
template<typename T>
QString failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            future.results();
    } catch (const CatalogueError &error) {
        return error.message();
    }
    return {};
}

} // namespace quorvane::test
