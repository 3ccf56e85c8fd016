import QtQuick
import QtQuick.Templates as T
import Quorvane
import Quorvane.Core

// The press area every flat button of the app is built on: it never lifts;
// hover, focus and press show a tint of `feedbackColor` over the button,
// changing over 200 ms. `clicked` fires on release inside the button and on
// Space while it has keyboard focus.
T.AbstractButton {
    id: control

    property color feedbackColor: MColors.text
    property real radius: 0
    property real topLeftRadius: -1
    property real topRightRadius: -1
    property real bottomRightRadius: -1
    property real bottomLeftRadius: -1
    // Above the content, so tinting and faded label ends stay in step.
    readonly property alias feedback: feedback

    focusPolicy: Qt.TabFocus
    hoverEnabled: enabled
    padding: 0

    RoundedBox {
        id: feedback

        parent: control
        anchors.fill: parent
        z: 1
        radius: control.radius
        topLeftRadius: control.topLeftRadius
        topRightRadius: control.topRightRadius
        bottomRightRadius: control.bottomRightRadius
        bottomLeftRadius: control.bottomLeftRadius
        color: Qt.rgba(control.feedbackColor.r, control.feedbackColor.g, control.feedbackColor.b,
                       !control.enabled ? 0
                       : control.down ? 0.12
                       : control.visualFocus ? 0.12
                       : control.hovered ? 0.04 : 0)

        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    HoverHandler {
        enabled: control.enabled
        cursorShape: Qt.PointingHandCursor
    }
}
