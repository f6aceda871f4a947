// The QA backend object and its test-page printing and hardware actions,
// against fake outside programs and a fake co-processor bridge on a private bus.
#include "machineqa.h"
#include "runjournal.h"
#include "qlipc.h"
#include "stationapp.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTransform>

#include <functional>
#include <memory>

using namespace MachineQATest;

using Action = std::function<void(MachineQA &)>;
// Registers the std::function type with the meta-type system so that QTest data columns declared
// with addColumn<Action> and read back with QFETCH can carry, per row, the steps to run against a
// freshly made backend.
Q_DECLARE_METATYPE(Action)

namespace {

// The writable application data folder; it only lands under the temp folder because
// prepareEnvironment redirected HOME, enabled test mode and set the organization and application
// names, so call it only after initTestCase has run.
QString dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The file the backend renders a template page into; printTemplatePage reads it as a PDF, while
// postProcessing writes it directly so that the marker substitution has known input.
QString renderedPath()
{
    return dataDirectory() + QStringLiteral("/MachineQATestTemplate.prn");
}

// The marked-up copy of the rendered job, the one the spooler is asked to print; tests compare its
// bytes and length with the rendered file.
QString formattedPath()
{
    return dataDirectory() + QStringLiteral("/MachineQATestTemplateFormatted.prn");
}

// A missing file and an empty one both give an empty array, so tests that must tell them apart
// also check QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so old longer content never survives; a short write returns false and lets
// QVERIFY report it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes its list by value, so the caller's list is left in order; used where detached processes
// may record their calls in any order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A job with every marker, markers next to look-alikes, a NUL and a non-ASCII byte.
QByteArray jobWithMarkers(const QByteArray &a, const QByteArray &b, const QByteArray &c, const QByteArray &d,
                          const QByteArray &e)
{
    // For markers ("^T0", "^T2", "^T3", "^T1", "^T0") this builds "A^T0 head ^T2\r\n^T9 ^T ^^T3
    // ^T1", where the first marker is glued to a letter, "^T9" and a bare "^T" must stay as they
    // are, and "^^T3" puts a caret right before a marker; the expected rows replace only the five
    // parameter slots.
    QByteArray job = "A" + a + " head " + b + "\r\n^T9 ^T ^" + c + " " + d;
    // Appended as a char because a NUL inside a string literal would end it; the job now holds a
    // real zero byte, so the substitution has to treat the job as bytes, not as a C string.
    job.append('\0');
    // A byte above 0x7f, which a text-codec round trip could alter; the expected bytes must still
    // match exactly.
    job.append(e + "\xff end");
    return job;
}

// Where the drawn image's top-left corner lands, in points from the page's
// top-left corner: the transforms of the page content in force at the image.
QPointF imageTopLeftOnPage(const QByteArray &pdf, double pageHeightPoints)
{
    // The dictionary ending that precedes each compressed stream in the PDF the print support
    // writes; the search depends on this exact spacing and line layout.
    const QByteArray flate("/Filter /FlateDecode\n>>\nstream\n");
    // Searching again from at + 1 moves past the current match, so each compressed stream is tried
    // in file order until one paints an image.
    for (int at = pdf.indexOf(flate); at >= 0; at = pdf.indexOf(flate, at + 1)) {
        const int start = at + flate.size();
        QByteArray zlib = pdf.mid(start, pdf.indexOf("endstream", start) - start);
        // qUncompress expects a four-byte big-endian length before the zlib data; this header
        // serves only as a size hint, not as the true length.
        zlib.prepend(QByteArray("\x00\x01\x00\x00", 4)); // a size hint for qUncompress
        // Latin-1 maps each byte to one character, so the operators are matched byte for byte
        // whatever else the stream holds.
        const QString content = QString::fromLatin1(qUncompress(zlib));
        // Only a content stream that paints an XObject with "Do" can place the image; image data
        // and other streams are skipped.
        if (!content.contains(QLatin1String(" Do")))
            continue;
        // A stack of saved matrices mirroring the q (save) and Q (restore) graphics-state
        // operators, so a transform set inside a q…Q pair stops applying after it.
        QList<QTransform> saved;
        QTransform ctm;
        // Matches six numbers followed by cm (a matrix concatenation), or a lone q, Q or Do token;
        // captured(1) holds the six numbers only for cm.
        const QRegularExpression op(QStringLiteral("(?:((?:[-\\d.]+ ){6})cm)|\\bq\\b|\\bQ\\b|\\bDo\\b"));
        for (auto it = op.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // captured(0) is the whole match, so a cm match carries its numbers, never equals q, Q
            // or Do, and falls through to the last branch.
            if (m.captured(0) == QLatin1String("q")) {
                saved.append(ctm);
            } else if (m.captured(0) == QLatin1String("Q")) {
                // A Q with nothing saved leaves the current matrix as it is instead of failing.
                if (!saved.isEmpty())
                    ctm = saved.takeLast();
            } else if (m.captured(0) == QLatin1String("Do")) {
                // Image space is the unit square; its top-left corner is (0, 1).
                const QPointF corner = ctm.map(QPointF(0, 1));
                // PDF y grows upward from the bottom edge, so subtracting from the page height
                // measures from the top: an image scaled to 144 pt high on a 144 pt page maps (0,
                // 1) to (0, 144) and returns (0, 0).
                return QPointF(corner.x(), pageHeightPoints - corner.y());
            } else {
                // SkipEmptyParts drops the empty piece after the trailing space, leaving exactly
                // the six numbers the pattern matched.
                const QStringList n = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // QTransform takes a, b, c, d, e, f in the PDF matrix order; PDF's cm sets the
                // matrix to M × CTM, and with Qt's row-vector convention M * ctm applies M first,
                // the same order.
                ctm = QTransform(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(), n[4].toDouble(),
                                 n[5].toDouble())
                    * ctm;
            }
        }
    }
    // Returned when no stream paints an image; the caller's near-zero check then fails and prints
    // this position.
    return QPointF(-1, -1);
}

} // namespace

