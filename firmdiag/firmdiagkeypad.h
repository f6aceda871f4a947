// The on-screen keypad of the controller's touch screen for firmdiag: chosen by QL_KEYPAD
// (off, on, auto) before the application starts; under auto a key from a keyboard closes it.
#pragma once

#include <QObject>

class FIRMDiagKeypad : public QObject
{
    Q_OBJECT
    // The keypad is the input method of this process: the window shows it.
    Q_PROPERTY(bool active READ active CONSTANT)

public:
    // Sets QT_IM_MODULE for QL_KEYPAD: the keypad for "on", "auto", unset or anything
    // else; none for "off".
    static void selectInputMethod();

    explicit FIRMDiagKeypad(QObject *parent = nullptr);
    ~FIRMDiagKeypad() override;

    bool active() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_active;
};
