#include "tst_batch_views.h"

#include "papers/batch_preferences.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quorvane;
using namespace Qt::StringLiterals;

class TestSliderView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void dragToTheEnds_data();
    void dragToTheEnds();
    void arrowKeysMoveAYear_data();
    void arrowKeysMoveAYear();
    void keyboardFocusShowsYears();
    void pointerFocusHidesYearsAfterRelease();
    void valueAHairBelowAYear();
    void followsYearsSetElsewhere_data();
    void followsYearsSetElsewhere();

private:
    QObject *node(const char *which) const { return qvariant_cast<QObject *>(m_slider->property(which)); }
    QQuickItem *handle(const char *which) const { return qvariant_cast<QQuickItem *>(node(which)->property("handle")); }
    QQuickItem *box(const char *which) const { return qvariant_cast<QQuickItem *>(m_slider->property(which)); }
    QPoint centre(const char *which) const { return m_app->centreOf(handle(which)); }
    BatchPreferences *form() const { return m_app->registry()->batchPreferences(); }
    QPair<int, int> years() const { return {form()->startYear(), form()->endYear()}; }

    std::unique_ptr<test::AppWindow> m_app;
    QQuickItem *m_slider = nullptr;
};

void TestSliderView::init()
{
    m_app = std::make_unique<test::AppWindow>(QSize(1024, 768));
    QVERIFY(m_app->ready());
    m_slider = m_app->find(u"yearRangeSlider"_s);
    QVERIFY(m_slider);
}

void TestSliderView::cleanup()
{
    m_app.reset();
    m_slider = nullptr;
}

void TestSliderView::defaults()
{
    QCOMPARE(node("first")->property("value").toReal(), 2018.0);
    QCOMPARE(node("second")->property("value").toReal(), 2021.0);
    QCOMPARE(m_slider->property("from").toReal(), 2010.0);
    QCOMPARE(m_slider->property("to").toReal(), 2022.0);
    QCOMPARE(box("firstIndicator")->property("text").toString(), u"2018"_s);
    QCOMPARE(box("secondIndicator")->property("text").toString(), u"2021"_s);
    // Radius 12, and no year box until a thumb is used.
    QCOMPARE(handle("first")->width(), 24.0);
    QVERIFY(!box("firstIndicator")->isVisible());
}

void TestSliderView::dragToTheEnds_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<int>("towards");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("first to the left end") << u"first"_s << -1 << 2010 << 2021;
    QTest::newRow("second to the right end") << u"second"_s << 1 << 2018 << 2022;
    QTest::newRow("first against the second") << u"first"_s << 1 << 2021 << 2021;
}

void TestSliderView::dragToTheEnds()
{
    QFETCH(QString, thumb);
    QFETCH(int, towards);
    QFETCH(int, start);
    QFETCH(int, end);

    const QByteArray which = thumb.toLatin1();
    QSignalSpy changed(form(), &BatchPreferences::yearsChanged);
    const QPoint from = centre(which.constData());
    QTest::mousePress(m_app->window(), Qt::LeftButton, Qt::NoModifier, from);
    // Step by step, a little past the end of the track.
    const int stop = towards < 0 ? int(m_slider->mapToScene({-20, 0}).x())
                                 : int(m_slider->mapToScene({m_slider->width() + 20, 0}).x());
    QPoint at = from;
    while (at.x() != stop) {
        at.setX(towards < 0 ? std::max(stop, at.x() - 15) : std::min(stop, at.x() + 15));
        QTest::mouseMove(m_app->window(), at, 5);
    }
    // Both year boxes show while the thumb is held.
    QTRY_VERIFY(box("firstIndicator")->isVisible());
    QVERIFY(box("secondIndicator")->isVisible());
    QTest::mouseRelease(m_app->window(), Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(years(), qMakePair(start, end));
    QVERIFY(changed.size() >= 1);
    QCOMPARE(box("firstIndicator")->property("text").toString(), QString::number(start));
    QCOMPARE(box("secondIndicator")->property("text").toString(), QString::number(end));
    QTRY_VERIFY(!box("firstIndicator")->isVisible());
}

void TestSliderView::arrowKeysMoveAYear_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("first right") << u"first"_s << QList<int>{Qt::Key_Right} << 2019 << 2021;
    QTest::newRow("first left twice") << u"first"_s << QList<int>{Qt::Key_Left, Qt::Key_Left} << 2016 << 2021;
    QTest::newRow("second left") << u"second"_s << QList<int>{Qt::Key_Left} << 2018 << 2020;
    QTest::newRow("second stops at the end") << u"second"_s << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2018 << 2022;
    QTest::newRow("first stops at the second")
        << u"first"_s << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 2021 << 2021;
}

