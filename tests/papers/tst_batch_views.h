#pragma once

// The real window with the batch page, for the batch page, subject picker
// and slider tests.

#include "shell/app_engine.h"
#include "shell/preferences.h"
#include "shell/state_registry.h"
#include "shell/tst_frame_window.h"
#include "support/test_support.h"

#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace quorvane::test {

class AppWindow : public FrameWindow
{
public:
    // Tall, so that expanded lists stay inside the window without scrolling.
    explicit AppWindow(QSize size = {1024, 1400})
        : FrameWindow(size)
    {
    }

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

    // Lets positioners place what the last change made.
    void polish() const { QQuickTest::qWaitForPolish(m_window); }
};

} // namespace quorvane::test
