import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Up, the number of simultaneous downloads, down. Settings keeps the bounds.
Row {
    id: root

    SegmentButton {
        objectName: "stepperUp"
        segment: 0
        minimumWidth: 24
        accessibleName: "+"
        onPressed: Settings.increaseSimultaneous()

        Icon {
            codePoint: 59442
            size: 17
            color: MColors.text
        }
    }
    SegmentButton {
        objectName: "stepperValue"
        segment: 1
        enabled: false
        accessibleName: valueText.text

        Label {
            id: valueText

            text: Settings.simultaneous.toString()
            font.pixelSize: 14
            font.weight: Font.Medium
            color: MColors.secondaryText
        }
    }
    SegmentButton {
        objectName: "stepperDown"
        segment: 2
        minimumWidth: 24
        accessibleName: "-"
        onPressed: Settings.decreaseSimultaneous()

        Icon {
            codePoint: 59437
            size: 17
            color: MColors.text
        }
    }
}
