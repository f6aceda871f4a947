#include "keypadpolicy.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

namespace {

const char inputMethodVariable[] = "QT_IM_MODULE";
const char keypadInputMethod[] = "qtvirtualkeyboard";

bool keypadIsInputMethod()
{
    return qgetenv(inputMethodVariable) == keypadInputMethod;
}

} // namespace

KeypadPolicy::Mode KeypadPolicy::modeFromText(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("off"))
        return Mode::Off;
    if (word == QLatin1String("on"))
        return Mode::On;
    return Mode::Auto;
}

KeypadPolicy::Mode KeypadPolicy::modeFromEnvironment()
{
    return modeFromText(qEnvironmentVariable("QL_KEYPAD"));
}

QString KeypadPolicy::modeName(Mode mode)
{
    switch (mode) {
    case Mode::Off:
        return QStringLiteral("off");
    case Mode::On:
        return QStringLiteral("on");
    case Mode::Auto:
        break;
    }
    return QStringLiteral("auto");
}

void KeypadPolicy::selectInputMethod(Mode mode)
{
    if (mode != Mode::Off)
        qputenv(inputMethodVariable, keypadInputMethod);
    else if (keypadIsInputMethod())
        qunsetenv(inputMethodVariable);
}

KeypadPolicy::KeypadPolicy(QObject *parent)
    : QObject(parent)
    , m_mode(modeFromEnvironment())
    , m_active(keypadIsInputMethod())
{
    if (closesOnKeyboard() && qGuiApp) {
        // Queued: the filters are not rearranged while an event goes through them.
        connect(qGuiApp->inputMethod(), &QInputMethod::visibleChanged, this,
                &KeypadPolicy::keypadVisibleChanged, Qt::QueuedConnection);
        qGuiApp->installEventFilter(this);
    }
}

KeypadPolicy::~KeypadPolicy()
{
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
}

// The last filter installed sees events first. Others that hold keys back (the reader's
// scans) come after this one, so it comes first again whenever the keypad opens.
void KeypadPolicy::keypadVisibleChanged()
{
    if (!qGuiApp->inputMethod()->isVisible())
        return;
    qGuiApp->removeEventFilter(this);
    qGuiApp->installEventFilter(this);
}

// Keys from a keyboard or a reader come from the system with their time; the keypad hands
// its own to the window with none. Such a key still goes where it was going.
bool KeypadPolicy::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->spontaneous() || key->timestamp() != 0) {
        QInputMethod *keypad = qGuiApp->inputMethod();
        if (keypad->isVisible())
            keypad->hide();
    }
    return false;
}
