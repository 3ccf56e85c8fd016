import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Download failed: no download folder is set. Its close button hides it on
// every page by clearing DownloadStates.bannerPage.
Rectangle {
    id: root

    implicitWidth: 400
    implicitHeight: content.implicitHeight + 32
    radius: 8
    color: MColors.alertBackground
    border.width: 1
    border.color: MColors.alertBorder

    Row {
        id: content

        anchors.fill: parent
        anchors.margins: 16

        Icon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            codePoint: 59857
            color: MColors.red500
        }
        Item { width: 16; height: 1 }
        Label {
            id: heading

            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("downloadFailed")
            font.weight: Font.Medium
            color: MColors.alertText
        }
        Item { width: 16; height: 1 }
        // The message takes 99 parts of the free width, an empty space 1.
        Item {
            id: free

            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - icon.width - heading.width - close.width - 32)
            implicitHeight: message.implicitHeight
            height: implicitHeight

            Label {
                id: message

                width: free.width * 99 / 100
                text: qsTrId("downloadPathNotSpecified")
                wrapMode: Text.Wrap
                color: MColors.alertText
            }
        }
        FlatButton {
            id: close

            objectName: "bannerClose"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 40
            implicitHeight: 36
            radius: 4
            feedbackColor: MColors.red500
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    codePoint: 60479
                    color: MColors.red500
                }
            }
            onClicked: DownloadStates.setBannerPage(-1)
        }
    }
}