// QTest runs each private slot as a test in declaration order, calling init() before each; a slot
// ending in _data supplies the rows for the slot of the same name, which runs once per row.
class TestMachineQA : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test, data rows included, so each one starts with empty call records and a
    // closed cover.
    void init();

    void interfaceForQml();
    void creatableFromQml();
    void constructionEmptiesDataDirectory();
    void defaultPrinterNamedAtStartUp_data();
    void defaultPrinterNamedAtStartUp();
    void printerChosenBeforeTheLookupIsKept();
    void propertySignals();
    void fileToStringList_data();
    void fileToStringList();
    void postProcessing_data();
    void postProcessing();
    void printTemplatePage_data();
    void printTemplatePage();
    void printTemplateScalesFast();
    void outsidePrograms_data();
    void outsidePrograms();
    void coverFlow();
    void refusedCutterCycleIsNotCounted();
    void printJobsWithoutPrinter_data();
    void printJobsWithoutPrinter();
    void bridgeMessages_data();
    void bridgeMessages();

private:
    // The bridge script's record, one line per call it received, as "method arg arg...".
    QStringList bridgeCalls() const;
    void clearBridgeCalls();
    // Calls a method on the control interface the bridge script exposes, waiting for its reply so
    // the state is set before the test goes on.
    void bridgeControl(const QString &method, const QVariantList &arguments = {});

    // The bridge script's process, started once in initTestCase and kept running until
    // cleanupTestCase.
    QProcess m_bridge;
    // Where the bridge script writes its record; it is under the temp folder, so each run has its
    // own.
    QString m_bridgeLog;
};

void TestMachineQA::initTestCase()
{
    // Must come first: HOME, PATH and the application names have to be set before anything
    // resolves a standard path or starts an outside program.
    prepareEnvironment();
    // Makes the qml.machineqa module importable, which creatableFromQml and
    // defaultPrinterNamedAtStartUp need.
    registerStationTypes();
    // The backend and the bridge script meet on the system bus, so without this address the calls
    // would reach the machine's real bus.
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"), "run under scripts/with-private-bus");

    m_bridgeLog = QDir::tempPath() + QStringLiteral("/bridge.log");
    // The script's stderr goes to the test output while its stdout stays readable here for the
    // ready line.
    m_bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_bridge.start(QStringLiteral("/usr/bin/python3"),
                   {qEnvironmentVariable("QA_TEST_SUPPORT") + QStringLiteral("/fake_m4bridge.py"), m_bridgeLog});
    QVERIFY(m_bridge.waitForStarted());
    // Waits up to 10 s per attempt for a whole line; a timeout fails initTestCase, and QTest then
    // runs none of the tests.
    while (!m_bridge.canReadLine())
        QVERIFY2(m_bridge.waitForReadyRead(10000), "the fake bridge did not get ready");
    // The script prints "ready" once it serves on the bus; any bridge call made before that would
    // get no answer.
    QCOMPARE(m_bridge.readLine().trimmed(), QByteArray("ready"));
}

void TestMachineQA::cleanupTestCase()
{
    // Asks the script to exit on its own; a process that has not ended within 5 s is killed so the
    // run can finish.
    bridgeControl(QStringLiteral("quit"));
    if (!m_bridge.waitForFinished(5000))
        m_bridge.kill();
}

void TestMachineQA::init()
{
    clearFakeCalls();
    clearBridgeCalls();
    // coverFlow and refusedCutterCycleIsNotCounted leave the cover open, so each test starts from
    // a closed one.
    bridgeControl(QStringLiteral("setCover"), {false});
}

