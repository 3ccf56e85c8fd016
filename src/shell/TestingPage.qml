import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The notice for alpha testers: the test, where to report, the roadmap,
// updates, and a button that opens the product's web page.
Column {
    id: page

    PageTitle {
        text: qsTrId("alphaTestTitle")
    }

    TestingBanner {
        width: page.width
    }

    FormRow {
        width: page.width
        shares: [3, 8]
        label: qsTrId("aboutTestingTitle")

        Badge {
            label: qsTrId("alphaTestingStage")
            alert: false
        }
        BodyText {
            text: qsTrId("thankYouForTesting")
        }
    }

    VertDivider {
        width: page.width
    }

    FormRow {
        width: page.width
        shares: [3, 8]
        label: qsTrId("bugReportsTitle")

        BodyText {
            text: qsTrId("bugReportsBody")
        }
        BodyText {
            objectName: "contactText"
            text: qsTrId("bugReportsContact").arg(BuildInfo.contactEmail)
            color: MColors.accentText
        }
    }

    VertDivider {
        width: page.width
    }

    FormRow {
        width: page.width
        shares: [3, 8]
        label: qsTrId("roadmapTitle")

        BodyText {
            text: qsTrId("roadmapBody")
        }
    }

    StageStrip {
        width: page.width
    }

    VertDivider {
        width: page.width
    }

    FormRow {
        width: page.width
        shares: [3, 8]
        label: qsTrId("updatesTitle")

        BodyText {
            text: qsTrId("updatesBody")
        }
    }

    FormRow {
        width: page.width
        shares: [3, 8]
        label: ""

        CustomButton {
            objectName: "viewLatestVersion"
            label: qsTrId("viewLatestVersion")
            icon: 59457
            trailingIcon: 59871
            // Not awaited: a refusal is logged, nothing shows on the page.
            onPressed: UrlLauncher.launchProductPage()
        }
    }
}
