import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Column names of the browser's and the selection view's tables. The blanks
// at both ends stand for a row's icons and gaps, so the columns line up.
// Its height is fixed, whatever the language's font, as the selection view
// counts with it.
RoundedBox {
    id: root

    implicitWidth: 400
    implicitHeight: 40
    color: MColors.tableHeadingBackground
    radius: 0
    topLeftRadius: 8
    topRightRadius: 8

    Row {
        id: columns

        readonly property real share: Math.max(0, (width - 28 - 28) / 2)

        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter

        Item {
            width: 28
            height: 1
        }
        Label {
            width: columns.share
            text: qsTrId("entryNameColumn")
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.Medium
            color: MColors.grey500
        }
        Label {
            width: columns.share
            text: qsTrId("typeColumn")
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.Medium
            color: MColors.grey500
        }
    }
}
