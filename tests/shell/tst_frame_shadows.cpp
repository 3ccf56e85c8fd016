/*
 * Checks the shadow patch from renderShadowPatch, laid out by compose as the item draws it,
 * against reference blurs in item-free code: square boxes against a closed form, the product of
 * two erf terms, and rounded boxes against a separable Gaussian blur of an antialiased mask drawn
 * with roundedBoxPath. Further tests check that the layer's colour is premultiplied and scaled by
 * coverage, that a transparent, shrunk-away or empty box gives a null image, and that
 * shadowLayersFrom keeps ShadowLayer values and warns on anything else. Each test renders its
 * patch directly, with no window.
 */
#include "shell/box_shadow_item.h"
#include "shell/colors.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QVariantMap>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <cmath>
#include <vector>

using namespace quorvane;

// Lets CornerRadii serve as a QTest data column and be read by QFETCH.
Q_DECLARE_METATYPE(quorvane::CornerRadii)

namespace {

// The patch laid out as the item draws it (nine pieces, the middle row and
// column stretched), on a canvas in device pixels whose origin is `origin`
// in item coordinates.
QImage compose(const ShadowPatch &patch, QPointF origin, QSize canvas, qreal dpr)
{
    // Pixels the patch does not reach stay at alpha 0, as the reference is far from the box.
    QImage out(canvas, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.scale(dpr, dpr);
    // Translating after scaling works in item units, so the item point `origin` lands at canvas
    // (0, 0); with origin (-40, -40) and dpr 2, item (0, 0) lands at device (80, 80).
    painter.translate(-origin);
    const QImage &img = patch.image;
    // For one axis, gives source ranges in image pixels paired with target ranges in item units:
    // the outer pieces keep their device size (cut / dpr), the middle stretches to fill. With
    // length 40, cuts 15 and 25, dpr 1 and target -10 to 210: [0,15) goes to [-10,5), [15,25) to
    // [5,195), [25,40) to [195,210). When cut1 equals the length, the whole image covers the
    // target once.
    const auto spans = [dpr](int cut1, int cut2, int length, qreal start, qreal end) {
        QList<std::array<qreal, 4>> list;
        if (cut1 == length)
            return QList<std::array<qreal, 4>>{{0, qreal(length), start, end}};
        list.append({0, qreal(cut1), start, start + cut1 / dpr});
        list.append({qreal(cut1), qreal(cut2), start + cut1 / dpr, end - (length - cut2) / dpr});
        list.append({qreal(cut2), qreal(length), end - (length - cut2) / dpr, end});
        return list;
    };
    for (const auto &y : spans(patch.cutY1, patch.cutY2, img.height(), patch.target.top(), patch.target.bottom())) {
        for (const auto &x : spans(patch.cutX1, patch.cutX2, img.width(), patch.target.left(), patch.target.right())) {
            // Pieces whose target is empty or inverted, as when the two outer pieces together
            // exceed the target, are not drawn.
            if (x[3] > x[2] && y[3] > y[2])
                painter.drawImage(QRectF(x[2], y[2], x[3] - x[2], y[3] - y[2]), img,
                                  QRectF(x[0], y[0], x[1] - x[0], y[1] - y[0]));
        }
    }
    return out;
}

// The share of a Gaussian of width sigma, centred at x, that falls in [a, b). At sigma 0 it is the
// box itself, half-open so that a pixel on a shared edge counts once.
double boxBlur1d(double x, double a, double b, double sigma)
{
    if (sigma <= 0)
        return x >= a && x < b ? 1 : 0;
    const double s = sigma * std::sqrt(2.0);
    return 0.5 * (std::erf((b - x) / s) - std::erf((a - x) / s));
}

// A plain Gaussian blur of the shape's antialiased mask over a canvas
// larger than the shadow: the reference for rounded corners.
std::vector<double> referenceShadow(const QRectF &shape, const CornerRadii &radii, qreal sigma, QSize canvas)
{
    // Antialiased, so edge pixels carry partial coverage.
    QImage mask(canvas, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedBoxPath(shape, radii), Qt::black);
    }
    const int w = canvas.width(), h = canvas.height();
    std::vector<double> a(size_t(w) * h), tmp(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = mask.constScanLine(y)[x] / 255.0;
    // The Gaussian integrated over each pixel: the exact blur of a mask that
    // is constant within each pixel, sampled at the pixel centres.
    const int r = int(std::ceil(5 * sigma));
    std::vector<double> k(2 * r + 1);
    for (int i = -r; i <= r; ++i)
        k[i + r] = boxBlur1d(i, -0.5, 0.5, sigma);
    // Horizontal pass into tmp, then vertical pass back into a. Samples off the canvas count as
    // zero, so the canvas must hold the whole shadow.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double acc = 0;
            for (int i = -r; i <= r; ++i)
                if (x + i >= 0 && x + i < w)
                    acc += a[size_t(y) * w + x + i] * k[i + r];
            tmp[size_t(y) * w + x] = acc;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double acc = 0;
            for (int i = -r; i <= r; ++i)
                if (y + i >= 0 && y + i < h)
                    acc += tmp[size_t(y + i) * w + x] * k[i + r];
            a[size_t(y) * w + x] = acc;
        }
    return a;
}

} // namespace

