import QtQuick
import QtQuick.Controls.Basic
import Quorvane.Core

ApplicationWindow {
    id: window

    width: 1024
    height: 768
    minimumWidth: 800
    minimumHeight: 400
    title: "Quorvane"
    visible: true
    color: MColors.background
    font.family: "Inter"
    locale: LocaleProvider.locale

    Component.onCompleted: requestActivate()
}
