// The USB checks: thumb drives and QA files under "/media" (a test folder bound
// over it in a private mount namespace), the wrap-back check against a fake
// lsusb, and what happens to links and files planted under their "/tmp" names.
#include "machineqa.h"
#include "printervendor.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace MachineQATest;

namespace {

// This is the fixed name the wrap-back script runs under. The lsusb wrapper copies and stats it,
// and the planted rows put links, files and directories here beforehand.
const QString scriptPath = QStringLiteral("/tmp/usbcheck.sh");
// This is the fixed name of the VEVE count file. Every test asserts it is gone after the call, and
// init and cleanup remove whatever is left under it.
const QString countPath = QStringLiteral("/tmp/usbVeveCount.txt");

// A listing line that does not contain the printer's vendor id, used as the other content of a
// listing.
const QString hubLine = QStringLiteral("Bus 001 Device 001: ID 1d6b:0002 Linux Foundation 2.0 root hub");

QString vendorText()
{
    // Base 16 gives lowercase digits padded to four with '0'; for a vendor id of 0x3a5c this gives
    // "3a5c", which wrapBack pins.
    return QStringLiteral("%1").arg(printerVendorId, 4, 16, QLatin1Char('0'));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so it compares unequal to any nonempty expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    // This fails on a short write as well as on open. An empty permission set leaves the mode
    // open() gave the file; any other set is applied after closing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return permissions == QFileDevice::Permissions() || file.setPermissions(permissions);
}

// Whatever is under the name, gone (a link itself, not its target).
void removeName(const QString &path)
{
    // unlink removes a file or a symlink itself without following it. When that fails, rmdir is
    // tried, and it removes only an empty directory, so a directory with content stays.
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0)
        ::rmdir(name.constData());
}

bool nameExists(const QString &path)
{
    struct stat info;
    // lstat does not follow the link, so a dangling link still counts as present.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A program of this test's own, first on PATH.
void addProgram(const QString &name, const QByteArray &script)
{
    // Programs go into <temp>/bin, which ProgramsFirst puts ahead of PATH and deletes on
    // destruction; the file is readable, writable and executable by its owner only.
    const QString bin = QDir::tempPath() + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // QVERIFY only returns from this helper when it fails, so the calling test keeps running,
    // although the failure is still recorded.
    QVERIFY(writeFile(bin + QLatin1Char('/') + name, "#!/bin/sh\n" + script,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// Puts <temp>/bin in front of PATH for its lifetime. On destruction it restores the saved PATH
// byte for byte and deletes the bin directory, so the fakes from addProgram last only as long as
// this object.
class ProgramsFirst
{
public:
    ProgramsFirst() : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(QDir::tempPath() + QStringLiteral("/bin:")) + m_path);
    }
    ~ProgramsFirst()
    {
        qputenv("PATH", m_path);
        QDir(QDir::tempPath() + QStringLiteral("/bin")).removeRecursively();
    }

private:
    QByteArray m_path;
};

} // namespace

// Each slot builds its own MachineQA. init and cleanup remove both /tmp names so that anything
// left by one row cannot affect the next.
class TestMachineQAUsb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void driveChecks_data();
    void driveChecks();
    void countFileText_data();
    void countFileText();
    void wrapBack_data();
    void wrapBack();
    void plantedScriptName_data();
    void plantedScriptName();
    void plantedCountName_data();
    void plantedCountName();

private:
    void fillMedia(const QStringList &entries);

    QString m_media;
};

void TestMachineQAUsb::initTestCase()
{
    prepareEnvironment();
    // Stays empty when QA_MEDIA_DIR is unset, which driveChecks takes as the reason to skip.
    m_media = qEnvironmentVariable("QA_MEDIA_DIR");
}

void TestMachineQAUsb::init()
{
    // Clearing the fake call log makes counts such as one lsusb call cover only the current row.
    // Unsetting the listing keeps an earlier row's listing from carrying over.
    clearFakeCalls();
    removeName(scriptPath);
    removeName(countPath);
    qunsetenv("FAKE_LSUSB_OUTPUT");
}

