// A cell of the QA checklist grid; the box inside is centred in it.
import QtQuick 2.12
import QtQuick.Layouts 1.12

Item {
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumWidth: 175
    Layout.minimumHeight: 42
}
