/*
 * Holds the signed-in operator as a badge and name and reports changes through properties. Sign-in
 * goes through an OperatorRegistry lookup, and every change of operator passes through
 * setOperator(), which emits only the signals whose values changed. Besides signOut(), a session
 * ends at a new badge in signIn(), at the single-shot idle timer, or when a change to the
 * operators file or its folder rereads the file and it no longer accepts the badge. The idle timer
 * restarts at sign-in and at any press, touch or key reaching a window, seen through an
 * application-wide event filter. The file path, required flag and idle time come from environment
 * variables read once in the constructor.
 */
#include "operatorsession.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariantMap>

namespace {

// A week is the longest wait a timer here is asked for.
constexpr double maximumIdleMinutes = 7 * 24 * 60;

double idleMinutesFromEnvironment()
{
    const QString text = qEnvironmentVariable("QL_OPERATOR_IDLE_MINUTES").trimmed();
    if (text.isEmpty())
        return OperatorSession::defaultIdleMinutes;
    bool ok = false;
    const double minutes = text.toDouble(&ok);
    // Fractions are fine (0.5 is half a minute); the timer counts milliseconds.
    if (!ok || !(minutes * 60000 >= 1) || minutes > maximumIdleMinutes) {
        qDebug().noquote() << QStringLiteral("QL_OPERATOR_IDLE_MINUTES \"%1\" is not a number of minutes "
                                             "above 0 and up to a week; %2 it is")
                                  .arg(text).arg(OperatorSession::defaultIdleMinutes);
        return OperatorSession::defaultIdleMinutes;
    }
    return minutes;
}

} // namespace

// An unset or empty QL_OPERATORS_FILE means the default path and not named, so its absence there
// is no error.
OperatorSession::OperatorSession(QObject *parent)
    : QObject(parent)
    , m_registry(qEnvironmentVariableIsEmpty("QL_OPERATORS_FILE") ? OperatorRegistry::defaultPath()
                                                                   : qEnvironmentVariable("QL_OPERATORS_FILE"),
                 !qEnvironmentVariableIsEmpty("QL_OPERATORS_FILE"))
    , m_required(qEnvironmentVariable("QL_REQUIRE_OPERATOR") == QLatin1String("1"))
    , m_idleMinutes(idleMinutesFromEnvironment())
{
    m_idleTimer.setSingleShot(true);
    // Example: 60 minutes gives 3600000 ms; the one-week cap, 604800000 ms, stays inside an int.
    m_idleTimer.setInterval(qRound(m_idleMinutes * 60000));
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        // A timeout landing after a sign-out does nothing.
        if (!signedIn())
            return;
        // Taken before setOperator() clears it, so the message still names who left.
        const QString who = displayName();
        setOperator(QString(), QString());
        const QString message = tr("%1 was signed out after %2 minute(s) without a touch.")
                                    .arg(who, QLocale().toString(m_idleMinutes));
        qDebug().noquote() << message;
        emit signedOutIdle(message);
    });
    QString problem;
    // A failed first read only logs; lookUp() refuses badges until a later refresh succeeds.
    if (!m_registry.refresh(&problem))
        qDebug().noquote() << QStringLiteral("Operators: %1; every badge is refused until it is mended").arg(problem);
    else if (!m_registry.hasFile())
        qDebug().noquote() << QStringLiteral("Operators: no file at %1; a badge is taken as itself").arg(m_registry.path());
    watchOperatorsFile();
    // Installed on the application so events for every window pass through eventFilter().
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void OperatorSession::watchOperatorsFile()
{
    connect(&m_fileWatcher, &QFileSystemWatcher::fileChanged, this, [this] { operatorsFileChanged(); });
    connect(&m_fileWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { operatorsFileChanged(); });
    const QFileInfo file(m_registry.path());
    // The folder watch sees a file created later or replaced by rename; the file itself is watched
    // only if it exists now.
    if (file.dir().exists())
        m_fileWatcher.addPath(file.absolutePath());
    if (file.exists())
        m_fileWatcher.addPath(file.absoluteFilePath());
}