void TestMachineQAUsb::cleanup()
{
    removeName(scriptPath);
    removeName(countPath);
}

// Empties m_media, then creates the entries. Names ending in "/" become directories; the others
// become files holding "QA\n", with their parent directories made first, so "xVEVE/QA/v1.txt"
// creates xVEVE/QA and then the file.
void TestMachineQAUsb::fillMedia(const QStringList &entries)
{
    QDir media(m_media);
    for (const QString &entry : media.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = media.filePath(entry);
        // A failure here only returns from fillMedia; driveChecks checks currentTestFailed right
        // after the call.
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
    }
    for (const QString &entry : entries) {
        const QString path = media.filePath(entry);
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(writeFile(path, "QA\n"));
        }
    }
    // The bind mount must really be what the shell sees as "/media".
    QCOMPARE(QDir(QStringLiteral("/media")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             media.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The columns are what /media holds, then what doUsbThumbCheck, doVeveUsbCount and doUsbDriveTests
// should return.
void TestMachineQAUsb::driveChecks_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("thumb");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("driveTests");

    QTest::newRow("empty /media") << QStringList() << false << 0 << 0;
    QTest::newRow("hidden entries only") << QStringList({".Trash/", ".lock"}) << false << 0 << 0;
    QTest::newRow("a drive without QA files") << QStringList({"stick/"}) << true << 0 << 0;
    QTest::newRow("two VEVE drives") << QStringList({"xVEVE/QA/v1.txt", "yVEVE/QA/v1.txt"}) << true << 2 << 2;
    // Files are counted, not drives: one drive with two QA files gives 2.
    QTest::newRow("one drive, two files") << QStringList({"xVEVE/QA/v1.txt", "xVEVE/QA/v2.txt"}) << true << 2 << 2;
    QTest::newRow("three drives")
        << QStringList({"aVEVE/QA/v1.txt", "bVEVE/QA/v2.txt", "cVEVE/QA/v3.txt", "other/"}) << true << 3 << 3;
    // Each entry differs from the matching rows in one place: a name not starting with v, no QA
    // folder, VEVE not at the end of the drive name, a lowercase qa, and a .log suffix.
    QTest::newRow("names that do not match")
        << QStringList({"xVEVE/QA/a1.txt", "xVEVE/v1.txt", "VEVEx/QA/v1.txt", "yVEVE/qa/v1.txt", "zVEVE/QA/v1.log"})
        << true << 0 << 0;
}

void TestMachineQAUsb::driveChecks()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, thumb);
    QFETCH(int, count);
    QFETCH(int, driveTests);
    if (m_media.isEmpty())
        QSKIP("no private mount namespace here to stand in for /media (unshare -m or mount not permitted)");
    fillMedia(entries);
    // fillMedia's QVERIFY failures return only from fillMedia, so the row has to stop here by
    // itself.
    if (QTest::currentTestFailed())
        return;
    MachineQA backend;

    QCOMPARE(backend.doUsbThumbCheck(), thumb);
    QCOMPARE(backend.doVeveUsbCount(), count);
    QVERIFY(!nameExists(countPath));

    LogCapture log;
    QCOMPARE(backend.doUsbDriveTests(), driveTests);
    // An empty /media ends the test before the drive count runs.
    const QStringList expected = thumb ? QStringList({"USB Drive check passed.", "0", "0", "0"})
                                       : QStringList({"USB Drive check failed.", "0"});
    // The whole list is compared, so any extra or missing line fails, and the logged numbers are
    // "0" in every row whatever the count.
    QCOMPARE(log.lines(), expected);
    QVERIFY(!nameExists(countPath));
    QVERIFY(!nameExists(scriptPath));
}

