// The on-screen keypad's mode: QL_KEYPAD read, and the input method chosen from it before
// the application starts.
#include "keypadpolicy.h"

#include <QtTest>

class TestKeypadPolicy : public QObject
{
    Q_OBJECT
private slots:
    void inputMethodChosen_data();
    void inputMethodChosen();
};

void TestKeypadPolicy::inputMethodChosen_data()
{
    QTest::addColumn<QString>("keypad");       // QL_KEYPAD; "<unset>" for none
    QTest::addColumn<QString>("before");       // QT_IM_MODULE before; "<unset>" for none
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("after");        // QT_IM_MODULE after

    const QString unset = QStringLiteral("<unset>");
    const QString keypad = QStringLiteral("qtvirtualkeyboard");
    QTest::newRow("unset is auto") << unset << unset << "auto" << keypad;
    QTest::newRow("empty is auto") << "" << unset << "auto" << keypad;
    QTest::newRow("auto") << "auto" << unset << "auto" << keypad;
    QTest::newRow("on, in capitals and blanks") << " ON " << unset << "on" << keypad;
    QTest::newRow("on replaces another input method") << "on" << "ibus" << "on" << keypad;
    QTest::newRow("unknown word is auto") << "sometimes" << unset << "auto" << keypad;
    QTest::newRow("off") << "off" << unset << "off" << unset;
    QTest::newRow("off takes the keypad away") << "Off" << keypad << "off" << unset;
    QTest::newRow("off leaves another input method") << "off" << "ibus" << "off" << "ibus";
}

void TestKeypadPolicy::inputMethodChosen()
{
    QFETCH(QString, keypad);
    QFETCH(QString, before);
    QFETCH(QString, mode);
    QFETCH(QString, after);
    const auto set = [](const char *name, const QString &value) {
        if (value == QLatin1String("<unset>"))
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    };
    set("QL_KEYPAD", keypad);
    set("QT_IM_MODULE", before);

    QCOMPARE(KeypadPolicy::modeName(KeypadPolicy::modeFromEnvironment()), mode);
    KeypadPolicy::selectInputMethod();
    QCOMPARE(qEnvironmentVariableIsSet("QT_IM_MODULE") ? qEnvironmentVariable("QT_IM_MODULE")
                                                      : QStringLiteral("<unset>"), after);

    // What the window reads: the keypad is shown where it is the input method, and a
    // keyboard's key closes it under auto alone.
    KeypadPolicy policy;
    QCOMPARE(policy.modeName(), mode);
    QCOMPARE(policy.active(), after == QLatin1String("qtvirtualkeyboard"));
    QCOMPARE(policy.closesOnKeyboard(), policy.active() && mode == QLatin1String("auto"));
}

QTEST_APPLESS_MAIN(TestKeypadPolicy)
#include "tst_keypadpolicy.moc"
