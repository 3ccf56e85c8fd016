import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

// The title every page opens with.
Label {
    font.pixelSize: 30
    font.weight: Font.Medium
    color: MColors.text
}
