import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

// A vertically scrolling view of one page, inset by `padding` on every side:
// a page taller than the view scrolls as a whole. Its children are laid in a
// box as wide as the view less the insets and as high as they reach; give
// them `width: parent.width`. The mouse wheel scrolls; dragging does not.
Flickable {
    id: root

    property real padding: 32
    default property alias pageData: holder.data
    readonly property alias pageHolder: holder

    clip: true
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: holder.height + 2 * padding

    function scrollBy(delta) {
        contentY = Math.max(0, Math.min(contentY + delta, contentHeight - height))
    }

    // A page that became shorter (another language, a closed list) keeps
    // its end at the bottom rather than scrolling past it.
    onContentHeightChanged: scrollBy(0)
    onHeightChanged: scrollBy(0)

    Item {
        id: holder

        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: childrenRect.height + childrenRect.y
    }

    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            // A touchpad reports pixels; a wheel notch scrolls three lines of 20.
            const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 60
            root.scrollBy(-delta)
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageDown)
            scrollBy(height * 0.8)
        else if (event.key === Qt.Key_PageUp)
            scrollBy(-height * 0.8)
        else
            return
        event.accepted = true
    }

    ScrollBar.vertical: ScrollBar {
        id: bar

        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: MColors.secondaryText
            opacity: bar.pressed ? 0.6 : bar.hovered ? 0.45 : 0.3
        }
    }
}
