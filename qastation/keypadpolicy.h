// The on-screen keypad of a touch screen without a keyboard: whether the station uses it
// (QL_KEYPAD: off, on, auto) and, under auto, closing it when a keyboard or a bar-code
// reader is in use.
#pragma once

#include <QObject>
#include <QString>

class KeypadPolicy : public QObject
{
    Q_OBJECT
    // "off", "on" or "auto", as QL_KEYPAD chose it.
    Q_PROPERTY(QString mode READ modeName CONSTANT)
    // The keypad is the input method of this process: the window shows it.
    Q_PROPERTY(bool active READ active CONSTANT)
    // A key from a keyboard or a reader closes it.
    Q_PROPERTY(bool closesOnKeyboard READ closesOnKeyboard CONSTANT)

public:
    enum class Mode { Off, On, Auto };

    // QL_KEYPAD read: "off", "on", "auto" (any case); unset, empty or anything else is auto.
    static Mode modeFromText(const QString &text);
    static Mode modeFromEnvironment();
    static QString modeName(Mode mode);

    // Chooses the input method before the application object exists (Qt reads
    // QT_IM_MODULE once, when it starts): the keypad for on and auto; off leaves no keypad.
    static void selectInputMethod(Mode mode);
    static void selectInputMethod() { selectInputMethod(modeFromEnvironment()); }

    explicit KeypadPolicy(QObject *parent = nullptr);
    ~KeypadPolicy() override;

    QString modeName() const { return modeName(m_mode); }
    bool active() const { return m_active; }
    bool closesOnKeyboard() const { return m_active && m_mode == Mode::Auto; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keypadVisibleChanged();

    Mode m_mode;
    bool m_active;
};
