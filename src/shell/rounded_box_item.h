#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace quorvane {

// Corner radii of a box, clockwise from the top left.
struct CornerRadii
{
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    CornerRadii grown(qreal by) const;
    // Scales all radii down together when neighbours would overlap, as CSS does.
    CornerRadii fitted(const QSizeF &size) const;
};

QPainterPath roundedBoxPath(const QRectF &rect, const CornerRadii &radii);

// A filled box with a border whose four corners may each have their own
// radius (Rectangle in Qt 6.4 rounds all four or none). A radius of -1
// takes `radius`.
class RoundedBoxItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoundedBox)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal topLeftRadius READ topLeftRadius WRITE setTopLeftRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal topRightRadius READ topRightRadius WRITE setTopRightRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal bottomRightRadius READ bottomRightRadius WRITE setBottomRightRadius NOTIFY appearanceChanged)
    Q_PROPERTY(qreal bottomLeftRadius READ bottomLeftRadius WRITE setBottomLeftRadius NOTIFY appearanceChanged)

public:
    explicit RoundedBoxItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor &value);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &value);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal value);
    qreal radius() const { return m_radius; }
    void setRadius(qreal value);
    qreal topLeftRadius() const { return m_corners[0]; }
    void setTopLeftRadius(qreal value) { setCorner(0, value); }
    qreal topRightRadius() const { return m_corners[1]; }
    void setTopRightRadius(qreal value) { setCorner(1, value); }
    qreal bottomRightRadius() const { return m_corners[2]; }
    void setBottomRightRadius(qreal value) { setCorner(2, value); }
    qreal bottomLeftRadius() const { return m_corners[3]; }
    void setBottomLeftRadius(qreal value) { setCorner(3, value); }

    CornerRadii radii() const;

Q_SIGNALS:
    void appearanceChanged();

private:
    void setCorner(int corner, qreal value);
    void changed();

    QColor m_color = Qt::transparent;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
    qreal m_corners[4] = {-1, -1, -1, -1};
};

} // namespace quorvane
