import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// One ticked file of the selection view; a tap unticks it, wherever it was ticked.
FlatButton {
    id: root

    property string name
    property int kindIcon: FileTypes.iconOf(name)
    property string textKey: FileTypes.textKeyOf(name)
    property bool divided: false

    implicitWidth: 400
    implicitHeight: 52
    // The last row's press tint follows the table's rounded corners.
    bottomLeftRadius: divided ? 0 : 7
    bottomRightRadius: divided ? 0 : 7
    text: name
    feedbackColor: MColors.danger

    contentItem: EntryTableRowContent {
        name: root.name
        icon: root.kindIcon
        textKey: root.textKey
        iconColor: MColors.rowIcon
        trailingIcon: 60492
        trailingColor: MColors.danger
    }

    Rectangle {
        visible: root.divided
        y: root.height - 1
        z: 2
        width: root.width
        height: 1
        color: MColors.border
    }

    onClicked: BrowsePreferences.toggleSelection(root.name)
}
