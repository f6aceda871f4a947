// The link's bytes on the wire, compared with a recorded session: a start-up of a
// military-shipped QuillonMax, a GET and a SET of every message number, the printer's
// echo of the SETs, a reset, both QA-default sequences and a ship. The change signals
// the replies cause and the QA data block after each step are part of the record.
// QA_GOLDEN_WRITE=1 writes the record anew instead of comparing.
#include "linktestsupport.h"
#include "serialcommunicationenums.h"

#include <QtTest>

using namespace LinkTest;

namespace {

QString fixturePath()
{
    return qEnvironmentVariable("QA_SOURCE_DIR") + QStringLiteral("/tests/printerlink/fixtures/printerwire.golden");
}

// Bytes as printable text, one request a line: requests start with "^X"; a backslash and
// anything outside printable ASCII are escaped, so the text maps back to the bytes.
QStringList requestLines(const QByteArray &bytes)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '^' && i + 1 < bytes.size() && bytes.at(i + 1) == 'X' && i > 0) {
            lines << line;
            line.clear();
        }
        if (c == '\\')
            line += QStringLiteral("\\\\");
        else if (c < 0x20 || c > 0x7e)
            line += QStringLiteral("\\x%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
        else
            line += QLatin1Char(c);
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList hexLines(const QByteArray &bytes)
{
    QStringList lines;
    for (int at = 0; at < bytes.size(); at += 16)
        lines << QString::fromLatin1(bytes.mid(at, 16).toHex(' '));
    return lines;
}

// The printer's answer to requests: a SET comes back with its value, a GET with a value
// made of the name.
QByteArray answerTo(const QByteArray &requests)
{
    QByteArray block;
    for (const QByteArray &request : requests.split('^')) {
        if (request.startsWith("XSET,"))
            block += "R," + request.mid(5) + '\n';
        else if (request.startsWith("XGET,"))
            block += "R," + request.mid(5) + ",got-" + request.mid(5) + '\n';
    }
    return block;
}

// What a QuillonMax answers to CONFIG and to the mileage request that follows it.
const QByteArray startUpReply =
    "R,SERIALNUMBER,VKQM24110037\nR,SOFTWAREVERSION,2.1.0-14-g3f2a1c\nR,FIRMWAREVERSION,4.7.2\n"
    "R,MACID,02:51:4C:3A:5C:17\nR,STATUS,1\nR,HORIZONTALOFFSET,2\nR,HORIZONTALOFFSET2,1\n"
    "R,BACKSTOP,3310\nR,BACKSTOP2,872\nR,GAPOFFSET,9250\nR,GAPOFFSET2,3850\nR,BLACKMARKOFFSET,9410\n"
    "R,BLACKMARKOFFSET2,4110\nR,NOTCHEDOFFSET,9330\nR,NOTCHEDOFFSET2,4040\nR,HEATOFFSET,1\n"
    "R,HEATOFFSET2,1\nR,SHIP,2\nR,PRINTERMILEAGE,18342\n";

} // namespace

class TestPrinterWire : public QObject
{
    Q_OBJECT

private slots:
    void recordedSession();

private:
    // Adds one step: the requests it wrote, the change signals of the answer, and the QA
    // data block as a client reads it afterwards.
    void addStep(const QString &name, const QByteArray &requests, SignalRecorder &recorder);

    QStringList m_record;
};

void TestPrinterWire::addStep(const QString &name, const QByteArray &requests, SignalRecorder &recorder)
{
    m_record << QStringLiteral("[") + name + QStringLiteral(": requests]") << requestLines(requests);
    m_record << QStringLiteral("[") + name + QStringLiteral(": change signals]") << recorder.log;
    recorder.log.clear();
    m_record << QStringLiteral("[") + name + QStringLiteral(": QA data block]") << hexLines(readQADataBlock());
}

void TestPrinterWire::recordedSession()
{
    useFakePrograms("active", "2");
    DaemonPeer peer;
    QVERIFY(peer.listen());
    SerialCommunication link;
    SignalRecorder recorder(&link);
    QVERIFY(peer.accept());
    // Takes the requests a step wrote and lets the daemon answer them before the step is
    // recorded: the link then never counts requests as unanswered while the QA data block
    // is read.
    const auto step = [&](const QString &name, const QByteArray &answer) {
        const QByteArray requests = peer.requests();
        if (!requests.isEmpty())
            peer.reply(&link, answer.isNull() ? answerTo(requests) : answer);
        addStep(name, requests, recorder);
    };

    step(QStringLiteral("start-up"), startUpReply);

    // Numbers from one below the table to one above it: refused ones write nothing.
    for (int type = -1; type <= 40; ++type)
        link.getDeviceValue(type);
    step(QStringLiteral("get every number"), QByteArray());

    for (int type = -1; type <= 40; ++type)
        link.setDeviceValue(type, QString::number(5000 + type));
    step(QStringLiteral("set every number"), QByteArray());

    link.resetPrivateMembers();
    step(QStringLiteral("reset"), QByteArray());

    link.setQMQADefaults();
    step(QStringLiteral("QuillonMax defaults"), QByteArray());

    link.setQADefaults();
    step(QStringLiteral("ZepraMax and MardelMax defaults"), QByteArray());

    link.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("1"));
    step(QStringLiteral("ship"), QByteArray());

    const QString actual = m_record.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile fixture(fixturePath());
    if (qEnvironmentVariableIntValue("QA_GOLDEN_WRITE")) {
        QVERIFY(fixture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fixture.write(actual.toUtf8());
        QSKIP("record written");
    }
    QVERIFY2(fixture.open(QIODevice::ReadOnly), qPrintable(fixturePath()));
    const QStringList expected = QString::fromUtf8(fixture.readAll()).split(QLatin1Char('\n'));
    const QStringList lines = actual.split(QLatin1Char('\n'));
    // Line by line first, so a difference names its place; then the whole.
    QString section;
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i) {
        if (expected.at(i).startsWith(QLatin1Char('[')))
            section = expected.at(i);
        QVERIFY2(lines.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("%1 line %2: \"%3\", recorded \"%4\"")
                                .arg(section).arg(i + 1).arg(lines.at(i), expected.at(i))));
    }
    QCOMPARE(lines.size(), expected.size());
    peer.close();
}

QTEST_GUILESS_MAIN(TestPrinterWire)
#include "tst_printerwire.moc"
