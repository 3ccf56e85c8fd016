import QtQuick
import QtQuick.Templates as T
import Quorvane
import Quorvane.Core

// The year box over a thumb. Like the toolkit's value indicators it is drawn
// in the window's overlay, above everything and unclipped, and keeps 8 from
// the overlay's edges while its tip stays over the thumb. It grows in and
// shrinks out over 100 ms.
ValueIndicatorPainter {
    id: root

    required property Item thumb
    property bool shown: false

    // Counts the frames drawn while the box shows, so it follows the thumb
    // also when the page scrolls under it.
    property int frame: 0
    // The thumb's centre in the overlay. mapToItem records no dependencies,
    // so the binding names what moves the thumb.
    readonly property point thumbInOverlay: {
        void [frame, shown, thumb.x, thumb.y, thumb.width, parent ? parent.width : 0]
        return thumb && parent ? thumb.mapToItem(parent, thumb.width / 2, thumb.height / 2) : Qt.point(0, 0)
    }

    Connections {
        target: root.Window.window
        enabled: root.visible

        function onAfterAnimating() {
            root.frame++
        }
    }

    parent: T.Overlay.overlay
    // Room for the box, its shift and its shadow around the thumb.
    width: 480
    height: 160
    x: Math.round(thumbInOverlay.x - width / 2)
    y: Math.round(thumbInOverlay.y - height + 40)
    visible: progress > 0
    thumbCenter: Qt.point(thumbInOverlay.x - x, thumbInOverlay.y - y)
    globalX: thumbInOverlay.x
    overlayWidth: parent ? parent.width : 0
    fillColor: MColors.surface
    textColor: MColors.text
    font.family: "Inter"
    font.pixelSize: 14
    font.weight: Font.Medium
    progress: shown ? 1 : 0

    Behavior on progress {
        NumberAnimation {
            duration: 100
            // The toolkit's fast-out, slow-in curve.
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
        }
    }
}
