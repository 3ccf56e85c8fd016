import QtQuick
import QtQuick.Controls.Basic

// The page area's view context: what the batch, browse and collection pages
// are built with and hand on to the pages they push and to the download
// runner. It lives as long as the window, so it stays usable whichever page
// is shown and across changes of language and appearance.
QtObject {
    id: context

    // The inner page stack; its first page is the page switch.
    property StackView pageStack
    // Height of the window's content area, for the empty views (H - 232).
    property real windowHeight

    // Pushes a full-screen page (a URL, Component or Item) over the page area;
    // the sidebar stays usable beside it. Returns the page.
    function push(page, properties) {
        return pageStack.push(page, properties || {})
    }

    // Closes the top pushed page; the first page is never closed. Returns
    // whether one was closed.
    function close() {
        if (pageStack.depth <= 1)
            return false
        pageStack.pop()
        return true
    }
}
