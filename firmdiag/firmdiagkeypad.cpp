#include "firmdiagkeypad.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace {

const char inputMethodVariable[] = "QT_IM_MODULE";
const char keypadInputMethod[] = "qtvirtualkeyboard";

QString keypadMode()
{
    return qEnvironmentVariable("QL_KEYPAD").trimmed().toLower();
}

} // namespace

void FIRMDiagKeypad::selectInputMethod()
{
    if (keypadMode() != QLatin1String("off"))
        qputenv(inputMethodVariable, keypadInputMethod);
    else if (qgetenv(inputMethodVariable) == keypadInputMethod)
        qunsetenv(inputMethodVariable);
}

FIRMDiagKeypad::FIRMDiagKeypad(QObject *parent)
    : QObject(parent)
    , m_active(qgetenv(inputMethodVariable) == keypadInputMethod)
{
    const QString mode = keypadMode();
    if (m_active && mode != QLatin1String("on") && qGuiApp)
        qGuiApp->installEventFilter(this);
}

FIRMDiagKeypad::~FIRMDiagKeypad()
{
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
}

// A keyboard's keys reach the window; the keypad hands its own to the field. The key still
// goes where it was going.
bool FIRMDiagKeypad::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWindowType() && qGuiApp->inputMethod()->isVisible())
        qGuiApp->inputMethod()->hide();
    return false;
}
