pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The catalogue browser: walks the packaged catalogues like a file browser
// and ticks single files. Everything shown lives in BrowsePreferences.
Column {
    id: page

    objectName: "browsePapersPage"

    // The page area's context: the selection view is pushed through it and
    // starts its downloads with it.
    property var pageContext: null

    // The page area's scrolling view: the entry table makes only the rows it shows.
    readonly property Flickable viewport: {
        for (let up = page.parent; up; up = up.parent) {
            if (up.contentY !== undefined && up.flickableDirection !== undefined)
                return up
        }
        return null
    }

    function openSelection() {
        page.pageContext.push(Qt.resolvedUrl("ViewSelectionPage.qml"), {pageContext: page.pageContext})
    }

    spacing: 16

    Item {
        width: page.width
        height: Math.max(title.implicitHeight, viewSelection.implicitHeight)

        PageTitle {
            id: title

            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("browsePapersTitle")
        }
        Badge {
            objectName: "selectedCountBadge"
            anchors.left: title.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("selectedCount", BrowsePreferences.selectedCount)
        }
        CustomButton {
            id: viewSelection

            objectName: "viewSelectionButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            label: qsTrId("viewSelection")
            highlighted: true
            onPressed: page.openSelection()
        }
    }

    // The path bar scrolls sideways when the path is wider than the page,
    // and keeps its deepest crumb in view.
    Flickable {
        id: strip

        width: page.width
        height: crumbs.implicitHeight
        contentWidth: crumbs.implicitWidth
        contentHeight: height
        clip: contentWidth > width
        interactive: contentWidth > width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        onContentWidthChanged: contentX = Math.max(0, contentWidth - width)

        Breadcumb {
            id: crumbs
        }
    }

    Item {
        id: table

        width: page.width
        height: rows.height + 2

        BoxShadow {
            anchors.fill: parent
            radius: 8
            layers: MColors.raisedShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: MColors.surface
            border.width: 1
            border.color: MColors.border
        }
        Column {
            id: rows

            x: 1
            y: 1
            width: table.width - 2

            EntryTableHeading {
                width: rows.width

                Rectangle {
                    y: parent.height - 1
                    width: parent.width
                    height: 1
                    color: MColors.border
                }
            }
            EntryTableView {
                objectName: "entryRows"
                width: rows.width
                viewport: page.viewport
                model: BrowseEntriesModel {
                    id: entries
                }

                delegate: EntryTableRow {
                    required property int index
                    required name
                    required kindIcon
                    required textKey
                    required isFolder
                    required ticked

                    width: rows.width
                    divided: index < entries.count - 1
                }
            }
        }
    }
}
