import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The collection box: the saved batch forms, downloaded all at once, dropped
// all at once, or dropped one by a tap on its row.
Column {
    id: page

    // The page area's context; the empty view takes the window's height from it.
    property PageContext pageContext
    readonly property real windowHeight: pageContext ? pageContext.windowHeight : Window.height

    spacing: 16

    Item {
        width: page.width
        height: Math.max(title.implicitHeight, downloadAll.implicitHeight)

        PageTitle {
            id: title

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - downloadAll.width - 16)
            elide: Text.ElideRight
            text: qsTrId("collectionTitle")
        }
        CustomButton {
            id: downloadAll

            objectName: "downloadAllButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("downloadAll")
            highlighted: true
            onPressed: CollectionActions.startDownloadAll()
        }
    }

    PathNotSpecifiedBanner {
        objectName: "pathBanner"
        width: page.width
        visible: DownloadStates.bannerPage === 2
    }

    Item {
        width: page.width
        height: removeAll.implicitHeight

        CustomButton {
            id: removeAll

            objectName: "removeAllButton"
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("removeAll")
            danger: true
            onPressed: CollectionActions.removeAll()
        }
        Label {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - removeAll.width - 16)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: qsTrId("tapToRemove")
            font.pixelSize: 14
            color: MColors.grey500
        }
    }

    CollectionTable {
        width: page.width
        emptyHeight: Math.max(0, page.windowHeight - 232)
    }
}