class TestFrameShadows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void squareBoxMatchesTheClosedForm_data();
    void squareBoxMatchesTheClosedForm();
    void roundedBoxMatchesAPlainBlur_data();
    void roundedBoxMatchesAPlainBlur();
    void colourScalesTheShadow();
    void nothingToDraw_data();
    void nothingToDraw();
    void layersFromThePalette();
};

// Rows cover negative spread, offsets, a blur wider than the box, dpr 2 and no blur at all, which
// takes boxBlur1d's sigma 0 branch.
void TestFrameShadows::squareBoxMatchesTheClosedForm_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("offsetX");
    QTest::addColumn<qreal>("offsetY");
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<qreal>("spread");
    QTest::addColumn<qreal>("dpr");

    QTest::newRow("raised, long box") << QSizeF(200, 100) << 0.0 << 4.0 << 8.0 << -2.0 << 1.0;
    QTest::newRow("button shadow") << QSizeF(120, 40) << 0.0 << 1.0 << 2.0 << 0.0 << 1.0;
    QTest::newRow("small box, wide blur") << QSizeF(30, 20) << 3.0 << 5.0 << 10.0 << 0.0 << 1.0;
    QTest::newRow("sidebar item") << QSizeF(239, 44) << 0.0 << 2.0 << 4.0 << -2.0 << 1.0;
    QTest::newRow("hi-dpi") << QSizeF(200, 100) << 0.0 << 4.0 << 8.0 << -2.0 << 2.0;
    QTest::newRow("no blur") << QSizeF(50, 30) << 2.0 << 2.0 << 0.0 << -1.0 << 1.0;
}

void TestFrameShadows::squareBoxMatchesTheClosedForm()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, offsetX);
    QFETCH(qreal, offsetY);
    QFETCH(qreal, blur);
    QFETCH(qreal, spread);
    QFETCH(qreal, dpr);

    const ShadowLayer layer{Qt::black, offsetX, offsetY, blur, spread};
    const ShadowPatch patch = renderShadowPatch(size, {}, layer, dpr);
    QVERIFY(!patch.image.isNull());

    // Canvas: the box and 40 around it, in device pixels.
    const QPointF origin(-40, -40);
    // A margin of 40 item units on each side, in device pixels: 200 x 100 at dpr 2 gives 560 x
    // 360.
    const QSize canvas = ((size + QSizeF(80, 80)) * dpr).toSize();
    const QImage image = compose(patch, origin, canvas, dpr);

    // The box moved by the offset and grown by the spread, blurred with
    // sigma = blur / 2, in device pixels.
    const double sigma = blur / 2 * dpr;
    // The box's left edge at item 0, moved by the offset, pushed out by the spread and shifted by
    // -origin. For "raised, long box": (0 + 2 + 40) * 1 = 42, and right = 42 + 196 = 238.
    const double left = (offsetX - spread - origin.x()) * dpr, right = left + (size.width() + 2 * spread) * dpr;
    const double top = (offsetY - spread - origin.y()) * dpr, bottom = top + (size.height() + 2 * spread) * dpr;
    int worst = 0;
    for (int y = 0; y < canvas.height(); y += 1) {
        for (int x = 0; x < canvas.width(); x += 1) {
            // Sampled at pixel centres, hence + 0.5; every device pixel of the canvas is checked.
            const double expected = boxBlur1d(x + 0.5, left, right, sigma) * boxBlur1d(y + 0.5, top, bottom, sigma);
            const int actual = qAlpha(image.pixel(x, y));
            worst = std::max(worst, std::abs(actual - int(std::lround(expected * 255))));
        }
    }
    // A tolerance of 3 in 255 allows for rounding in the rendered image.
    QVERIFY2(worst <= 3, qPrintable(QStringLiteral("largest alpha difference %1").arg(worst)));
}

void TestFrameShadows::roundedBoxMatchesAPlainBlur_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<CornerRadii>("radii");
    QTest::addColumn<qreal>("offsetY");
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<qreal>("spread");

    QTest::newRow("app icon, raised") << QSizeF(128, 128) << CornerRadii{32, 32, 32, 32} << 4.0 << 8.0 << -2.0;
    QTest::newRow("long button, raised") << QSizeF(390, 40) << CornerRadii{8, 8, 8, 8} << 2.0 << 4.0 << -2.0;
    QTest::newRow("top corners only") << QSizeF(300, 40) << CornerRadii{8, 8, 0, 0} << 4.0 << 8.0 << -2.0;
    QTest::newRow("left corners, button shadow") << QSizeF(64, 36) << CornerRadii{8, 0, 0, 8} << 1.0 << 2.0 << 0.0;
    QTest::newRow("radii larger than the box")
        << QSizeF(40, 20) << CornerRadii{100, 100, 100, 100} << 0.0 << 6.0 << 0.0;
    // Spread grows every radius, a square corner too (as an inflated
    // rounded rectangle does).
    QTest::newRow("square box grown") << QSizeF(30, 20) << CornerRadii{0, 0, 0, 0} << 5.0 << 10.0 << 4.0;
}

