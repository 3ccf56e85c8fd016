#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace quorvane::slider {

// Paints the year box over one thumb of the year slider: its shadow, the
// tip and rounded box, and the label. The item covers the area the box may
// take; thumbCenter is the thumb's centre in the item, globalX the same x in
// the overlay area whose edges the box keeps clear of. Nothing is painted
// while progress (the show and hide animation, 0 to 1) is 0.
class SliderValueIndicatorItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ValueIndicatorPainter)
    Q_PROPERTY(QPointF thumbCenter READ thumbCenter WRITE setThumbCenter NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(qreal globalX READ globalX WRITE setGlobalX NOTIFY changed)
    Q_PROPERTY(qreal overlayWidth READ overlayWidth WRITE setOverlayWidth NOTIFY changed)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY changed)
    // Where the box lands, in item coordinates, at the present progress.
    Q_PROPERTY(QRectF boxRect READ boxRect NOTIFY changed)
    Q_PROPERTY(qreal shift READ shift NOTIFY changed)

public:
    explicit SliderValueIndicatorItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QPointF thumbCenter() const { return m_thumbCenter; }
    void setThumbCenter(QPointF value) { assign(m_thumbCenter, value); }
    qreal progress() const { return m_progress; }
    void setProgress(qreal value) { assign(m_progress, value); }
    QString text() const { return m_text; }
    void setText(const QString &value) { assign(m_text, value); }
    QFont font() const { return m_font; }
    void setFont(const QFont &value) { assign(m_font, value); }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &value) { assign(m_textColor, value); }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &value) { assign(m_fillColor, value); }
    qreal globalX() const { return m_globalX; }
    void setGlobalX(qreal value) { assign(m_globalX, value); }
    qreal overlayWidth() const { return m_overlayWidth; }
    void setOverlayWidth(qreal value) { assign(m_overlayWidth, value); }
    qreal textScale() const { return m_textScale; }
    void setTextScale(qreal value) { assign(m_textScale, value); }

    QRectF boxRect() const;
    qreal shift() const;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void assign(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
        update();
    }
    QSizeF labelSize() const;

    QPointF m_thumbCenter;
    qreal m_progress = 0;
    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_fillColor = Qt::white;
    qreal m_globalX = 0;
    qreal m_overlayWidth = 0;
    qreal m_textScale = 1;
};

} // namespace quorvane::slider
