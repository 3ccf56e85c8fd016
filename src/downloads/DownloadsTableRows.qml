pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Every row of the downloads table, 52 apart, as tall as all of them. Only
// the rows in sight of the page's scroller (and two above and below) exist:
// thousands of waiting papers cost a screenful of delegates, and a change of
// one row touches that row alone.
Item {
    id: root

    required property DownloadRowsModel model
    readonly property int rowHeight: 52
    // The scrolling view the page lies in; null when it lies in none.
    property Flickable scroller: null
    // The part of this item in sight of the scroller, in its own coordinates.
    property real viewTop: 0
    readonly property real viewHeight: scroller ? scroller.height : height

    function findScroller() {
        for (let item = root.parent; item; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }

    function place() {
        viewTop = scroller ? scroller.contentY - root.mapToItem(scroller.contentItem, 0, 0).y : 0
    }

    implicitHeight: model.count * rowHeight

    Component.onCompleted: {
        scroller = findScroller()
        place()
    }
    onYChanged: place()

    Connections {
        target: root.scroller

        function onContentYChanged() { root.place() }
        function onContentHeightChanged() { root.place() }
        function onHeightChanged() { root.place() }
    }

    ListView {
        id: list

        readonly property real overscan: 2 * root.rowHeight

        width: root.width
        height: Math.min(root.height, root.viewHeight + 2 * overscan)
        y: Math.max(0, Math.min(root.viewTop - overscan, root.height - height))
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        highlightFollowsCurrentItem: false
        reuseItems: false
        model: root.model

        // Shows the rows from y down. Set rather than bound: the origin moves
        // when rows above the shown ones go, and follows contentY in turn.
        function follow() { contentY = originY + y }
        onYChanged: follow()
        onOriginYChanged: follow()
        Component.onCompleted: follow()

        delegate: DownloadsTableRow {
            required property int index

            width: list.width
            last: index === root.model.count - 1
            onClicked: root.model.cancel(index)
        }
    }
}
