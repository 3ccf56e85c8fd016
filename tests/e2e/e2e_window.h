#pragma once

// The real application window, driven the way a user drives it: clicks,
// keys and the mouse wheel on what the views show.

#include "shell/app_engine.h"
#include "shell/preferences.h"
#include "shell/state_registry.h"
#include "support/test_support.h"

#include <QtGui/QWheelEvent>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace quorvane::test {

class E2eWindow
{
public:
    explicit E2eWindow(QSize size)
    {
        restorePreferences(m_store.settings());
        m_registry = std::make_unique<StateRegistry>(&m_store.settings(), &m_brightness);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        setupEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quorvane/shell/MyApp.qml")));
        if (!m_engine->rootObjects().isEmpty())
            m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        if (m_window) {
            m_window->resize(size);
            m_window->show();
        }
    }
    ~E2eWindow()
    {
        m_engine.reset();
        m_registry.reset();
    }

    bool ready() const { return m_window && QTest::qWaitForWindowExposed(m_window); }
    QQuickWindow *window() const { return m_window; }
    StateRegistry *registry() const { return m_registry.get(); }
    TempStore &store() { return m_store; }

    // Every visible item under `from` (the whole scene by default), in tree order.
    QList<QQuickItem *> all(const std::function<bool(QQuickItem *)> &match, QQuickItem *from = nullptr) const
    {
        QList<QQuickItem *> found;
        QQuickItem *root = from ? from : m_window->contentItem();
        // The scene root when there is one above the content item.
        while (!from && root->parentItem())
            root = root->parentItem();
        collect(root, match, found);
        return found;
    }
    QQuickItem *first(const std::function<bool(QQuickItem *)> &match, QQuickItem *from = nullptr) const
    {
        const QList<QQuickItem *> found = all(match, from);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    QQuickItem *named(const QString &objectName, QQuickItem *from = nullptr) const
    {
        return first([&](QQuickItem *item) { return item->objectName() == objectName; }, from);
    }
    // A visible text showing exactly this.
    QQuickItem *text(const QString &shown, QQuickItem *from = nullptr) const
    {
        return first([&](QQuickItem *item) {
            return item->inherits("QQuickText") && item->property("text").toString() == shown;
        }, from);
    }
    // The rows of a QML type ("EntryTableRow", "DownloadsTableRow", …), top to bottom.
    QList<QQuickItem *> rows(const char *type) const
    {
        const QByteArray prefix = QByteArray(type) + "_QML";
        QList<QQuickItem *> found = all([&](QQuickItem *item) {
            return QByteArray(item->metaObject()->className()).startsWith(prefix);
        });
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({}).y() < b->mapToScene({}).y();
        });
        return found;
    }
    QStringList rowNames(const char *type) const
    {
        QStringList names;
        for (QQuickItem *row : rows(type))
            names.append(row->property("name").toString());
        return names;
    }
    QQuickItem *row(const char *type, const QString &name) const
    {
        for (QQuickItem *item : rows(type)) {
            if (item->property("name").toString() == name)
                return item;
        }
        return nullptr;
    }

    // Waits for the next frame, so that layouts have placed what was just made.
    void settle() const
    {
        QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
        m_window->contentItem()->update();
        swapped.wait(1000);
    }

    // Turns the mouse wheel over the scrolling view holding the item until
    // the item's centre is in sight. False when it cannot be brought there.
    bool reveal(QQuickItem *item) const
    {
        QQuickItem *view = item->parentItem();
        while (view && !view->inherits("QQuickFlickable"))
            view = view->parentItem();
        for (int turn = 0; turn < 200; ++turn) {
            settle();
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            const QRectF seen = view ? QRectF(view->mapToScene({0, 0}), view->size()) : QRectF(QPointF(), m_window->size());
            const QRectF inside = seen.intersected(QRectF(QPointF(), m_window->size())).adjusted(0, 8, 0, -8);
            if (inside.contains(centre))
                return true;
            if (!view) {
                qWarning() << "not in sight and in no scrolling view:" << item << centre << inside;
                return false;
            }
            const QPointF at = inside.center();
            QWheelEvent wheel(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, centre.y() < inside.top() ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_window, &wheel);
        }
        qWarning() << "could not scroll into sight:" << item;
        return false;
    }

    // A left click at the item's centre, scrolled into sight first.
    bool click(QQuickItem *item) const
    {
        if (!item) {
            qWarning("no item to click");
            return false;
        }
        if (!reveal(item))
            return false;
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
        return true;
    }
    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private:
    static void collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &match, QList<QQuickItem *> &found)
    {
        if (!item || !item->isVisible())
            return;
        if (match(item))
            found.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child, match, found);
    }

    TempStore m_store;
    FakeBrightness m_brightness;
    std::unique_ptr<StateRegistry> m_registry;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace quorvane::test