void TestMachineQAUsb::countFileText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("a number") << QByteArray("7\n") << 7;
    QTest::newRow("first line counts") << QByteArray("4\n9\n") << 4;
    QTest::newRow("not a number") << QByteArray("abc\n") << 0;
    QTest::newRow("number and text") << QByteArray("12abc\n") << 0;
    QTest::newRow("nothing") << QByteArray() << 0;
}

// The fake wc discards its input and prints the row's text exactly, without adding a newline. The
// text reaches it through the environment, so one script serves every row.
void TestMachineQAUsb::countFileText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    // A wc that answers what this row needs.
    qputenv("FAKE_WC_OUTPUT", text);
    addProgram(QStringLiteral("wc"), "cat > /dev/null\nprintf '%s' \"$FAKE_WC_OUTPUT\"\n");
    ProgramsFirst programs;
    MachineQA backend;
    // The count comes only from the fake wc's output, so the expected value holds whatever the
    // machine's /media contains.
    QCOMPARE(backend.doVeveUsbCount(), count);
    QVERIFY(!nameExists(countPath));
}

void TestMachineQAUsb::wrapBack_data()
{
    // The listing is what the fake lsusb prints; found is the expected result of
    // doUSBWrapBackCheck.
    QTest::addColumn<QString>("listing");
    QTest::addColumn<bool>("found");
    const QString vendor = vendorText();
    QTest::newRow("printer listed") << hubLine + QStringLiteral("\nBus 001 Device 007: ID ") + vendor
            + QStringLiteral(":0100 Quenlar QuillonMax")
                                    << true;
    QTest::newRow("no printer") << hubLine << false;
    QTest::newRow("empty listing") << QString() << false;
    // The match is case-sensitive, so "3A5C" is not found.
    QTest::newRow("upper case is another text")
        << QStringLiteral("Bus 001 Device 007: ID ") + vendor.toUpper() + QStringLiteral(":0100") << false;
    // The id counts even in the product position after another vendor id.
    QTest::newRow("anywhere in a line") << QStringLiteral("Bus 002 Device 003: ID 0bda:") + vendor << true;
}

void TestMachineQAUsb::wrapBack()
{
    QFETCH(QString, listing);
    QFETCH(bool, found);
    // This pins the rendered id, because the expected log line and the upper-case row both depend
    // on it.
    QCOMPARE(vendorText(), QStringLiteral("3a5c"));
    qputenv("FAKE_LSUSB_OUTPUT", listing.toUtf8());
    // An lsusb that also keeps what the script looked like while it ran.
    addProgram(QStringLiteral("lsusb"),
               "cp /tmp/usbcheck.sh \"$TMPDIR/script-copy\"\n"
               "stat -c '%a %u %F' /tmp/usbcheck.sh > \"$TMPDIR/script-stat\"\n"
               "exec \"$QA_TEST_SUPPORT/fakebin/lsusb\" \"$@\"\n");
    ProgramsFirst programs;
    MachineQA backend;

    LogCapture log;
    QCOMPARE(backend.doUSBWrapBackCheck(), found);
    QCOMPARE(log.lines(), QStringList({"0", "Connect a cable USB-A to USB-B", "Testing for USB ID: 3a5c", "0"}));
    QVERIFY(!nameExists(scriptPath));
    // QTRY because the sync call may be recorded after doUSBWrapBackCheck returns; exactly one is
    // expected.
    QTRY_COMPARE(fakeCalls().count(QStringLiteral("sync")), 1);
    QCOMPARE(fakeCalls().count(QStringLiteral("lsusb")), 1);

    // On Unix, QDir::tempPath() follows $TMPDIR, so this is where the wrapper put its copy.
    const QByteArray script = readAll(QDir::tempPath() + QStringLiteral("/script-copy"));
    QCOMPARE(script, QByteArray("#!/bin/sh\n"
                                "result=`lsusb | grep \"$1\"`\n"
                                "if [ \"$result\" = \"\" ]; then\n"
                                "  exit -1\n"
                                "fi\n"
                                "exit 0\n"));
    // The six lines are 10, 27, 28, 10, 3 and 7 bytes, 85 in all.
    QCOMPARE(script.size(), 85);
    // Executable, writable only by its owner, who is this process.
    const QList<QByteArray> info = readAll(QDir::tempPath() + QStringLiteral("/script-stat")).trimmed().split(' ');
    // The format gives the octal mode, the owner uid and the file type. "regular file" holds a
    // space, so a full answer splits into at least three fields.
    QVERIFY(info.size() > 2);
    // %a prints the mode in octal without a prefix, so "700" parses to 0700.
    const int mode = info.at(0).toInt(nullptr, 8);
    QCOMPARE(mode & 0700, 0700);
    QCOMPARE(mode & 022, 0);
    QCOMPARE(info.at(1).toUInt(), uint(::geteuid()));
    // The type is rejoined from the remaining fields; stat describes a symlink itself, not its
    // target, so a link would not read "regular file" here.
    QCOMPARE(info.mid(2).join(' '), QByteArray("regular file"));
}

