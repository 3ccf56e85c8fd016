#pragma once

#include "shell/rounded_box_item.h"

#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace quorvane {

// An image drawn into the item's rectangle with rounded, antialiased
// corners; Image cannot clip to a rounded shape without a shader effect.
// Its implicit size is the image's size, so a view fixing the width takes
// the height as width * implicitHeight / implicitWidth.
class RoundedImageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoundedImage)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit RoundedImageItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &value);
    qreal radius() const { return m_radius; }
    void setRadius(qreal value);
    bool loaded() const { return !m_image.isNull(); }

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();

private:
    QUrl m_source;
    QImage m_image;
    qreal m_radius = 0;
};

} // namespace quorvane
