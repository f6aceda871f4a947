#include "scanlistener.h"

#include "scanforms.h"

#include <QCoreApplication>
#include <QDebug>
#include <QWindow>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Keys a reader presses on the way to a character (Shift for a capital letter): they
// neither make nor end a burst.
bool isShiftKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_CapsLock || key == Qt::Key_AltGr;
}

// A key of the on-screen keypad: the program hands it to the window itself, with no time
// stamp; a keyboard's or a reader's key comes from the system with its time.
bool isKeypadKey(const QKeyEvent *event)
{
    return !event->spontaneous() && event->timestamp() == 0;
}

// A key a reader sends for a character of its code: text, no shortcut modifier.
bool isCharacter(const QKeyEvent *event)
{
    if (event->text().isEmpty() || event->isAutoRepeat())
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (const QChar c : event->text()) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

} // namespace

ScanListener::ScanListener(QObject *parent)
    : QObject(parent)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(holdMs);
    connect(&m_holdTimer, &QTimer::timeout, this, &ScanListener::release);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

ScanListener::~ScanListener()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void ScanListener::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    if (!enabled)
        release();
    m_enabled = enabled;
    emit enabledChanged();
}

QString ScanListener::kindOf(const QString &text) const
{
    switch (ScanForms::kindOf(text)) {
    case ScanForms::Kind::Badge:
        return QStringLiteral("badge");
    case ScanForms::Kind::SerialNumber:
        return QStringLiteral("serialNumber");
    case ScanForms::Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

bool ScanListener::eventFilter(QObject *watched, QEvent *event)
{
    // A window hands keys on to its focus item: only the window's own event counts.
    if (!m_enabled || m_replaying || !watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isKeypadKey(static_cast<QKeyEvent *>(event))) {
            // Never part of a scan; what was typed before it goes first.
            release();
            return false;
        }
        return keyPress(static_cast<QWindow *>(watched), static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return keyRelease(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::FocusOut:
        // Typed keys belong where the focus was when they were typed.
        release();
        return false;
    default:
        return false;
    }
}

bool ScanListener::keyPress(QWindow *window, QKeyEvent *event)
{
    const ulong time = event->timestamp();
    const bool burstGoesOn = m_length > 0 && m_window == window && time >= m_lastTime
                             && time - m_lastTime < ulong(maximumGapMs);
    if (isCharacter(event)) {
        if (m_length > 0 && !burstGoesOn)
            release();
        m_window = window;
        hold(event);
        m_lastTime = time;
        m_holdTimer.start();
        return true;
    }
    if (isShiftKey(event->key())) {
        if (m_length == 0)
            return false;
        hold(event);
        return true;
    }
    if (isEnter(event->key()) && burstGoesOn && m_length >= ScanForms::minimumLength) {
        const QString text = m_text;
        const int length = m_length;
        reset();
        m_swallowEnterRelease = true;
        if (length > ScanForms::maximumLength)
            ignoreTooLong(length);
        else
            emit scanned(text);
        return true;
    }
    // Any other key (Enter after typing, Backspace, a shortcut) follows what was typed.
    release();
    return false;
}

bool ScanListener::keyRelease(QKeyEvent *event)
{
    if (m_swallowEnterRelease && isEnter(event->key())) {
        m_swallowEnterRelease = false;
        return true;
    }
    if (m_length == 0)
        return false;
    hold(event);
    return true;
}

void ScanListener::hold(QKeyEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        m_length += event->text().size();
    // Past any scan's length nothing more is kept: such a burst is never typed on.
    if (m_length > ScanForms::maximumLength) {
        m_held.clear();
        m_held.squeeze();
        m_text.clear();
        updateHolding();
        return;
    }
    if (event->type() == QEvent::KeyPress)
        m_text += event->text();
    m_held.append({event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->timestamp()});
    updateHolding();
}

void ScanListener::release()
{
    m_holdTimer.stop();
    if (m_length == 0)
        return;
    const QVector<HeldKey> held = m_held;
    const QPointer<QWindow> window = m_window;
    const int length = m_length;
    reset();
    if (length > ScanForms::maximumLength) {
        ignoreTooLong(length);
        return;
    }
    if (!window)
        return;
    m_replaying = true;
    for (const HeldKey &key : held) {
        QKeyEvent event(key.type, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
                        key.nativeModifiers, key.text);
        event.setTimestamp(key.timestamp);
        QCoreApplication::sendEvent(window, &event);
    }
    m_replaying = false;
}

void ScanListener::ignoreTooLong(int length)
{
    qDebug().noquote() << QStringLiteral("Burst of %1 characters ignored").arg(length);
    emit ignored(tr("Scan ignored: %n characters is too long for a badge or a label.", "", length));
}

void ScanListener::reset()
{
    m_holdTimer.stop();
    m_held.clear();
    m_text.clear();
    m_length = 0;
    updateHolding();
}

void ScanListener::updateHolding()
{
    if (m_holding == (m_length > 0))
        return;
    m_holding = m_length > 0;
    emit holdingChanged();
}