QStringList TestMachineQA::bridgeCalls() const
{
    // SkipEmptyParts drops the empty piece after the last line feed and any blank lines; a missing
    // record gives an empty list.
    QStringList lines = QString::fromUtf8(readAll(m_bridgeLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines;
}

void TestMachineQA::clearBridgeCalls()
{
    QFile::remove(m_bridgeLog);
}

void TestMachineQA::bridgeControl(const QString &method, const QVariantList &arguments)
{
    // The same service name the backend talks to, but on a separate control interface, so tests
    // can steer the bridge script's state without going through the backend.
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("com.quenlar.qlipc.m4"), QStringLiteral("/"),
                                                          QStringLiteral("local.FakeBridgeControl"), method);
    message.setArguments(arguments);
    // Blocks for at most 5 s; an error reply or a timeout fails the test with the bus's error
    // text.
    const QDBusMessage reply = QDBusConnection::systemBus().call(message, QDBus::Block, 5000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

// Each method MachineQA itself declares (methodOffset skips QObject's) becomes "return name(type
// param, ...)" in declaration order, and the lists are compared exactly, so renaming a parameter,
// reordering members or changing a slot's access fails this test.
void TestMachineQA::interfaceForQml()
{
    // QML passes arguments by position and reaches members by name: both are the contract.
    const QMetaObject &meta = MachineQA::staticMetaObject;
    QStringList signalList, publicSlots, privateSlots;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        QString text = QString::fromLatin1(method.typeName()) + QLatin1Char(' ') + QString::fromLatin1(method.name())
            + QLatin1Char('(');
        QStringList parameters;
        // parameterNames() comes from moc and keeps the declared names, so a renamed parameter
        // shows here even though the call signature is unchanged.
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(QMetaType::typeName(method.parameterType(p))) + QLatin1Char(' ')
                    + QString::fromLatin1(method.parameterNames().at(p));
        text += parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
        // Only signals and slots are collected; Q_INVOKABLE methods have the Method type and are
        // not compared.
        if (method.methodType() == QMetaMethod::Signal)
            signalList << text;
        else if (method.methodType() == QMetaMethod::Slot)
            (method.access() == QMetaMethod::Public ? publicSlots : privateSlots) << text;
    }
    QCOMPARE(signalList, QStringList({"void latestVersionNumberUpdated()", "void packageListUpdated()",
                                      "void cutterCoverChanged()", "void printerConnectedChanged()",
                                      "void errorChanged()"}));
    QCOMPARE(publicSlots,
             QStringList({"void printTemplate(QVariant printData, int copyCount, double pageHeight, double pageWidth, "
                          "int supplyType)",
                          "void sendUpdatePRN()", "bool doUSBWrapBackCheck()", "int doVeveUsbCount()",
                          "bool doUsbThumbCheck()", "QStringList fileToStringList(QString filePath)",
                          "int doUsbDriveTests()", "void printElly(QString printTemplate, int copyCount)",
                          "void printPRN(QString printTemplate, int copyCount)", "void trim(int copies)",
                          "void trimPRN()", "void engageSolenoid(int solenoidNumber, bool isEngaged)",
                          "bool cycleCutter()", "void cutterCoverTest(bool value)", "void cutterQuery()",
                          "void sync()", "void calibrateTach()", "void calibrateSupply()",
                          "void resetSupplyCalibration()", "QStringList getPrinterList()",
                          "QString getCurrentPrinter()", "void setCurrentPrinter(QString printerName)",
                          "void assignCurrentPrinter(bool isRemote)"}));
    // Private slots remain in the meta-object, so invokeMethod can still reach them by name, as
    // postProcessing does, while QML cannot, as creatableFromQml checks.
    QCOMPARE(privateSlots, QStringList({"void setSupplyType(int supplyType)",
                                        "void sendPrintTemplateToPrint(QString printTemplate)"}));

    QStringList properties;
    // Only properties MachineQA declares; each must be writable and is listed with its type, name
    // and notify signal, and a property without a notify signal would show an empty name.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QVERIFY(property.isWritable());
        // Concatenating property.name() keeps the string a QString because the left operand
        // already is one.
        properties << QString::fromLatin1(property.typeName()) + QLatin1Char(' ') + property.name() + QLatin1Char(' ')
                + QString::fromLatin1(property.notifySignal().name());
    }
    QCOMPARE(properties, QStringList({"QString latestSoftwareVersion latestVersionNumberUpdated",
                                      "bool cutterCover cutterCoverChanged",
                                      "bool printerConnected printerConnectedChanged",
                                      "QString error errorChanged"}));
}

void TestMachineQA::creatableFromQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // publicSeen checks that public slots appear as functions, privateHidden that private slots
    // stay undefined, and lines that a missing file gives an empty list when called from QML.
    component.setData("import QtQuick 2.12\n"
                      "import qml.machineqa 1.0\n"
                      "Item {\n"
                      "    MachineQA { id: machineQAClass }\n"
                      "    property var backend: machineQAClass\n"
                      "    property bool publicSeen: typeof machineQAClass.printTemplate === 'function'\n"
                      "        && typeof machineQAClass.doUsbDriveTests === 'function'\n"
                      "    property bool privateHidden: typeof machineQAClass.setSupplyType === 'undefined'\n"
                      "        && typeof machineQAClass.sendPrintTemplateToPrint === 'undefined'\n"
                      "    property var lines: machineQAClass.fileToStringList('/no/such/file')\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/creatable.qml")));
    // Declared after the engine and component, so the root is destroyed first, before the engine
    // that made it.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // The backend property holds the MachineQA element, and the cast proves it is the C++ type,
    // not a QML wrapper of another type.
    QVERIFY(qobject_cast<MachineQA *>(root->property("backend").value<QObject *>()));
    QVERIFY(root->property("publicSeen").toBool());
    QVERIFY(root->property("privateHidden").toBool());
    QCOMPARE(root->property("lines").toStringList(), QStringList());
}

void TestMachineQA::constructionEmptiesDataDirectory()
{
    const QString directory = dataDirectory();
    // Checked before anything is written or deleted: if the standard paths were not redirected,
    // the next lines would seed, and construction would empty, the user's real data folder.
    QVERIFY2(directory.startsWith(QDir::tempPath()), "standard paths must stay in this test's folder");
    QVERIFY(directory.endsWith(QStringLiteral("/Quenlar/QLMachineQA")));
    // Seeds a nested folder, a hidden file and a leftover with the template's own name, so
    // emptying must reach subfolders and hidden entries.
    QVERIFY(QDir().mkpath(directory + QStringLiteral("/nested/deeper")));
    QVERIFY(writeFile(directory + QStringLiteral("/UpdatePrintFile.prn"), "from an earlier run"));
    QVERIFY(writeFile(directory + QStringLiteral("/nested/deeper/.hidden"), "x"));
    QVERIFY(writeFile(directory + QStringLiteral("/MachineQATestTemplate.prn"), "old job"));

    // Installed before construction so the start-up log lines are recorded.
    LogCapture log;
    MachineQA backend;
    QVERIFY(QDir(directory).exists());
    // The listing includes hidden and system entries, so anything left behind shows, while the
    // folder itself must still exist.
    QCOMPARE(QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(backend.getCurrentPrinter(), QPrinterInfo::defaultPrinterName());
    // The expected text has two spaces before the colon and must match exactly.
    QVERIFY(log.lines().contains(QStringLiteral("Setting to Printer  : ") + QPrinterInfo::defaultPrinterName()));

    // A missing directory is made, with its parents.
    QVERIFY(QDir(directory + QStringLiteral("/..")).removeRecursively());
    MachineQA again;
    QVERIFY(QDir(directory).exists());
}

void TestMachineQA::defaultPrinterNamedAtStartUp_data()
{
    // The QML source to build, and whether the naming must come after the window's first frame;
    // only the shown window has one.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("afterFirstFrame");
    QTest::newRow("no window") << QByteArray("import qml.machineqa 1.0\nMachineQA {}\n") << false;
    QTest::newRow("hidden window")
        << QByteArray("import QtQuick.Window 2.12\nimport qml.machineqa 1.0\n"
                      "Window { visible: false; MachineQA {} }\n")
        << false;
    // Here the backend is nested in an Item inside the window, so it is found as a child rather
    // than as the root.
    QTest::newRow("shown window")
        << QByteArray("import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport qml.machineqa 1.0\n"
                      "Window { visible: true; width: 200; height: 100; Item { MachineQA {} } }\n")
        << true;
}

void TestMachineQA::defaultPrinterNamedAtStartUp()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, afterFirstFrame);
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    const QString named = QStringLiteral("Setting to Printer  : ") + defaultPrinter;
    const QString frameShown = QStringLiteral("test: frame shown");

    LogCapture log;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/startup.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // A debug line on every swapped frame; the first of them marks the first frame, and it lands
    // in the same capture as the backend's messages.
    if (auto *window = qobject_cast<QQuickWindow *>(root.get()))
        connect(window, &QQuickWindow::frameSwapped, window, [&] { qDebug().noquote() << frameShown; });
    // The root is either the backend itself (first row) or a window holding it.
    auto *backend = qobject_cast<MachineQA *>(root.get());
    if (!backend)
        backend = root->findChild<MachineQA *>();
    QVERIFY(backend);

    // Named during start-up, once, without anything asking for it.
    QTRY_VERIFY(log.lines().contains(named));
    // The name must appear exactly once: later steps may not repeat the lookup.
    QCOMPARE(log.lines().count(named), 1);
    if (afterFirstFrame) {
        // The print system stays out of the first frame.
        QVERIFY(log.lines().contains(frameShown));
        // indexOf gives each line's first occurrence, so the first frame has to come before the
        // print system is asked.
        QVERIFY(log.lines().indexOf(frameShown) < log.lines().indexOf(named));
    }
    // From then on the answer is that printer, without asking the print system again.
    QCOMPARE(backend->getCurrentPrinter(), defaultPrinter);
    // Still one line after getCurrentPrinter(): the answer comes from the stored name, not a new
    // lookup.
    QCOMPARE(log.lines().count(named), 1);
}

