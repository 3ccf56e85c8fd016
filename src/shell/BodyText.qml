import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

// A paragraph of a section body: size 14, weight 400, wrapping.
Label {
    width: parent ? parent.width : implicitWidth
    font.pixelSize: 14
    font.weight: Font.Normal
    wrapMode: Text.Wrap
    color: MColors.text
}
