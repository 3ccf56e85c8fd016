#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// One layer of a box shadow, as the palette and the slider describe it and
// BoxShadow draws it.
struct ShadowLayer
{
    Q_GADGET
    QML_VALUE_TYPE(shadowLayer)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal offsetX MEMBER offsetX)
    Q_PROPERTY(qreal offsetY MEMBER offsetY)
    Q_PROPERTY(qreal blur MEMBER blur)
    Q_PROPERTY(qreal spread MEMBER spread)

public:
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    qreal spread = 0;

    friend bool operator==(const ShadowLayer &, const ShadowLayer &) = default;
};

// QML passes layer lists as plain lists of values; shadowLayersFrom() leaves
// out, with a warning, an entry that is no ShadowLayer.
QVariantList toVariantList(const QList<ShadowLayer> &layers);
QList<ShadowLayer> shadowLayersFrom(const QVariantList &list);

} // namespace quorvane