void TestMachineQA::printerChosenBeforeTheLookupIsKept()
{
    LogCapture log;
    MachineQA backend;
    // Chosen at once after construction; the 50 ms wait lets any deferred default lookup run,
    // which then must not overwrite the choice or log a naming line.
    backend.setCurrentPrinter(QStringLiteral("Chosen Printer"));
    QTest::qWait(50);
    QCOMPARE(backend.getCurrentPrinter(), QStringLiteral("Chosen Printer"));
    for (const QString &line : log.lines())
        QVERIFY2(!line.startsWith(QLatin1String("Setting to Printer")), qPrintable(line));
}

void TestMachineQA::propertySignals()
{
    MachineQA backend;
    QSignalSpy cover(&backend, &MachineQA::cutterCoverChanged);
    QSignalSpy version(&backend, &MachineQA::latestVersionNumberUpdated);

    // cutterCoverTest signals on every call, so two calls with the same value give two signals.
    backend.cutterCoverTest(true);
    backend.cutterCoverTest(true);
    QCOMPARE(cover.count(), 2);
    QCOMPARE(backend.property("cutterCover").toBool(), true);
    // Writing the property through the meta-object signals only on change: true again adds
    // nothing, false adds one.
    backend.setProperty("cutterCover", true);
    QCOMPARE(cover.count(), 2);
    backend.setProperty("cutterCover", false);
    QCOMPARE(cover.count(), 3);
    QCOMPARE(backend.property("cutterCover").toBool(), false);

    // The version starts empty and likewise signals only when the written value differs.
    QCOMPARE(backend.property("latestSoftwareVersion").toString(), QString());
    backend.setProperty("latestSoftwareVersion", QStringLiteral("3.1.0"));
    QCOMPARE(version.count(), 1);
    backend.setProperty("latestSoftwareVersion", QStringLiteral("3.1.0"));
    QCOMPARE(version.count(), 1);
    QCOMPARE(backend.property("latestSoftwareVersion").toString(), QStringLiteral("3.1.0"));

    // No printers are installed in this environment, and setCurrentPrinter takes a name that is
    // not in the list.
    QCOMPARE(backend.getPrinterList(), QStringList());
    backend.setCurrentPrinter(QStringLiteral("No Such Printer"));
    QCOMPARE(backend.getCurrentPrinter(), QStringLiteral("No Such Printer"));
}

void TestMachineQA::fileToStringList_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    // Rows show a final line feed adds no empty entry, CR before LF is dropped, blank lines inside
    // are kept, and an empty file and a missing one both give an empty list.
    QTest::newRow("two lines") << true << QByteArray("a\nb\n") << QStringList({"a", "b"});
    QTest::newRow("no final line feed") << true << QByteArray("a\nb") << QStringList({"a", "b"});
    QTest::newRow("carriage returns") << true << QByteArray("2\r\nx y\r\n") << QStringList({"2", "x y"});
    QTest::newRow("empty lines kept") << true << QByteArray("\n\nc\n") << QStringList({"", "", "c"});
    QTest::newRow("empty file") << true << QByteArray() << QStringList();
    QTest::newRow("missing file") << false << QByteArray() << QStringList();
}

void TestMachineQA::fileToStringList()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    MachineQA backend;
    // The same path serves every row; removing it first makes the missing-file row really missing.
    const QString path = QDir::tempPath() + QStringLiteral("/lines.txt");
    QFile::remove(path);
    if (exists)
        QVERIFY(writeFile(path, content));

    LogCapture log;
    QCOMPARE(backend.fileToStringList(path), expected);
    // The access message appears only for a missing file; an empty existing file gives no message.
    QCOMPARE(log.lines().contains(QStringLiteral("Unable to access file: ") + path), !exists);
}