// The file is read again at once: whoever it no longer lets in is signed out now, not at
// the next release they make.
void OperatorSession::operatorsFileChanged()
{
    // A file replaced by an editor is a new file: watched again.
    const QFileInfo file(m_registry.path());
    // A watch on a removed or replaced file is lost, so it is added again whenever a change is
    // seen.
    if (file.exists() && !m_fileWatcher.files().contains(file.absoluteFilePath()))
        m_fileWatcher.addPath(file.absoluteFilePath());
    QString problem;
    // The problem is not needed here: lookUp() below refreshes again and turns any problem into
    // its refusal.
    m_registry.refresh(&problem);
    if (!signedIn())
        return;
    const OperatorRegistry::Lookup lookup = m_registry.lookUp(m_badge);
    // Still accepted: setOperator() picks up a changed name or badge spelling without signing out.
    if (lookup.known) {
        setOperator(lookup.badge, lookup.name);
        return;
    }
    const QString who = displayName();
    // Stopped so no idle sign-out fires later for a session already ended.
    m_idleTimer.stop();
    setOperator(QString(), QString());
    const QString message = tr("%1 was signed out: %2").arg(who, lookup.refusal);
    qDebug().noquote() << QStringLiteral("Operator signed out by the operators file: %1").arg(lookup.refusal);
    emit signedOutByFile(message);
}

OperatorSession::~OperatorSession()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QVariant OperatorSession::recordValue() const
{
    if (!signedIn())
        return QVariant::fromValue(nullptr);
    // An empty name is null in the record, as with no operators file.
    return QVariantMap{{QStringLiteral("badge"), m_badge},
                       {QStringLiteral("name"), m_name.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(m_name)}};
}

QVariantMap OperatorSession::signIn(const QString &badge)
{
    const OperatorRegistry::Lookup lookup = m_registry.lookUp(badge);
    if (!lookup.known) {
        qDebug().noquote() << lookup.refusal;
        return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), lookup.refusal}};
    }
    // A rescan of the signed-in badge is a fresh sign-in rather than a replacement and restarts
    // the idle timer.
    const QString before = signedIn() && m_badge != lookup.badge ? displayName() : QString();
    setOperator(lookup.badge, lookup.name);
    m_idleTimer.start();
    const QString message = before.isEmpty() ? tr("Signed in: %1").arg(displayName())
                                             : tr("Signed in: %1 (in place of %2)").arg(displayName(), before);
    qDebug().noquote() << QStringLiteral("Operator signed in: badge %1").arg(m_badge);
    return {{QStringLiteral("ok"), true}, {QStringLiteral("message"), message}};
}

void OperatorSession::signOut()
{
    if (!signedIn())
        return;
    qDebug().noquote() << QStringLiteral("Operator signed out: badge %1").arg(m_badge);
    m_idleTimer.stop();
    setOperator(QString(), QString());
}

void OperatorSession::setOperator(const QString &badge, const QString &name)
{
    const bool wasSignedIn = signedIn();
    const QString wasShown = displayName();
    // Flags taken before assigning so each signal fires only for a value that changed.
    const bool badgeChanges = badge != m_badge;
    const bool nameChanges = name != m_name;
    m_badge = badge;
    m_name = name;
    if (badgeChanges)
        emit badgeChanged();
    if (nameChanges)
        emit nameChanged();
    // Compared as shown text: a new badge behind an unchanged name shows nothing new.
    if (wasShown != displayName())
        emit displayNameChanged();
    if (badgeChanges || nameChanges)
        emit recordValueChanged();
    if (wasSignedIn != signedIn())
        emit signedInChanged();
}

bool OperatorSession::eventFilter(QObject *watched, QEvent *event)
{
    // Any touch, click or key at a window is someone at the station.
    if (signedIn() && watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
            m_idleTimer.start();
            break;
        default:
            break;
        }
    }
    // Never consumes the event, so input still reaches the window after restarting the timer.
    return false;
}
