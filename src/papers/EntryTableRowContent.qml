import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// What a table row of the browser or the selection view shows, inset 16:
// kind icon, name, type text and a trailing icon, 52 high in all.
Item {
    id: root

    property string name
    property int icon
    property string textKey
    property color iconColor: MColors.rowIcon
    property int trailingIcon
    property color trailingColor: MColors.secondaryText

    readonly property real share: Math.max(0, (width - 32 - 20 - 8 - 8 - 20) / 2)

    implicitWidth: 400
    implicitHeight: 52

    Icon {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        codePoint: root.icon
        size: 20
        color: root.iconColor
    }
    Label {
        objectName: "entryName"
        x: 16 + 20 + 8
        width: root.share
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        elide: Text.ElideRight
        font.pixelSize: 14
        font.weight: Font.Medium
        color: MColors.text
    }
    Label {
        objectName: "entryType"
        x: 16 + 20 + 8 + root.share
        width: root.share
        anchors.verticalCenter: parent.verticalCenter
        // The id, not the text, is kept, so a language change re-reads it.
        text: root.textKey === "" ? "" : qsTrId(root.textKey)
        elide: Text.ElideRight
        font.pixelSize: 14
        color: MColors.secondaryText
    }
    Icon {
        x: root.width - 16 - 20
        anchors.verticalCenter: parent.verticalCenter
        codePoint: root.trailingIcon
        size: 20
        color: root.trailingColor
    }
}
