import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

// A labelled row of a form or notice: the label, the body and an empty part
// side by side, aligned to their tops, sharing the width by `shares`
// (3 : 6 : 2 for settings rows, 3 : 8 for sections). The body's children
// are stacked in a column as wide as the body.
Item {
    id: root

    property string label
    property var shares: [3, 6, 2]
    default property alias body: column.data
    readonly property real unit: width / shares.reduce((sum, share) => sum + share, 0)
    readonly property alias labelItem: labelText
    readonly property alias bodyItem: column

    implicitWidth: 400
    implicitHeight: Math.max(labelText.implicitHeight, column.implicitHeight)

    // Whole-pixel columns, so the controls' 1-pixel outlines stay sharp.
    Label {
        id: labelText

        width: Math.round(root.unit * root.shares[0])
        text: root.label
        font.pixelSize: 14
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        color: MColors.text
    }
    Column {
        id: column

        x: labelText.width
        width: Math.round(root.unit * (root.shares[0] + root.shares[1])) - labelText.width
    }
}