void TestMachineQA::postProcessing_data()
{
    // earlierType is a supply type set before the call under test (0 means none), rendered says
    // whether the rendered job exists, title is the last spooler argument.
    QTest::addColumn<int>("earlierType");
    QTest::addColumn<int>("supplyType");
    QTest::addColumn<bool>("rendered");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("title");

    const QByteArray job = jobWithMarkers("^T0", "^T2", "^T3", "^T1", "^T0");
    const auto all = [](const QByteArray &m) { return jobWithMarkers(m, m, m, m, m); };
    // Types 1 to 4 map to ^T0 Continuous, ^T1 Die-Cut, ^T2 Blackmark and ^T3 Notched; each fills
    // all five marker slots with its marker.
    QTest::newRow("continuous") << 0 << 1 << true << all("^T0") << "MachineQATestTemplate Continuous";
    QTest::newRow("die-cut") << 0 << 2 << true << all("^T1") << "MachineQATestTemplate Die-Cut";
    QTest::newRow("black mark") << 0 << 3 << true << all("^T2") << "MachineQATestTemplate Blackmark";
    QTest::newRow("notched") << 0 << 4 << true << all("^T3") << "MachineQATestTemplate Notched";
    // For an unknown type or 0 the job is copied unchanged, and with no earlier known type the
    // title is empty.
    QTest::newRow("unknown type, no title yet") << 0 << 7 << true << job << "";
    QTest::newRow("type 0") << 0 << 0 << true << job << "";
    // An unknown type after type 3 leaves the job unchanged yet keeps the Blackmark title from the
    // earlier call.
    QTest::newRow("unknown type keeps the title") << 3 << 7 << true << job << "MachineQATestTemplate Blackmark";
    QTest::newRow("known type replaces the title") << 4 << 1 << true << all("^T0")
                                                   << "MachineQATestTemplate Continuous";
    // With no rendered job the formatted file is empty, an empty rendered file is left behind, and
    // the spooler is still called with the new title.
    QTest::newRow("no rendered job") << 0 << 2 << false << QByteArray() << "MachineQATestTemplate Die-Cut";
}

void TestMachineQA::postProcessing()
{
    QFETCH(int, earlierType);
    QFETCH(int, supplyType);
    QFETCH(bool, rendered);
    QFETCH(QByteArray, expected);
    QFETCH(QString, title);

    MachineQA backend;
    const QByteArray job = jobWithMarkers("^T0", "^T2", "^T3", "^T1", "^T0");
    // The earlier call gets a small rendered file and its one spooler call is awaited, then the
    // record is cleared so only the call under test is compared.
    if (earlierType) {
        QVERIFY(writeFile(renderedPath(), "^T0"));
        // A private slot reached by name; in the same thread invokeMethod runs it directly, so it
        // has finished when this returns.
        QVERIFY(QMetaObject::invokeMethod(&backend, "setSupplyType", Q_ARG(int, earlierType)));
        QTRY_COMPARE(fakeCalls().size(), 1);
        clearFakeCalls();
    }
    // Drops the file the earlier call used, so the no-rendered-job row really starts without one.
    QFile::remove(renderedPath());
    if (rendered)
        QVERIFY(writeFile(renderedPath(), job));
    // A stale formatted file from before is replaced, not appended to.
    QVERIFY(writeFile(formattedPath(), QByteArray(4096, 'x')));

    LogCapture log;
    QVERIFY(QMetaObject::invokeMethod(&backend, "setSupplyType", Q_ARG(int, supplyType)));
    // Read right after the call: the formatted file is written synchronously, while the spooler
    // call arrives later and is waited for.
    QCOMPARE(readAll(formattedPath()), expected);
    QCOMPARE(readAll(renderedPath()), rendered ? job : QByteArray());
    QVERIFY(QFile::exists(renderedPath()));
    QVERIFY(log.lines().contains(QStringLiteral("Attempting to Print with : ") + formattedPath()));
    // Exactly three arguments: the file, the current printer (none here), the title.
    QTRY_COMPARE(fakeCalls(), QStringList({call({"spool.exe", formattedPath(), backend.getCurrentPrinter(), title})}));
}

void TestMachineQA::printTemplatePage_data()
{
    QTest::addColumn<QVariant>("printData");
    QTest::addColumn<double>("pageHeight");
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<QSize>("pagePoints");
    QTest::addColumn<QSize>("drawnImage");

    // All three are black; only their sizes matter for the fitted image.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(Qt::black);
    QImage exact(1200, 600, QImage::Format_RGB32);
    exact.fill(Qt::black);
    // Landscape: a page pageWidth inches wide and pageHeight high, 72 points an inch.
    QTest::newRow("wide image on 4 x 2 in") << QVariant(wide) << 2.0 << 4.0 << QSize(288, 144) << QSize(1200, 300);
    // 100 × 400 is limited by height: 600 / 400 = 1.5, giving 150 × 600.
    QTest::newRow("tall image on 4 x 2 in") << QVariant(tall) << 2.0 << 4.0 << QSize(288, 144) << QSize(150, 600);
    QTest::newRow("exact fit") << QVariant(exact) << 2.0 << 4.0 << QSize(288, 144) << QSize(1200, 600);
    // Item pixels over 600 give 1 in high and 3 in wide, so 216 × 72 pt; 400 × 100 fits 900 × 300
    // by min(2.25, 3) = 2.25, giving 900 × 225.
    QTest::newRow("3 x 1 in from item pixels") << QVariant(wide) << 600.0 / 600 << 1800.0 / 600 << QSize(216, 72)
                                               << QSize(900, 225);
    // A value that is not an image still gives a page of the right size, with no image object on
    // it.
    QTest::newRow("not an image: empty page") << QVariant(QStringLiteral("not an image")) << 2.0 << 4.0
                                              << QSize(288, 144) << QSize();
}

