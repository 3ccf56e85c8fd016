#pragma once

// The real window with the batch page, for the batch page, subject picker
// and slider tests.

#include "shell/app_engine.h"
#include "shell/preferences.h"
#include "shell/state_registry.h"
#include "support/test_support.h"

#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace quorvane::test {

class AppWindow
{
public:
    // Tall, so that expanded lists stay inside the window without scrolling.
    explicit AppWindow(QSize size = {1024, 1400})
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
    ~AppWindow()
    {
        m_engine.reset();
        m_registry.reset();
    }

    bool ready() { return m_window && QTest::qWaitForWindowExposed(m_window); }
    QQuickWindow *window() const { return m_window; }
    StateRegistry *registry() const { return m_registry.get(); }
    FakeBrightness &brightness() { return m_brightness; }

    // The first visible item of that objectName under `from` (the whole
    // window by default), depth first.
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const
    {
        return findIf([&](QQuickItem *item) { return item->objectName() == name; }, from);
    }
    QQuickItem *findIf(const std::function<bool(QQuickItem *)> &match, QQuickItem *from = nullptr) const
    {
        QQuickItem *root = from ? from : m_window->contentItem()->parentItem();
        if (!root)
            root = m_window->contentItem();
        for (QQuickItem *child : root->childItems()) {
            if (!child->isVisible())
                continue;
            if (match(child))
                return child;
            if (QQuickItem *found = findIf(match, child))
                return found;
        }
        return nullptr;
    }
    QList<QQuickItem *> findAll(const QString &name, QQuickItem *from) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : from->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                found.append(child);
            found.append(findAll(name, child));
        }
        return found;
    }

    QPoint centreOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Lets positioners place what the last change made.
    void polish() const { QQuickTest::qWaitForPolish(m_window); }
    void click(QQuickItem *item) const
    {
        // Columns place rows made by the last click when the window
        // polishes; aimed before that, a click lands on whatever stood there.
        QQuickTest::qWaitForPolish(m_window);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item));
    }

private:
    TempStore m_store;
    FakeBrightness m_brightness;
    std::unique_ptr<StateRegistry> m_registry;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

} // namespace quorvane::test
