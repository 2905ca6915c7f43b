import QtQml 2.15
import QtQml.Models 2.15
Instantiator {
    model: m
    delegate: QtObject {
        property string title: model.title
        property int mins: model.alertMins
        property var evt: model.event
        property bool late: model.isLate
        property int row: index
    }
}
