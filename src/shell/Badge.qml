import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

// A status pill: orange, or red with `alert`.
Rectangle {
    id: root

    property string label
    property bool alert: false

    implicitWidth: Math.ceil(content.implicitWidth) + 20
    implicitHeight: 28
    radius: 100
    color: alert ? MColors.alertBackground : MColors.badgeBackground

    Row {
        id: content

        anchors.centerIn: parent

        // The dot sits 2 below the label's middle and 6 before it.
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 8

            Rectangle {
                y: 2
                width: 6
                height: 6
                radius: 3
                color: root.alert ? MColors.danger : MColors.orange500
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.pixelSize: 14
            font.weight: Font.Medium
            color: root.alert ? MColors.alertText : MColors.badgeText
        }
    }
}
