import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The column names, each over its column of the rows.
RoundedBox {
    id: heading

    implicitHeight: labels.implicitHeight + 24
    color: MColors.tableHeadingBackground
    topLeftRadius: 8
    topRightRadius: 8
    bottomLeftRadius: 0
    bottomRightRadius: 0

    Row {
        id: labels

        // Room for a row's icon and gap (28) and its gap and trailing icon (8 + 20).
        readonly property real share: (width - 28 - 28) / 2

        x: 16
        y: 12
        width: heading.width - 32

        Item { width: 28; height: 1 }
        Label {
            width: labels.share
            elide: Text.ElideRight
            text: qsTrId("collectedTimeColumn")
            font.pixelSize: 12
            font.weight: Font.Medium
            color: MColors.grey500
        }
        Label {
            width: labels.share
            elide: Text.ElideRight
            text: qsTrId("papersColumn")
            font.pixelSize: 12
            font.weight: Font.Medium
            color: MColors.grey500
        }
    }
}
