import QtQuick
import QtQuick.Controls.Basic
import Quorvane
import Quorvane.Core

// The icon, name, version and commit of the build, the credit line and the
// sponsoring codes. Which code shows lives in SponsorProvider.
Column {
    id: page

    property string commit
    property string version

    PageTitle {
        text: qsTrId("aboutTitle")
    }

    Column {
        id: identity

        width: page.width

        Item {
            objectName: "appIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 128
            height: 128

            BoxShadow {
                anchors.fill: parent
                radius: 32
                layers: MColors.raisedShadow
            }
            Image {
                anchors.fill: parent
                source: "qrc:/assets/appicon.png"
                sourceSize.width: 256
                sourceSize.height: 256
                smooth: true
                mipmap: true
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quorvane"
            font.pixelSize: 20
            font.weight: Font.Medium
            color: MColors.text
        }
        Badge {
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTrId("alphaVersion") + " " + page.version
            alert: false
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter

            Label {
                // Ends in a blank, which the label's width includes.
                text: qsTrId("lastCommit")
                font.pixelSize: 14
                color: MColors.text
            }
            Label {
                objectName: "commitText"
                text: page.commit
                font.family: "JetBrains Mono"
                font.pixelSize: 14
                color: MColors.text
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, identity.width)
            text: qsTrId("createdBy").arg(BuildInfo.groupName)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: MColors.text
        }
    }

    VertDivider {
        width: page.width
    }

    FormRow {
        width: page.width
        label: qsTrId("sponsorMe")
        shares: [3, 8]

        Row {
            spacing: 8

            CustomButton {
                objectName: "wechatPayButton"
                label: qsTrId("wechatPay")
                icon: 59732
                onPressed: SponsorProvider.setSponsor(SponsorProvider.sponsor === 1 ? -1 : 1)
            }
            CustomButton {
                objectName: "alipayButton"
                label: qsTrId("alipay")
                icon: 60177
                onPressed: SponsorProvider.setSponsor(SponsorProvider.sponsor === 2 ? -1 : 2)
            }
        }
        RoundedImage {
            objectName: "sponsorCode"
            visible: SponsorProvider.sponsor > 0
            source: SponsorProvider.sponsor === 1 ? "qrc:/assets/wechatpay.jpg" : "qrc:/assets/alipay.jpg"
            width: 355
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            radius: 8
        }
    }
}
