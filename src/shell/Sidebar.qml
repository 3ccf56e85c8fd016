import QtQuick
import Quorvane
import Quorvane.Core

// The page list: four items at the top, three at the bottom, a 1-pixel
// border on the right.
Rectangle {
    id: root

    implicitWidth: 240
    color: MColors.background

    Rectangle {
        x: root.width - 1
        width: 1
        height: root.height
        color: MColors.border
    }

    Column {
        id: top

        width: root.width - 1

        SidebarItem { width: parent.width; index: 0; icon: 59930; label: qsTrId("sidebarBatch") }
        SidebarItem { width: parent.width; index: 1; icon: 60326; label: qsTrId("sidebarBrowse") }
        SidebarItem { width: parent.width; index: 2; icon: 60090; label: qsTrId("collectionTitle") }
        SidebarItem { width: parent.width; index: 3; icon: 59893; label: qsTrId("downloadsTitle") }
    }

    Column {
        anchors.bottom: parent.bottom
        width: root.width - 1

        SidebarItem { width: parent.width; index: 4; icon: 60335; label: qsTrId("settingsTitle") }
        SidebarItem { width: parent.width; index: 5; icon: 60057; label: qsTrId("sidebarAbout") }
        SidebarItem { width: parent.width; index: 6; icon: 59933; label: qsTrId("sidebarAlphaTest") }
    }
}