void TestSliderView::arrowKeysMoveAYear()
{
    QFETCH(QString, thumb);
    QFETCH(QList<int>, keys);
    QFETCH(int, start);
    QFETCH(int, end);

    handle(thumb.toLatin1().constData())->forceActiveFocus(Qt::TabFocusReason);
    for (int key : keys)
        QTest::keyClick(m_app->window(), Qt::Key(key));
    QCOMPARE(years(), qMakePair(start, end));
    QCOMPARE(node("first")->property("value").toReal(), qreal(start));
    QCOMPARE(node("second")->property("value").toReal(), qreal(end));
}

void TestSliderView::keyboardFocusShowsYears()
{
    // Tab from the subject button reaches the first thumb.
    QQuickItem *subjectButton = m_app->findIf([](QQuickItem *item) { return item->inherits("QQuickAbstractButton"); },
                                              m_app->find(u"subjectButton"_s));
    QVERIFY(subjectButton);
    subjectButton->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(m_app->window(), Qt::Key_Tab);
    QVERIFY(handle("first")->hasActiveFocus());
    QTRY_VERIFY(box("firstIndicator")->isVisible());
    QVERIFY(box("secondIndicator")->isVisible());
    QTest::keyClick(m_app->window(), Qt::Key_Left);
    QCOMPARE(years(), qMakePair(2017, 2021));
    QCOMPARE(box("firstIndicator")->property("text").toString(), u"2017"_s);
    QTest::qWait(700);
    QVERIFY(box("firstIndicator")->isVisible());

    // The box follows its thumb when the page scrolls under it.
    auto *scroller = m_app->findIf([](QQuickItem *item) { return item->inherits("QQuickFlickable"); });
    scroller->setProperty("contentY", 40);
    const auto tipY = [&] {
        QQuickItem *indicator = box("firstIndicator");
        return indicator->mapToScene(indicator->property("boxRect").toRectF().bottomLeft()).y() + 8 + 14;
    };
    QTRY_COMPARE(tipY(), handle("first")->mapToScene({12, 12}).y());

    // Leaving the slider hides them.
    subjectButton->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!box("firstIndicator")->isVisible());
}

void TestSliderView::pointerFocusHidesYearsAfterRelease()
{
    // A thumb focused by a press shows its years only while held.
    QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, centre("second"));
    QVERIFY(handle("second")->hasActiveFocus());
    QTRY_VERIFY(!box("secondIndicator")->isVisible());
    QTest::keyClick(m_app->window(), Qt::Key_Left);
    QCOMPARE(years(), qMakePair(2018, 2020));
    // A key press shows them for a moment.
    QTRY_VERIFY(box("secondIndicator")->isVisible());
    QTRY_VERIFY(!box("secondIndicator")->isVisible());
}

void TestSliderView::valueAHairBelowAYear()
{
    node("first")->setProperty("value", 2012.9999);
    QCOMPARE(box("firstIndicator")->property("text").toString(), u"2013"_s);
    QVERIFY(QMetaObject::invokeMethod(node("first"), "moved"));
    QCOMPARE(years(), qMakePair(2013, 2021));
}

void TestSliderView::followsYearsSetElsewhere_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Beyond the other thumb's present place: both must move at once.
    QTest::newRow("both right of the old range") << 2022 << 2022;
    QTest::newRow("both left of the old range") << 2010 << 2011;
    QTest::newRow("widened") << 2010 << 2022;
}

void TestSliderView::followsYearsSetElsewhere()
{
    QFETCH(int, start);
    QFETCH(int, end);
    form()->setYears(2018, 2019);
    form()->setYears(start, end);
    QCOMPARE(node("first")->property("value").toReal(), qreal(start));
    QCOMPARE(node("second")->property("value").toReal(), qreal(end));
}

QTEST_MAIN(TestSliderView)
#include "tst_slider_view.moc"