void TestMachineQA::printTemplatePage()
{
    QFETCH(QVariant, printData);
    QFETCH(double, pageHeight);
    QFETCH(double, pageWidth);
    QFETCH(QSize, pagePoints);
    QFETCH(QSize, drawnImage);

    MachineQA backend;
    // Supply type 4 sets the Notched title the spooler is expected to get.
    backend.printTemplate(printData, 1, pageHeight, pageWidth, 4);

    const QByteArray rendered = readAll(renderedPath());
    // The rendered file must be a PDF for the MediaBox, image and content-stream checks below.
    QVERIFY2(rendered.startsWith("%PDF-"), "the print support renders into the template file");
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"))
                                            .match(QString::fromLatin1(rendered.constData(), rendered.size()));
    QVERIFY(box.hasMatch());
    // MediaBox gives the page size in points, compared with the row's expected size.
    QCOMPARE(QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble()), QSizeF(pagePoints));

    // [^>]* keeps Width and Height within the image's own dictionary; the first image object is
    // the one checked.
    const QRegularExpressionMatch image =
        QRegularExpression(QStringLiteral("/Subtype /Image[^>]*/Width (\\d+)[^>]*/Height (\\d+)"))
            .match(QString::fromLatin1(rendered.constData(), rendered.size()));
    if (drawnImage.isValid()) {
        QVERIFY(image.hasMatch());
        QCOMPARE(QSize(image.captured(1).toInt(), image.captured(2).toInt()), drawnImage);
        // No margins: the image starts at the label's top-left corner.
        const QPointF corner = imageTopLeftOnPage(rendered, pagePoints.height());
        // Within 0.01 pt of the top-left corner, so the page has no margins.
        QVERIFY2(qAbs(corner.x()) < 0.01 && qAbs(corner.y()) < 0.01,
                 qPrintable(QStringLiteral("image drawn at %1, %2 pt").arg(corner.x()).arg(corner.y())));
    } else {
        QVERIFY(!image.hasMatch());
    }

    // The formatted job is the rendered one with its markers set: same length.
    QTRY_COMPARE(fakeCalls(), QStringList({call({"spool.exe", formattedPath(), backend.getCurrentPrinter(),
                                                 "MachineQATestTemplate Notched"})}));
    // Every marker is replaced by one of the same length, so the formatted job has exactly the
    // rendered job's size.
    QCOMPARE(readAll(formattedPath()).size(), rendered.size());
}

void TestMachineQA::printTemplateScalesFast()
{
    // One-pixel columns of black and white, enlarged three times: fast scaling
    // copies pixels (and keeps a two-colour image two-coloured), smooth scaling
    // would blend them into a grey picture.
    QImage stripes(400, 100, QImage::Format_Mono);
    // setPixel on a mono image sets the colour index, so columns alternate index 0 and 1.
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2);
    MachineQA backend;
    // 400 × 100 on a 4 × 2 in label fits 1200 × 300, three pixels per source pixel each way.
    backend.printTemplate(stripes, 1, 2.0, 4.0, 1);

    const QByteArray rendered = readAll(renderedPath());
    const int imageAt = rendered.indexOf("/Subtype /Image");
    QVERIFY(imageAt >= 0);
    // Adding 7 skips "stream\n"; if it is not found, indexOf gives -1 and streamAt becomes 6,
    // which the check below rejects.
    const int streamAt = rendered.indexOf("stream\n", imageAt) + 7;
    const int endAt = rendered.indexOf("endstream", streamAt);
    QVERIFY(streamAt > 7 && endAt > streamAt);
    const QByteArray header = rendered.mid(imageAt, streamAt - imageAt);
    QVERIFY2(header.contains("/Width 1200") && header.contains("/Height 300"), header.constData());
    // One bit per component means the image stayed two-coloured; grey from smoothing would need
    // more bits.
    QVERIFY2(header.contains("/BitsPerComponent 1") && header.contains("/FlateDecode"), header.constData());

    // 1200 pixels at one bit each fill 150 bytes a row with no padding, since 1200 is a multiple
    // of 8; 150 × 300 gives 45000 bytes.
    const int rowBytes = 1200 / 8;
    const quint32 rawSize = rowBytes * 300;
    QByteArray zlib = rendered.mid(streamAt, endAt - streamAt);
    // Builds the big-endian length header qUncompress needs; prepending in reverse order leaves
    // the highest byte first.
    zlib.prepend(char(rawSize & 0xff)).prepend(char((rawSize >> 8) & 0xff)).prepend(char((rawSize >> 16) & 0xff))
        .prepend(char(rawSize >> 24));
    const QByteArray bits = qUncompress(zlib);
    // An exact size confirms the rows carry no padding, so the bit lookup below is aligned.
    QCOMPARE(bits.size(), int(rawSize));
    // Bits are read most significant first within each byte, as PDF packs one-bit samples.
    const auto bit = [&](int row, int x) { return (uchar(bits.at(row * rowBytes + x / 8)) >> (7 - x % 8)) & 1; };
    // The first pixel sets the reference, so a palette stored as either polarity passes.
    const int first = bit(0, 0);
    // Every 37th row (0, 37, … 296, nine rows) is checked; column x comes from source column x /
    // 3, so the value flips every three pixels.
    for (int row = 0; row < 300; row += 37)
        for (int x = 0; x < 1200; ++x)
            QVERIFY2(bit(row, x) == (first ^ ((x / 3) % 2)), "columns are not copied three times each");
    // Waits for the spooler's record so a late-finishing process cannot write into the next test's
    // record after init has cleared it.
    QTRY_COMPARE(fakeCalls().size(), 1);
}

