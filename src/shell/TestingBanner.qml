import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Tells the tester this is an alpha-test build. It has no action.
Rectangle {
    id: root

    implicitWidth: 400
    implicitHeight: content.implicitHeight + 32
    radius: 8
    color: MColors.badgeBackground
    border.width: 1
    border.color: MColors.badgeBorder

    Row {
        id: content

        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Icon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            codePoint: 60495
            color: MColors.orange500
        }
        Label {
            id: heading

            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("youAreInTest")
            font.weight: Font.Medium
            color: MColors.badgeText
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - icon.width - heading.width - 2 * content.spacing)
            text: qsTrId("thankYouForTesting")
            wrapMode: Text.Wrap
            color: MColors.badgeText
        }
    }
}
