import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The raised table of downloads: heading, a divider, then the rows or the
// empty view.
Item {
    id: table

    required property DownloadRowsModel model
    property real emptyHeight: 536

    implicitHeight: body.height + 2

    BoxShadow {
        anchors.fill: parent
        radius: 8
        layers: MColors.raisedShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: MColors.surface
    }

    Column {
        id: body

        x: 1
        y: 1
        width: table.width - 2

        DownloadsTableHeading {
            // Above what follows, so its divider shows over the first row.
            z: 1
            width: body.width

            // A divider of no height: it lies over the top pixel of what
            // follows. It hangs from the heading because a column leaves an
            // item of no height where it stands, at the column's top.
            Rectangle {
                objectName: "headingDivider"
                y: parent.height
                width: parent.width
                height: 1
                color: MColors.border
            }
        }

        Item {
            objectName: "downloadsEmpty"
            visible: table.model.count === 0
            width: body.width
            height: table.emptyHeight

            Column {
                anchors.centerIn: parent
                width: parent.width

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: 59652
                    size: 48
                    color: MColors.rowIcon
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("downloadsEmpty")
                    font.pixelSize: 14
                    font.weight: Font.Normal
                    color: MColors.secondaryText
                }
            }
        }

        DownloadsTableRows {
            width: body.width
            visible: table.model.count > 0
            model: table.model
        }
    }

    // The outline lies over the heading's fill and the rows' press feedback.
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: MColors.border
    }
}