void TestMachineQA::outsidePrograms_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("calls");

    // printPRN looks its job up in the program's own folder, so the expected path is built from
    // it.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString trimJob = programDir + QStringLiteral("/trim.prn");
    // A call without a title: printPRN passes only the file and the printer.
    const QString trimCall = call({"spool.exe", trimJob, QPrinterInfo::defaultPrinterName()});
    QTest::newRow("printPRN, one spooler per copy")
        << Action([](MachineQA &m) { m.printPRN(QStringLiteral("trim.prn"), 3); })
        << QStringList({trimCall, trimCall, trimCall});
    QTest::newRow("printPRN to the chosen printer")
        << Action([](MachineQA &m) {
               m.setCurrentPrinter(QStringLiteral("Desk Printer 2"));
               m.printPRN(QStringLiteral("PrintTemplateContinuous.prn"), 1);
           })
        << QStringList({call({"spool.exe", programDir + QStringLiteral("/PrintTemplateContinuous.prn"),
                              "Desk Printer 2"})});
    // Counts of 0 and -2 start no spooler; sync is recorded next, and the exact list must hold it
    // alone.
    QTest::newRow("printPRN, no copies")
        << Action([](MachineQA &m) {
               m.printPRN(QStringLiteral("trim.prn"), 0);
               m.printPRN(QStringLiteral("trim.prn"), -2);
               m.sync(); // a marker: whatever printPRN started came before it
           })
        << QStringList({QStringLiteral("sync")});
    QTest::newRow("trimPRN") << Action([](MachineQA &m) { m.trimPRN(); }) << QStringList({trimCall});
    // Even with another printer chosen, the update file goes to the default printer with an empty
    // title.
    QTest::newRow("sendUpdatePRN goes back to the default printer")
        << Action([](MachineQA &m) {
               m.setCurrentPrinter(QStringLiteral("Desk Printer 2"));
               m.sendUpdatePRN();
           })
        << QStringList({call({"spool.exe", dataDirectory() + QStringLiteral("/UpdatePrintFile.prn"),
                              QPrinterInfo::defaultPrinterName(), ""})});
    // printElly calls lp with -n before -d and a fixed destination, taking the file from a fixed
    // test-page folder.
    QTest::newRow("printElly")
        << Action([](MachineQA &m) { m.printElly(QStringLiteral("PrintTemplateContinuous.elly"), 2); })
        << QStringList({call({"lp", "-n", "2", "-d", "QuillonMax",
                              "/usr/share/data/Quenlar/TestPages/PrintTemplateContinuous.elly"})});
    // The count is passed through unchecked, -1 included.
    QTest::newRow("printElly passes any count")
        << Action([](MachineQA &m) { m.printElly(QStringLiteral("PrintTemplateTrim.elly"), -1); })
        << QStringList({call({"lp", "-n", "-1", "-d", "QuillonMax",
                              "/usr/share/data/Quenlar/TestPages/PrintTemplateTrim.elly"})});
    // trim puts -d before -n, and a count of 0 is still passed.
    QTest::newRow("trim") << Action([](MachineQA &m) { m.trim(1); })
                          << QStringList({call({"lp", "-d", "QuillonMax", "-n", "1", "/usr/share/misc/trimH1.elly"})});
    QTest::newRow("trim, no copies")
        << Action([](MachineQA &m) { m.trim(0); })
        << QStringList({call({"lp", "-d", "QuillonMax", "-n", "0", "/usr/share/misc/trimH1.elly"})});
    // Three fw_setenv calls, each with only a variable name and no value.
    QTest::newRow("resetSupplyCalibration") << Action([](MachineQA &m) { m.resetSupplyCalibration(); })
                                            << QStringList({call({"fw_setenv", "supplyTrans"}),
                                                            call({"fw_setenv", "cutterTrans"}),
                                                            call({"fw_setenv", "supplyRefl"})});
    QTest::newRow("sync") << Action([](MachineQA &m) { m.sync(); }) << QStringList({QStringLiteral("sync")});
}

void TestMachineQA::outsidePrograms()
{
    QFETCH(Action, action);
    QFETCH(QStringList, calls);
    MachineQA backend;
    // The action may start detached processes; nothing waits for them here.
    action(backend);
    // Started detached: they may finish in any order.
    QTRY_COMPARE(sorted(fakeCalls()), sorted(calls));
}

void TestMachineQA::coverFlow()
{
    {
        // Reports of earlier steps may still be on their way (slow under emulation): once a
        // listener has heard this one, none of them can reach the backend made below.
        QLIPC listener;
        // A separate bus client hears cover reports in order, so once it hears the open report,
        // older reports are already delivered.
        QSignalSpy heard(&listener, &QLIPC::M4CutterCover);
        bridgeControl(QStringLiteral("setCover"), {true});
        // Waits until the latest report heard says open.
        QTRY_VERIFY(!heard.isEmpty() && heard.constLast().constFirst().toBool());
    }
    // Cleared after the listener is gone, so only the backend's calls are recorded.
    clearBridgeCalls();

    MachineQA backend;
    // Read synchronously at construction, after asking for a report.
    QCOMPARE(backend.property("cutterCover").toBool(), true);
    // Construction first sends the query message and then reads the cover state with a blocking
    // call, in that order.
    QCOMPARE(bridgeCalls(), QStringList({"sendMCCMessage 2 57 1", "cutterCover"}));

    // The report that the construction's query asked for.
    QSignalSpy changed(&backend, &MachineQA::cutterCoverChanged);
    // The report answering the construction's query arrives later and signals even though the
    // value is already true.
    QVERIFY(changed.wait(5000));
    QCOMPARE(backend.property("cutterCover").toBool(), true);

    // The firmware reports the cover closed.
    bridgeControl(QStringLiteral("setCover"), {false});
    // A change pushed by the bridge signals without any query from the backend.
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(backend.property("cutterCover").toBool(), false);

    // The QML test's polling: each answer signals, also when nothing changed.
    backend.cutterQuery();
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(backend.property("cutterCover").toBool(), false);
    // cutterQuery sends the same query message the construction sent.
    QCOMPARE(bridgeCalls().constLast(), QStringLiteral("sendMCCMessage 2 57 1"));
}

void TestMachineQA::printJobsWithoutPrinter_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("job");
    // The last column is the word the error message uses: "trim label" for both trims, "test page"
    // for both page prints.
    QTest::newRow("TRIM LABEL") << Action([](MachineQA &m) { m.trim(1); }) << QStringLiteral("trim label");
    QTest::newRow("desktop trim") << Action([](MachineQA &m) { m.trimPRN(); }) << QStringLiteral("trim label");
    QTest::newRow("test page") << Action([](MachineQA &m) { m.printElly(QStringLiteral("PrintTemplate.elly"), 2); })
                               << QStringLiteral("test page");
    QTest::newRow("desktop test page") << Action([](MachineQA &m) { m.printPRN(QStringLiteral("trim.prn"), 1); })
                                       << QStringLiteral("test page");
}

