import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The papers being fetched, then those waiting; a tap cancels one, "Cancel
// All" every one of them.
Column {
    id: page

    // The table's rows, for tests and benchmarks.
    readonly property alias rows: rowsModel

    spacing: 16

    // Brought up to date a few times a second while chains run, and at once
    // after the user's own taps.
    DownloadRowsModel {
        id: rowsModel
    }

    Item {
        width: page.width
        height: Math.max(title.implicitHeight, reveal.implicitHeight)

        PageTitle {
            id: title

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - reveal.width - 16)
            elide: Text.ElideRight
            text: qsTrId("downloadsTitle")
        }
        CustomButton {
            id: reveal

            objectName: "revealButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("revealDownloadsFolder")
            onPressed: DownloadsPageActions.revealFolder()
        }
    }

    Item {
        width: page.width
        height: cancelAll.implicitHeight

        CustomButton {
            id: cancelAll

            objectName: "cancelAllButton"
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("cancelAll")
            danger: true
            onPressed: {
                DownloadsPageActions.cancelAll()
                rowsModel.refresh()
            }
        }
        Label {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - cancelAll.width - 16)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: qsTrId("tapToCancel")
            font.pixelSize: 14
            color: MColors.grey500
        }
    }

    DownloadsTable {
        width: page.width
        model: rowsModel
        emptyHeight: Math.max(0, page.Window.height - 232)
    }
}
