pragma Singleton
import QtQuick 2.12

// Material Design colours; filled in with the module.
QtObject {
}