// While the window says the printer is not connected, a print job is not handed to the
// print system (it would print whenever the printer came back): the operator is told.
void TestMachineQA::printJobsWithoutPrinter()
{
    QFETCH(Action, action);
    QFETCH(QString, job);
    MachineQA backend;
    // The journal is cleared after construction; its trims and testPages arrays must stay empty
    // while the printer is disconnected.
    RunJournal::instance().clear();
    backend.setProperty("printerConnected", false);
    QSignalSpy errors(&backend, &MachineQA::errorChanged);
    action(backend);
    // Exactly one error change for the refused job.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(backend.property("error").toString(),
             QStringLiteral("The printer is not connected: the %1 was not sent to it.\n"
                            "Try again once the band shows the printer's status.").arg(job));
    // 200 ms gives any process that was started time to record; none may have been started.
    QTest::qWait(200);
    QCOMPARE(fakeCalls(), QStringList());
    const QJsonObject tests = RunJournal::instance().toJson();
    QCOMPARE(tests.value(QStringLiteral("trims")).toArray().size() + tests.value(QStringLiteral("testPages")).toArray().size(), 0);

    // Once connected, the same action reaches the print system, and the error is neither cleared
    // nor signalled again.
    backend.setProperty("printerConnected", true);
    action(backend);
    QTRY_VERIFY(!fakeCalls().isEmpty());
    QCOMPARE(errors.count(), 1);
}

// The co-processor refuses a cycle while the cover is open: no cycle is counted, and
// the cover state says why.
void TestMachineQA::refusedCutterCycleIsNotCounted()
{
    // The journal is cleared after construction so only this test's cycles count.
    MachineQA backend;
    RunJournal::instance().clear();
    bridgeControl(QStringLiteral("setCover"), {true});
    // Waits until the backend has heard the bridge report the cover open.
    QTRY_COMPARE(backend.property("cutterCover").toBool(), true);
    // Sets the backend's own cover flag to closed, so the refusal must come from the bridge, not
    // from the flag.
    backend.cutterCoverTest(false);
    QCOMPARE(backend.cycleCutter(), false);
    // The refused cycle sets the cover back to open.
    QCOMPARE(backend.property("cutterCover").toBool(), true);
    // A refused cycle adds nothing to the journal's cycle count.
    QCOMPARE(RunJournal::instance().toJson().value(QStringLiteral("cutterCycles")).toInt(), 0);

    bridgeControl(QStringLiteral("setCover"), {false});
    QTRY_COMPARE(backend.property("cutterCover").toBool(), false);
    QCOMPARE(backend.cycleCutter(), true);
    QCOMPARE(backend.cycleCutter(), true);
    // Two successful cycles give a count of 2.
    QCOMPARE(RunJournal::instance().toJson().value(QStringLiteral("cutterCycles")).toInt(), 2);
}

void TestMachineQA::bridgeMessages_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("messages");
    // Solenoid 1 sends two messages for the first pair; the rows below show any other number sends
    // the second pair's two messages; the last argument is 1 to engage and 0 to release.
    QTest::newRow("engage pair 1") << Action([](MachineQA &m) { m.engageSolenoid(1, true); })
                                   << QStringList({"sendMCCMessage 2 41 1", "sendMCCMessage 2 43 1"});
    QTest::newRow("release pair 1") << Action([](MachineQA &m) { m.engageSolenoid(1, false); })
                                    << QStringList({"sendMCCMessage 2 41 0", "sendMCCMessage 2 43 0"});
    QTest::newRow("engage pair 2") << Action([](MachineQA &m) { m.engageSolenoid(2, true); })
                                   << QStringList({"sendMCCMessage 2 42 1", "sendMCCMessage 2 44 1"});
    QTest::newRow("release pair 2") << Action([](MachineQA &m) { m.engageSolenoid(2, false); })
                                    << QStringList({"sendMCCMessage 2 42 0", "sendMCCMessage 2 44 0"});
    QTest::newRow("other numbers mean pair 2") << Action([](MachineQA &m) { m.engageSolenoid(5, true); })
                                               << QStringList({"sendMCCMessage 2 42 1", "sendMCCMessage 2 44 1"});
    QTest::newRow("solenoid 3 means pair 2") << Action([](MachineQA &m) { m.engageSolenoid(3, false); })
                                             << QStringList({"sendMCCMessage 2 42 0", "sendMCCMessage 2 44 0"});
    QTest::newRow("cutter cycle") << Action([](MachineQA &m) { m.cycleCutter(); })
                                  << QStringList({"sendMCCMessage 2 50 1"});
    QTest::newRow("cover query") << Action([](MachineQA &m) { m.cutterQuery(); })
                                 << QStringList({"sendMCCMessage 2 57 1"});
    QTest::newRow("ribbon calibration") << Action([](MachineQA &m) { m.calibrateTach(); })
                                        << QStringList({"sendMCCMessage 2 60 1"});
    QTest::newRow("supply calibration") << Action([](MachineQA &m) { m.calibrateSupply(); })
                                        << QStringList({"sendMCCMessage 2 61 1"});
}

void TestMachineQA::bridgeMessages()
{
    QFETCH(Action, action);
    QFETCH(QStringList, messages);
    // Constructed before the record is cleared, so the construction's cover query is not compared.
    MachineQA backend;
    clearBridgeCalls();
    // No QTRY needed: each call waits for the bridge's answer, and the bridge records the call
    // before answering.
    action(backend);
    // Each call waits for the bridge's answer, which comes after it is recorded.
    QCOMPARE(bridgeCalls(), messages);
}

// Creates the application object and runs the test slots in order, with initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TestMachineQA)
#include "tst_machineqa.moc"
