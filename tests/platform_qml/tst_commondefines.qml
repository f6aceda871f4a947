// Platform flags as read from QL_EMBEDDED and QL_MODEL; the CTest case says what
// it set and what it expects.
import QtQuick 2.12
import QtTest 1.2
import librariesqml.QLComponents 1.0

TestCase {
    name: "CommonDefines"

    function test_flags() {
        verify(expectedPlatform.isEmbedded !== undefined && expectedPlatform.model !== undefined,
               "QA_EXPECT_EMBEDDED and QA_EXPECT_MODEL must be set by the test case")
        compare(QLQmlCommonDefines.isEmbedded, expectedPlatform.isEmbedded)
        compare(QLQmlCommonDefines.model, expectedPlatform.model)
        compare(QLQmlCommonDefines.isQuillonMax, expectedPlatform.model === "QuillonMax")
    }
}
