import QtQuick

// The rows of a table inside a page that scrolls as a whole. The list takes
// the full height of its rows in the page, but only the rows the page's
// scrolling view shows (and a screen's worth around them) are made, so a
// folder of hundreds of entries opens and scrolls as fast as a short one.
ListView {
    id: list

    // The page's scrolling view.
    property Flickable viewport: null
    property real rowHeight: 52

    // The part of the list the viewport shows, in the list's coordinates.
    // contentY and contentHeight are named so the binding follows scrolling
    // and any change of the layout above the list.
    readonly property real shownTop: viewport ? (viewport.contentY, viewport.contentHeight,
                                                 list.mapFromItem(viewport, 0, 0).y) : 0
    readonly property real shownBottom: viewport ? shownTop + viewport.height : height

    height: count * rowHeight
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    cacheBuffer: 0
    // Negative margins narrow the part of the list the view fills with rows
    // to what the viewport shows, plus half a screen on either side.
    displayMarginBeginning: -Math.max(0, Math.min(height, shownTop - extra))
    displayMarginEnd: -Math.max(0, Math.min(height, height - shownBottom - extra))

    readonly property real extra: viewport ? viewport.height / 2 : 0

    // When the rows change while the page shows none of the new ones (it is
    // scrolled below the shortened list's end), the view keeps a first index
    // past the new count and makes no row at all, even once scrolled back.
    // Start again from the first row whenever the count changes.
    onCountChanged: positionViewAtBeginning()
}
