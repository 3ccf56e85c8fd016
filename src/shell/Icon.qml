import QtQuick
import Quorvane.Core

// A glyph of the line-style icon font, named by its code point, in a square
// box of its size. Code point 0 draws nothing but keeps the box.
Item {
    id: root

    property int codePoint: 0
    property real size: 24
    property color color: MColors.text

    implicitWidth: size
    implicitHeight: size

    Text {
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Quorvane Icons"
        font.pixelSize: root.size
        color: root.color
        text: root.codePoint > 0 ? String.fromCodePoint(root.codePoint) : ""
    }
}
