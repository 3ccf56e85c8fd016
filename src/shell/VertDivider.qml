import QtQuick
import Quorvane.Core

// The line between the labelled rows of a form: 16 of space, a 16-high
// divider with its 1-pixel line in the middle, 16 of space.
Item {
    implicitWidth: 100
    implicitHeight: 48

    Rectangle {
        y: 23
        width: parent.width
        height: 1
        color: MColors.border
    }
}
