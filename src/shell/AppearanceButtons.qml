import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// Auto, Light and Dark as three joined buttons; the one matching
// Settings.appearance is lit (none for a stored value outside 0 to 2).
Row {
    id: root

    Repeater {
        model: [
            { text: qsTrId("appearanceAuto"), value: 0 },
            { text: qsTrId("appearanceLight"), value: 1 },
            { text: qsTrId("appearanceDark"), value: 2 }
        ]

        SegmentButton {
            id: button

            required property var modelData

            objectName: "appearance" + modelData.value
            segment: modelData.value
            lit: Settings.appearance === modelData.value
            shadowLayers: modelData.value === 0 ? MColors.raisedShadow : MColors.buttonShadow
            accessibleName: modelData.text
            onPressed: {
                Settings.changeAppearance(modelData.value)
                if (modelData.value === 0)
                    Appearance.followSystem()
                else
                    Appearance.setDark(modelData.value === 2)
            }

            Label {
                text: button.modelData.text
                font.pixelSize: 14
                font.weight: Font.Medium
                color: button.foregroundColor
            }
        }
    }
}