void TestMachineQAUsb::plantedScriptName_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<bool>("printerListed");
    QTest::addColumn<bool>("found");
    // A link is not followed, but the check still runs and finds the printer.
    QTest::newRow("link to a file, printer listed") << "link" << true << true;
    QTest::newRow("link to a file, no printer") << "link" << false << false;
    QTest::newRow("link to nothing yet") << "dangling" << true << true;
    // The planted script would exit 0, so a false result together with no marker shows it was
    // never run.
    QTest::newRow("another user's script") << "script" << false << false;
    QTest::newRow("a directory") << "directory" << true << false;
    QTest::newRow("swapped after writing") << "swap" << true << false;
}

void TestMachineQAUsb::plantedScriptName()
{
    QFETCH(QString, plant);
    QFETCH(bool, printerListed);
    QFETCH(bool, found);
    // victim is the link target that must stay untouched; marker is the file the planted script
    // creates if it runs.
    const QString victim = QDir::tempPath() + QStringLiteral("/victim");
    const QString marker = QDir::tempPath() + QStringLiteral("/planted-script-ran");
    const QByteArray precious("precious contents\n");
    QFile::remove(victim);
    QFile::remove(marker);
    if (plant == QLatin1String("link")) {
        QVERIFY(writeFile(victim, precious));
        QVERIFY(QFile::link(victim, scriptPath));
    } else if (plant == QLatin1String("dangling")) {
        QVERIFY(QFile::link(victim, scriptPath));
    } else if (plant == QLatin1String("script")) {
        // Says "found" and leaves a mark, if it were ever run.
        QVERIFY(writeFile(scriptPath, "#!/bin/sh\ntouch " + QFile::encodeName(marker) + "\nexit 0\n",
                          QFileDevice::Permissions(0x7777)));
        // As root, this hands the file to uid and gid 65534; as any other user chown may fail, and
        // the check accepts that.
        QVERIFY(::chown(QFile::encodeName(scriptPath).constData(), 65534, 65534) == 0 || ::geteuid() != 0);
    } else if (plant == QLatin1String("directory")) {
        // The extra level makes the directory nonempty, so removeName's rmdir cannot clear it
        // between rows.
        QVERIFY(QDir().mkpath(scriptPath + QStringLiteral("/inside")));
    }
    // A chmod that swaps the script for another between its writing and its run.
    addProgram(QStringLiteral("chmod"),
               plant == QLatin1String("swap")
                   ? "mv /tmp/usbcheck.sh \"$TMPDIR/moved\"\n"
                     "printf '#!/bin/sh\\ntouch %s\\nexit 0\\n' \"$TMPDIR/planted-script-ran\" > /tmp/usbcheck.sh\n"
                   : "exec /bin/chmod \"$@\"\n");
    ProgramsFirst programs;
    // Without a listing, FAKE_LSUSB_OUTPUT stays unset, as init left it.
    if (printerListed)
        qputenv("FAKE_LSUSB_OUTPUT", QByteArray("Bus 001 Device 007: ID ") + vendorText().toLatin1() + ":0100");

    MachineQA backend;
    LogCapture log;
    QCOMPARE(backend.doUSBWrapBackCheck(), found);

    // Not followed: the link's target is untouched (or still absent).
    if (plant == QLatin1String("link"))
        QCOMPARE(readAll(victim), precious);
    else
        QVERIFY(!QFile::exists(victim));
    // Not run: neither the planted script nor anything under that name.
    QVERIFY(!QFile::exists(marker));
    // A swapped script is reported, never handed to the shell, and the name is left empty.
    if (plant == QLatin1String("swap")) {
        QVERIFY(log.lines().contains(QStringLiteral("Shell file replaced, not run: /tmp/usbcheck.sh")));
        QCOMPARE(fakeCalls().count(QStringLiteral("lsusb")), 0);
        QVERIFY(!nameExists(scriptPath));
    } else if (plant == QLatin1String("directory")) {
        QVERIFY(log.lines().contains(QStringLiteral("Unable to write shell file?")));
        QCOMPARE(fakeCalls().count(QStringLiteral("lsusb")), 0);
        // Removed here because cleanup's rmdir cannot remove a directory with content.
        QVERIFY(QDir(scriptPath).removeRecursively());
    } else {
        // Only the backend's own script calls lsusb, so one call means the planted name was
        // replaced by it, and the name is gone afterwards.
        QCOMPARE(fakeCalls().count(QStringLiteral("lsusb")), 1);
        QVERIFY(!nameExists(scriptPath));
    }
}

