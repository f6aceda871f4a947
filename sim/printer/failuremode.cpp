// Parsing and naming of the simulated printer's failure modes.
#include "failuremode.h"

// Splits at the first '=': "Slow=250" gives the name "slow" and the argument "250". The name is
// lowercased and the argument is kept as written. On failure *problem gets the reason and *mode is
// left as it was.
bool FailureMode::parse(const QString &text, FailureMode *mode, QString *problem)
{
    const QString name = text.section(QLatin1Char('='), 0, 0).trimmed().toLower();
    const bool hasArgument = text.contains(QLatin1Char('='));
    // Everything after the first '=', so "status=a=b" keeps "a=b" as the code.
    const QString argument = text.section(QLatin1Char('='), 1).trimmed();
    FailureMode result;

    if (name == QLatin1String("none")) {
        result.kind = None;
    } else if (name == QLatin1String("status")) {
        result.kind = Status;
        // "status" alone reports code 3, while "status=" counts as having an argument and leaves
        // an empty code, which is refused below.
        result.statusCode = hasArgument ? argument : QStringLiteral("3");
        // A comma or newline in the code would add fields or lines to the reply line that carries
        // it.
        if (result.statusCode.isEmpty() || result.statusCode.contains(QLatin1Char(','))
            || result.statusCode.contains(QLatin1Char('\n'))) {
            *problem = QStringLiteral("status needs a code without commas, e.g. status=3");
            return false;
        }
    } else if (name == QLatin1String("silent")) {
        result.kind = Silent;
    } else if (name == QLatin1String("malformed")) {
        result.kind = Malformed;
    } else if (name == QLatin1String("nul")) {
        result.kind = Nul;
    } else if (name == QLatin1String("drop")) {
        result.kind = Drop;
    } else if (name == QLatin1String("slow")) {
        result.kind = Slow;
        result.delayMs = 500;
        if (hasArgument) {
            bool ok = false;
            // toInt fails on "", "1.5" or "abc", so "slow=" is refused rather than read as 0.
            result.delayMs = argument.toInt(&ok);
            if (!ok || result.delayMs < 0 || result.delayMs > 60000) {
                *problem = QStringLiteral("slow needs a delay of 0 to 60000 ms, e.g. slow=500");
                return false;
            }
        }
    } else {
        *problem = QStringLiteral("unknown failure mode \"%1\" (known: none, status[=CODE], silent, "
                                  "malformed, nul, drop, slow[=MS])").arg(text);
        return false;
    }
    // Checked only after the name is known, so "silent=1" gets this message rather than "unknown
    // failure mode".
    if (hasArgument && result.kind != Status && result.kind != Slow) {
        *problem = QStringLiteral("failure mode \"%1\" takes no argument").arg(name);
        return false;
    }
    *mode = result;
    return true;
}

QStringList FailureMode::descriptions()
{
    return {
        QStringLiteral("  none            answer every request (default)"),
        QStringLiteral("  status[=CODE]   report status CODE (default 3) until CLEARERROR"),
        QStringLiteral("  silent          read requests, never answer"),
        QStringLiteral("  malformed       answer with broken lines (wrong case, missing fields, bad bytes)"),
        QStringLiteral("  nul             put a NUL byte after the first line of every answer"),
        QStringLiteral("  drop            drop the client's connection on every request"),
        QStringLiteral("  slow[=MS]       answer MS milliseconds late (default 500)"),
    };
}

// Gives back text that parse accepts, with the argument written out, e.g. "slow=500". This lets
// the client send a canonical name and the server echo it.
QString FailureMode::name() const
{
    switch (kind) {
    case None: return QStringLiteral("none");
    case Status: return QStringLiteral("status=") + statusCode;
    case Silent: return QStringLiteral("silent");
    case Malformed: return QStringLiteral("malformed");
    case Nul: return QStringLiteral("nul");
    case Drop: return QStringLiteral("drop");
    case Slow: return QStringLiteral("slow=") + QString::number(delayMs);
    }
    return QString();
}
