#include "shell/shadow_layer.h"

#include "shell/log_categories.h"

namespace quorvane {

QVariantList toVariantList(const QList<ShadowLayer> &layers)
{
    QVariantList list;
    list.reserve(layers.size());
    for (const ShadowLayer &layer : layers)
        list.append(QVariant::fromValue(layer));
    return list;
}

QList<ShadowLayer> shadowLayersFrom(const QVariantList &list)
{
    QList<ShadowLayer> layers;
    layers.reserve(list.size());
    for (const QVariant &entry : list) {
        if (entry.metaType() == QMetaType::fromType<ShadowLayer>())
            layers.append(entry.value<ShadowLayer>());
        else
            qCWarning(lcShadows) << "left out of a shadow, as it is no ShadowLayer:" << entry;
    }
    return layers;
}

} // namespace quorvane