void TestMachineQAUsb::plantedCountName_data()
{
    QTest::addColumn<QString>("plant");
    QTest::newRow("link to a file") << "link";
    QTest::newRow("link to nothing yet") << "dangling";
    QTest::newRow("another user's file") << "file";
    QTest::newRow("swapped while counting") << "swap";
}

void TestMachineQAUsb::plantedCountName()
{
    QFETCH(QString, plant);
    const QString victim = QDir::tempPath() + QStringLiteral("/victim");
    // A plausible count, so reading the victim or the planted file would give 42 instead of 2.
    const QByteArray precious("42\n");
    QFile::remove(victim);
    // A known count whatever the machine's /media holds; or a wc that swaps the
    // count file for another while its output goes to the first.
    addProgram(QStringLiteral("wc"), plant == QLatin1String("swap")
                                         ? "cat > /dev/null\nmv /tmp/usbVeveCount.txt \"$TMPDIR/moved\"\n"
                                           "echo 99 > /tmp/usbVeveCount.txt\necho 2\n"
                                         : "cat > /dev/null\necho 2\n");
    ProgramsFirst programs;
    if (plant == QLatin1String("link")) {
        QVERIFY(writeFile(victim, precious));
        QVERIFY(QFile::link(victim, countPath));
    } else if (plant == QLatin1String("dangling")) {
        QVERIFY(QFile::link(victim, countPath));
    } else if (plant == QLatin1String("file")) {
        // 0x6666 sets the read and write bits for owner, user, group and other.
        QVERIFY(writeFile(countPath, "42\n", QFileDevice::Permissions(0x6666)));
        // Passes when chown succeeds or when the process is not root.
        QVERIFY(::chown(QFile::encodeName(countPath).constData(), 65534, 65534) == 0 || ::geteuid() != 0);
    }

    MachineQA backend;
    // A count file that is no longer ours is not believed.
    QCOMPARE(backend.doVeveUsbCount(), plant == QLatin1String("swap") ? 0 : 2);
    if (plant == QLatin1String("link"))
        QCOMPARE(readAll(victim), precious);
    else
        QVERIFY(!QFile::exists(victim));
    QVERIFY(!nameExists(countPath));
}

// Defines main, which creates the application object and runs the slots in declaration order.
QTEST_MAIN(TestMachineQAUsb)
#include "tst_machineqausb.moc"
