import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The qualification switch: "IGCSE" and "A Level" joined into one control,
// the one matching BatchPreferences.curriculum lit orange. Both buttons
// always react, also when already selected (BatchPreferences then notifies
// without clearing the subject).
Row {
    id: root

    // The right button is drawn 1 to the left so the two outlines lie on one
    // another: a segment-2 button shifts by 2, the spacing gives 1 back.
    spacing: 1

    Repeater {
        model: [
            { text: "IGCSE", value: 0, segment: 0 },
            { text: "A Level", value: 1, segment: 2 }
        ]

        SegmentButton {
            id: button

            required property var modelData

            objectName: "curriculum" + modelData.value
            segment: modelData.segment
            lit: BatchPreferences.curriculum === modelData.value
            shadowLayers: modelData.value === 0 ? MColors.raisedShadow : MColors.buttonShadow
            horizontalPadding: 16
            accessibleName: modelData.text
            onPressed: BatchPreferences.setCurriculum(modelData.value)

            Label {
                text: button.modelData.text
                font.pixelSize: 14
                font.weight: Font.Medium
                color: button.foregroundColor
            }
        }
    }
}
