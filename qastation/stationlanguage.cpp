// Choosing and loading the station's translation.
#include "stationlanguage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QQmlEngine>
#include <QSettings>
#include <QTranslator>

namespace {

const char keptKey[] = "language";

// Names shown in the language choice, each in its own language (never translated).
QString nativeName(const QString &code)
{
    if (code == QLatin1String("es"))
        return QStringLiteral("Español");
    if (code == QLatin1String("zh_CN"))
        return QStringLiteral("简体中文");
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    return code;
}

// The Chinese faces: Debian's Noto Sans CJK, drawn where the station's own faces have no
// glyph. The Simplified Chinese face first, so shared characters take their mainland forms.
void useChineseFallback()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QStringList cjk { QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK") };
    for (const char *family : { "_Air Zepra", "DejaVu Sans" })
        QFont::insertSubstitutions(QLatin1String(family), cjk);
    QFile probe(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
    if (!probe.exists())
        qWarning().noquote() << "Chinese needs the Noto Sans CJK faces (Debian package fonts-noto-cjk);"
                                " without them Chinese text may show as empty boxes.";
}

// The buttons of the dialogs (Dialog.Ok, ...) take their texts from Qt under this
// context; the station's own translation carries them, so no other file is needed.
[[maybe_unused]] const char *const dialogButtons[] = {
    //: A dialog's confirming button; the ship notice asks to click it by this name.
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore"),
};

} // namespace

StationLanguage::StationLanguage(const QString &filePrefix, const QStringList &translated, QObject *parent)
    : QObject(parent), m_prefix(filePrefix), m_translated(translated)
{
}

QString StationLanguage::match(const QString &request, const QStringList &translated, bool *unknown)
{
    if (unknown)
        *unknown = false;
    QString name = request.trimmed();
    name = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    name = name.left(name.indexOf(QLatin1Char('@')) < 0 ? name.size() : name.indexOf(QLatin1Char('@')));
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QString();
    const QString lang = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString country = name.section(QLatin1Char('_'), 1, 1).toUpper();
    if (lang == QLatin1String("en"))
        return QStringLiteral("en");
    for (const QString &code : translated) {
        if (code.compare(name, Qt::CaseInsensitive) == 0)
            return code;
    }
    // A language with one translation takes it for every country; Chinese only in the
    // simplified script (Taiwan and Hong Kong write the traditional one).
    if (lang == QLatin1String("zh")) {
        const bool simplified = country.isEmpty() || country == QLatin1String("CN") || country == QLatin1String("SG")
            || country == QLatin1String("HANS");
        if (simplified && translated.contains(QStringLiteral("zh_CN")))
            return QStringLiteral("zh_CN");
    } else if (translated.contains(lang)) {
        return lang;
    }
    if (unknown)
        *unknown = true;
    return QStringLiteral("en");
}

QString StationLanguage::startLanguage() const
{
    QStringList requests { qEnvironmentVariable("QL_LANGUAGE"),
                           QSettings().value(QLatin1String(keptKey)).toString() };
    for (const char *variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (qEnvironmentVariableIsSet(variable) && !qEnvironmentVariableIsEmpty(variable)) {
            requests << qEnvironmentVariable(variable);
            break;
        }
    }
    for (const QString &request : qAsConst(requests)) {
        bool unknown = false;
        const QString code = match(request, m_translated, &unknown);
        if (unknown)
            qWarning().noquote() << QStringLiteral("No translation for the language \"%1\": English is used.").arg(request);
        if (!code.isEmpty())
            return code;
    }
    return QStringLiteral("en");
}

QVariantList StationLanguage::languages() const
{
    QVariantList list;
    for (const QString &code : QStringList(QStringLiteral("en")) + m_translated) {
        if (code == QLatin1String("pseudo"))
            continue;
        list << QVariantMap { { QStringLiteral("code"), code }, { QStringLiteral("name"), nativeName(code) } };
    }
    return list;
}

void StationLanguage::apply(const QString &code)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
    }
    {
        // English too has a file: the plural forms of its "%n" texts.
        auto *translator = new QTranslator(this);
        // Tests add a folder of extra translations (the pseudo-language) before the resources.
        const QString extra = qEnvironmentVariable("QL_TRANSLATIONS_DIR");
        const QString file = m_prefix + QLatin1Char('_') + code;
        if ((!extra.isEmpty() && translator->load(file, extra))
            || translator->load(file, QStringLiteral(":/translations"))) {
            QCoreApplication::installTranslator(translator);
            m_translator = translator;
        } else {
            qWarning().noquote() << QStringLiteral("The translation \"%1\" could not be loaded: English is used.").arg(code);
            delete translator;
        }
    }
    const QString spoken = m_translator ? code : QStringLiteral("en");
    if (spoken == QLatin1String("zh_CN"))
        useChineseFallback();
    QLocale::setDefault(QLocale(spoken == QLatin1String("pseudo") ? QStringLiteral("en_US") : spoken));
    if (m_engine)
        m_engine->retranslate();
    if (spoken != m_language) {
        m_language = spoken;
        emit languageChanged();
    }
}

void StationLanguage::choose(const QString &code)
{
    bool unknown = false;
    const QString matched = match(code, m_translated, &unknown);
    if (matched.isEmpty() || unknown)
        return;
    QSettings().setValue(QLatin1String(keptKey), matched);
    apply(matched);
}
