import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// A sidebar item's icon and label, in one look's colours.
Item {
    id: root

    property string label
    property int icon: 0
    property color iconColor
    property color labelColor

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: root.icon
            color: root.iconColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 12 - 24 - 8 - 12
            text: root.label
            font.pixelSize: 16
            font.weight: Font.Medium
            elide: Text.ElideRight
            color: root.labelColor
        }
    }
}
