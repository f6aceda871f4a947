import QtQuick 2.12

// Not built yet.
Item {
}
