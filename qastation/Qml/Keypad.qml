// The touch screen's keypad: Qt's virtual keyboard across the bottom of the window, above
// the dialogs, in the station's language. While it is open the window's content (pages and
// dialogs alike) moves up so that the field being typed into and its SET stay above it;
// the keypad's Enter is the field's SET.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.VirtualKeyboard 2.4
import QtQuick.VirtualKeyboard.Settings 2.2
import "KeypadRules.js" as KeypadRules

Item {
    id: keypad

    // Instances set this: the window the keypad belongs to.
    property ApplicationWindow window: null

    readonly property alias panel: panel
    // The keyboard's layout for the station's language; "" until the keyboard has listed
    // its layouts. Chosen once: the language is the station's from its start.
    property string locale: ""
    // The field being typed into, with its frame and label (a MainTextField), or the
    // focused item itself.
    readonly property Item field: {
        var item = window ? window.activeFocusItem : null
        if (!item)
            return null
        return item.keypadFrame !== undefined && item.keypadFrame !== null ? item.keypadFrame : item
    }
    // How far the content is moved up now.
    readonly property real lift: liftFor(field, panel.active, panel.height)

    // One layout only, so no key switches to a language the station does not speak (the
    // keyboard then lists that one alone).
    function chooseLocale() {
        var available = VirtualKeyboardSettings.availableLocales
        if (locale !== "" || available.length === 0)
            return
        locale = KeypadRules.keypadLocale(Qt.locale().name, available)
        VirtualKeyboardSettings.locale = locale
        VirtualKeyboardSettings.activeLocales = [locale]
    }

    // The lift that keeps `item` above an open keypad of `keypadHeight`. The item is
    // measured in the content's own (unmoved) coordinates: pages and the dialogs' layer
    // move together, so a dialog's field maps into the content as it would unmoved.
    function liftFor(item, open, keypadHeight) {
        if (!item || !open || !window)
            return 0
        var top = item.mapToItem(window.contentItem, 0, 0).y + window.contentItem.y
        return KeypadRules.lift(top, top + item.height, window.height - keypadHeight)
    }

    Component.onCompleted: chooseLocale()
    // The content and the dialogs' layer move as one.
    onWindowChanged: {
        if (!window)
            return
        window.contentItem.transform = [contentLift]
        window.Overlay.overlay.transform = [overlayLift]
    }

    Translate {
        id: contentLift
        y: -keypad.lift
    }

    Translate {
        id: overlayLift
        y: -keypad.lift
    }

    Connections {
        target: VirtualKeyboardSettings
        function onAvailableLocalesChanged() { keypad.chooseLocale() }
    }

    // The keypad's own Enter: SET where the field has one, and the keypad closes.
    Connections {
        target: InputContext.inputEngine
        function onVirtualKeyClicked(key, text, modifiers, isAutoRepeat) {
            if (key !== Qt.Key_Return && key !== Qt.Key_Enter)
                return
            var field = keypad.field
            if (field && field.keypadEntered !== undefined)
                field.keypadEntered()
            Qt.inputMethod.hide()
        }
    }

    InputPanel {
        id: panel
        objectName: "keypadPanel"

        // Above the window's content and its dialogs, and not moved with them.
        parent: keypad.window ? keypad.window.contentItem.parent : keypad
        z: 2000000
        width: parent.width
        y: active ? parent.height - height : parent.height
        visible: active
    }
}
