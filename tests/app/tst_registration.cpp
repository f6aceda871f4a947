// The QML module "qml.machineqa" 1.0 as QML code sees it.
#include "stationapp.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// One engine serves every test; the module's types are registered once in initTestCase.
class TestRegistration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void creatableTypes_data();
    void creatableTypes();
    void uncreatableTypesGiveTheirReason_data();
    void uncreatableTypesGiveTheirReason();
    void enumerationValuesResolve_data();
    void enumerationValuesResolve();
    void printerTypesAreDistinctAndNonZero();
    void uncreatableTypesAreFullTypes();

private:
    QQmlEngine m_engine;
};

// Puts the two imports before a body, so "MachineQA {}" becomes a three-line QML document.
static QByteArray qml(const QByteArray &body)
{
    return "import QtQml 2.12\nimport qml.machineqa 1.0\n" + body + "\n";
}

void TestRegistration::initTestCase()
{
    // Must run before any component compiles, or the "qml.machineqa" import cannot resolve.
    registerStationTypes();
}

void TestRegistration::creatableTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("MachineQA") << QStringLiteral("MachineQA");
    QTest::newRow("SerialCommunicationClass") << QStringLiteral("SerialCommunicationClass");
}

void TestRegistration::creatableTypes()
{
    QFETCH(QString, type);
    // Compiling is enough: creating would start the backends' outside work.
    QQmlComponent component(&m_engine);
    component.setData(qml(type.toUtf8() + " {}"), QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

void TestRegistration::uncreatableTypesGiveTheirReason_data()
{
    QTest::addColumn<QString>("type");
    // Four type names, each expected to refuse instantiation.
    for (const char *type : { "SerialCommunicationEnums", "QLShipEnums", "MachineQAEnums", "QLPrinterTypes" })
        QTest::newRow(type) << QString::fromLatin1(type);
}

void TestRegistration::uncreatableTypesGiveTheirReason()
{
    QFETCH(QString, type);
    QQmlComponent component(&m_engine);
    component.setData(qml(type.toUtf8() + " {}"), QUrl());
    // Whether compiling or creating fails, the object is null and errorString carries the message
    // checked next.
    QObject *object = component.isReady() ? component.create() : nullptr;
    QVERIFY(!object);
    // For "QLShipEnums" the expected text is "QLShipEnums is used for Code Completion, No
    // Instantiation".
    const QString reason = type + QStringLiteral(" is used for Code Completion, No Instantiation");
    QVERIFY2(component.errorString().contains(reason), qPrintable(component.errorString()));
}

void TestRegistration::enumerationValuesResolve_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");
    QTest::newRow("continuous") << "MachineQAEnums.SIT_CONTINUOUS" << 1;
    QTest::newRow("black mark") << "MachineQAEnums.SIT_BLACK_MARK" << 3;
    QTest::newRow("notched") << "MachineQAEnums.SIT_NOTCHED" << 4;
    QTest::newRow("unshipped") << "QLShipEnums.UNSHIPPED" << 0;
    QTest::newRow("shipped") << "QLShipEnums.SHIPPED" << 1;
    QTest::newRow("military") << "QLShipEnums.MILITARY_SHIPPED" << 2;
    QTest::newRow("SHIP") << "SerialCommunicationEnums.SHIP" << 36;
    QTest::newRow("RIBBON2SKU") << "SerialCommunicationEnums.RIBBON2SKU" << 32;
}

void TestRegistration::enumerationValuesResolve()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    QQmlComponent component(&m_engine);
    // The enumeration is resolved through its type name in a binding, which is evaluated when the
    // object is created.
    component.setData(qml("QtObject { property int value: " + expression.toUtf8() + " }"), QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("value").toInt(), value);
}

// Checks only that the three values differ and are non-zero, not what they are.
void TestRegistration::printerTypesAreDistinctAndNonZero()
{
    QQmlComponent component(&m_engine);
    component.setData(qml("QtObject { property var values: [QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX,"
                          " QLPrinterTypes.PRINTER_TYPE_MARDELMAX, QLPrinterTypes.PRINTER_TYPE_QUILLONMAX] }"), QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    const QVariantList values = object->property("values").toList();
    QCOMPARE(values.size(), 3);
    QSet<int> distinct;
    for (const QVariant &value : values) {
        QVERIFY(value.toInt() != 0);
        distinct.insert(value.toInt());
    }
    // Three entries in the set mean no two of the three values were equal.
    QCOMPARE(distinct.size(), 3);
}

void TestRegistration::uncreatableTypesAreFullTypes()
{
    // Each pointer and list-property type must be known to the meta-type system by name;
    // UnknownType means it was never registered.
    for (const char *name : { "SerialCommunicationEnums*", "QLShipEnums*", "QLSupplyTypes*", "QLPrinterTypes*",
                              "QQmlListProperty<SerialCommunicationEnums>", "QQmlListProperty<QLShipEnums>",
                              "QQmlListProperty<QLSupplyTypes>", "QQmlListProperty<QLPrinterTypes>" })
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
