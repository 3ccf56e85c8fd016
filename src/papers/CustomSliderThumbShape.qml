import QtQuick
import Quorvane
import Quorvane.Core

// A thumb of the year slider: a circle lying on its shadow, with no outline,
// also when it lies on the other thumb. The radius and elevation are the
// same in every state, so pressing changes nothing of its look.
Item {
    id: root

    property real enabledThumbRadius: 12
    // Absent: the enabled radius serves when disabled too.
    property real disabledThumbRadius: -1
    property real elevation: 4
    property real pressedElevation: 4
    property bool pressed: false
    property color color: MColors.sliderThumb

    readonly property real radius: enabled || disabledThumbRadius < 0 ? enabledThumbRadius : disabledThumbRadius
    readonly property real currentElevation: pressed ? pressedElevation : elevation

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    BoxShadow {
        anchors.centerIn: parent
        width: 2 * root.radius
        height: 2 * root.radius
        radius: root.radius
        layers: SliderGeometry.shadowAt(root.currentElevation)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 2 * root.radius
        height: 2 * root.radius
        radius: root.radius
        color: root.color
        antialiasing: true
    }
}
