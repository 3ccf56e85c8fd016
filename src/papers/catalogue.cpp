#include "papers/catalogue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>

#include <vector>

using namespace Qt::StringLiterals;

namespace quorvane {

CatalogueError::CatalogueError(const QString &message)
    : m_message(message)
    , m_what(message.toUtf8())
{
}

namespace {

struct CacheEntry
{
    Catalogue value;
    bool loading = false;
    // One promise per caller: a QFuture carries a single continuation, so a
    // shared in-flight future could not serve several waiters.
    std::vector<std::shared_ptr<QPromise<Catalogue>>> waiters;
};

struct Cache
{
    QMutex mutex;
    QString root = u":"_s;
    QHash<QString, CacheEntry> entries;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QString resolve(const QString &root, const QString &assetName)
{
    if (root == u":")
        return u":/"_s + assetName;
    return root + u'/' + assetName;
}

Catalogue decodeFile(const QString &path, const QString &assetName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CatalogueError(u"%1: the asset is missing (%2)"_s.arg(assetName, file.errorString()));
    const QByteArray text = file.readAll();
    QString error;
    Catalogue tree = JsonTree::parse(text, &error);
    if (!tree)
        throw CatalogueError(u"%1: invalid JSON %2"_s.arg(assetName, error));
    if (!tree->root().isObject())
        throw CatalogueError(u"%1: the top level is not an object"_s.arg(assetName));
    return tree;
}

void settle(const QString &path, const Catalogue &value, std::exception_ptr failure)
{
    std::vector<std::shared_ptr<QPromise<Catalogue>>> waiters;
    {
        Cache &c = cache();
        QMutexLocker lock(&c.mutex);
        auto it = c.entries.find(path);
        if (it == c.entries.end())
            return;
        waiters.swap(it->waiters);
        if (failure)
            c.entries.erase(it);
        else {
            it->value = value;
            it->loading = false;
        }
    }
    for (const auto &promise : waiters) {
        if (failure)
            promise->setException(failure);
        else
            promise->addResult(value);
        promise->finish();
    }
}

} // namespace

Catalogue decodeCatalogue(const QString &assetName)
{
    return decodeFile(resolve(assetRoot(), assetName), assetName);
}

QFuture<Catalogue> loadJsonData(const QString &assetName)
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    const QString path = resolve(c.root, assetName);
    CacheEntry &entry = c.entries[path];
    if (entry.value)
        return QtFuture::makeReadyFuture(entry.value);

    auto promise = std::make_shared<QPromise<Catalogue>>();
    promise->start();
    entry.waiters.push_back(promise);
    if (!entry.loading) {
        entry.loading = true;
        QThreadPool::globalInstance()->start([path, assetName] {
            Catalogue value;
            std::exception_ptr failure;
            try {
                value = decodeFile(path, assetName);
            } catch (...) {
                failure = std::current_exception();
            }
            // Waiters resume on the UI thread, where the state objects live.
            auto deliver = [path, value, failure] { settle(path, value, failure); };
            if (QCoreApplication *app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, deliver, Qt::QueuedConnection);
            else
                deliver();
        });
    }
    return promise->future();
}

void setAssetRoot(const QString &root)
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    c.root = root.isEmpty() ? u":"_s : root;
    // Loads still running keep their entries: they are keyed by the full path.
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->loading)
            ++it;
        else
            it = c.entries.erase(it);
    }
}

QString assetRoot()
{
    Cache &c = cache();
    QMutexLocker lock(&c.mutex);
    return c.root;
}

} // namespace quorvane
