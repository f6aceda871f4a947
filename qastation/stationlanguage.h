// The language the station speaks: chosen at start from QL_LANGUAGE, the kept choice of
// the desktop window's settings or the controller's locale, and changeable while it runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <QQmlEngine>
class QTranslator;

class StationLanguage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    // Each language as { code, name }, the name in its own language.
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)

public:
    // The translation files are "<prefix>_<code>.qm"; the codes besides English.
    StationLanguage(const QString &filePrefix, const QStringList &translated, QObject *parent = nullptr);

    // The language for a request: a code such as "es", "zh_CN" or "en", or a locale name
    // such as "es_MX.UTF-8". Empty when nothing was asked ("C", "POSIX", nothing) and
    // "en" (with *unknown set) when the request names a language without a translation.
    static QString match(const QString &request, const QStringList &translated, bool *unknown = nullptr);

    // What the station speaks at start: QL_LANGUAGE, else the kept choice, else the
    // locale (LC_ALL, LC_MESSAGES, LANG); an unknown one falls back to English with one
    // log line.
    QString startLanguage() const;

    QString language() const { return m_language; }
    QVariantList languages() const;

    // Installs the language's translator, sets the default locale (the on-screen keyboard
    // follows it) and, with an engine, retranslates the window.
    void apply(const QString &code);
    void setEngine(QQmlEngine *engine) { m_engine = engine; }

    // The desktop window's settings: apply and keep the choice for the next start.
    Q_INVOKABLE void choose(const QString &code);

signals:
    void languageChanged();

private:
    QString m_prefix;
    QStringList m_translated;
    QString m_language = QStringLiteral("en");
    QTranslator *m_translator = nullptr;
    QPointer<QQmlEngine> m_engine;
};