void TestFrameShadows::roundedBoxMatchesAPlainBlur()
{
    QFETCH(QSizeF, size);
    QFETCH(CornerRadii, radii);
    QFETCH(qreal, offsetY);
    QFETCH(qreal, blur);
    QFETCH(qreal, spread);

    // Only dpr 1 and a vertical offset, so the mask and the patch share one pixel grid.
    const ShadowLayer layer{Qt::black, 0, offsetY, blur, spread};
    const ShadowPatch patch = renderShadowPatch(size, radii, layer, 1.0);
    const QPointF origin(-30, -30);
    const QSize canvas = (size + QSizeF(60, 60)).toSize();
    const QImage image = compose(patch, origin, canvas, 1.0);

    // Radii grow with the spread and shrink together when they would overlap.
    QRectF shape = QRectF(QPointF(0, 0), size).adjusted(-spread, -spread, spread, spread).translated(0, offsetY);
    // Into canvas coordinates, where the reference mask is drawn.
    shape.translate(-origin);
    const std::vector<double> reference = referenceShadow(shape, radii.grown(spread), blur / 2, canvas);
    int worst = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            worst = std::max(worst,
                             std::abs(qAlpha(image.pixel(x, y))
                                      - int(std::lround(reference[size_t(y) * canvas.width() + x] * 255))));
    QVERIFY2(worst <= 3, qPrintable(QStringLiteral("largest alpha difference %1").arg(worst)));
}

void TestFrameShadows::colourScalesTheShadow()
{
    // Every pixel is the layer's colour, premultiplied, times the coverage.
    const ShadowLayer layer{QColor::fromRgba(0x1018281A), 0, 4, 8, -2};
    const ShadowPatch patch = renderShadowPatch(QSizeF(100, 50), {8, 8, 8, 8}, layer, 1.0);
    const QRgb centre = patch.image.pixel(patch.image.width() / 2, patch.image.height() / 2);
    // ARGB: alpha 0x10, then red 0x18, green 0x28, blue 0x1A.
    QCOMPARE(qAlpha(centre), 0x10);
    // The centre of a 100 x 50 box is expected to be fully covered, so the pixel equals the
    // premultiplied colour exactly.
    QCOMPARE(centre, qPremultiply(0x1018281A));
    // The patch's corner lies past the blur's reach.
    QCOMPARE(qAlpha(patch.image.pixel(0, 0)), 0);
}

void TestFrameShadows::nothingToDraw_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qreal>("spread");

    QTest::newRow("transparent colour") << QSizeF(100, 40) << QColor(Qt::transparent) << 0.0;
    // A 10-wide box shrunk by 5 on each side has width 0.
    QTest::newRow("shrunk to nothing") << QSizeF(10, 40) << QColor(Qt::black) << -5.0;
    QTest::newRow("empty box") << QSizeF(0, 0) << QColor(Qt::black) << 0.0;
}

void TestFrameShadows::nothingToDraw()
{
    QFETCH(QSizeF, size);
    QFETCH(QColor, color);
    QFETCH(qreal, spread);
    QVERIFY(renderShadowPatch(size, {}, {color, 0, 2, 4, spread}, 1.0).image.isNull());
}

void TestFrameShadows::layersFromThePalette()
{
    // The palette's raised shadow gives the two layers compared below.
    QVariantList list = toVariantList(MColors::raisedShadow());
    // What a QML object literal would give: not a layer, so left out, with a word.
    list.append(QVariantMap{{QStringLiteral("color"), QColor(Qt::black)}, {QStringLiteral("blur"), 4}});
    // Registered before the call so the expected warning is consumed; if the warning never comes,
    // QTest fails the test.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^left out of a shadow, as it is no ShadowLayer: QVariant\\(QVariantMap")));
    const QList<ShadowLayer> layers = shadowLayersFrom(list);
    // Two, not three: the map is dropped.
    QCOMPARE(layers.size(), 2);
    QCOMPARE(layers.at(0).color, QColor::fromRgba(0x1018281A));
    QCOMPARE(layers.at(0).offsetY, 4.0);
    QCOMPARE(layers.at(0).blur, 8.0);
    QCOMPARE(layers.at(0).spread, -2.0);
    QCOMPARE(layers.at(1).color, QColor::fromRgba(0x1018280F));
    QCOMPARE(layers.at(1).blur, 4.0);
}

QTEST_MAIN(TestFrameShadows)
#include "tst_frame_shadows.moc"
