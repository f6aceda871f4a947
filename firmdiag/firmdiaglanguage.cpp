// Choosing and loading firmdiag's translation.
#include "firmdiaglanguage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QTranslator>

// The request is cut at its first '.' and then its first '@', and '-' becomes '_'; the part before
// the first '_' is the language and the part after it is the country. For example, "es-MX.UTF-8"
// becomes "es_MX", so lang is "es" and country is "MX", and the function returns "es" if "es" is
// in translated. "en" is returned without looking at translated.
QString firmDiagLanguageFor(const QString &request, const QStringList &translated, bool *unknown)
{
    if (unknown)
        *unknown = false;
    QString name = request.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QString();
    const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString country = name.section(QLatin1Char('_'), 1, 1).toUpper();
    if (lang == QLatin1String("en"))
        return QStringLiteral("en");
    // Only an empty country, CN, SG or HANS maps to zh_CN, and only when zh_CN is translated;
    // "zh_TW" falls through to the unknown case.
    if (lang == QLatin1String("zh")) {
        if ((country.isEmpty() || country == QLatin1String("CN") || country == QLatin1String("SG")
             || country == QLatin1String("HANS")) && translated.contains(QStringLiteral("zh_CN")))
            return QStringLiteral("zh_CN");
    } else if (translated.contains(lang)) {
        return lang;
    }
    if (unknown)
        *unknown = true;
    return QStringLiteral("en");
}

QString installFirmDiagLanguage()
{
    const QStringList translated { QStringLiteral("es"), QStringLiteral("zh_CN") };
    // QL_LANGUAGE is always first, even when empty: an empty request yields an empty result, so
    // the loop moves on to the locale. Only the first non-empty of LC_ALL, LC_MESSAGES and LANG is
    // added.
    QStringList requests { qEnvironmentVariable("QL_LANGUAGE") };
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            requests << qEnvironmentVariable(variable);
            break;
        }
    }
    QString code = QStringLiteral("en");
    // The first request that names anything ends the loop, an unknown one too, since it yields
    // "en" after its warning.
    for (const QString &request : qAsConst(requests)) {
        bool unknown = false;
        const QString matched = firmDiagLanguageFor(request, translated, &unknown);
        if (unknown)
            qWarning().noquote() << QStringLiteral("No translation for the language \"%1\": English is used.").arg(request);
        if (!matched.isEmpty()) {
            code = matched;
            break;
        }
    }
    {
        // English too has a file: the plural forms of its "%n" texts.
        auto *translator = new QTranslator(QCoreApplication::instance());
        // On success the translator, owned by the application object, lives until the application
        // ends; on failure English is kept with no file at all.
        if (translator->load(QStringLiteral("firmdiag_") + code, QStringLiteral(":/translations"))) {
            QCoreApplication::installTranslator(translator);
        } else {
            qWarning().noquote() << QStringLiteral("The translation \"%1\" could not be loaded: English is used.").arg(code);
            delete translator;
            code = QStringLiteral("en");
        }
    }
    if (code == QLatin1String("zh_CN")) {
        // Debian's Noto Sans CJK draws what the own faces lack, mainland forms first.
        QFont::insertSubstitutions(QStringLiteral("_Air Zepra"),
                                   { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK") });
        if (!QFile::exists(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")))
            qWarning().noquote() << "Chinese needs the Noto Sans CJK faces (Debian package fonts-noto-cjk);"
                                    " without them Chinese text may show as empty boxes.";
    }
    // Numbers and dates in the interface then follow the chosen code too.
    QLocale::setDefault(QLocale(code));
    return code;
}
