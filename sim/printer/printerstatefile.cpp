// One "NAME=VALUE" line per printer value, after a "MODEL=..." line.
#include "printerstatefile.h"

#include "printerstate.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {
// The first line save writes, and the name load compares with state.model() before it takes any
// other value from the file.
const QString modelKey = QStringLiteral("MODEL");
// The status is the printer's present condition, not something it remembers.
const QString statusName = QStringLiteral("STATUS");
}

// Reads the whole file and splits it on line ends; a line without '=' or starting with '=' is
// skipped, and a name that appears twice keeps its last value because QMap::insert replaces.
bool PrinterStateFile::load(PrinterState &state) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QMap<QString, QString> saved;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            saved.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    // Any mismatch returns before a single setValue, so the state stays exactly as it was
    // constructed.
    if (saved.value(modelKey) != state.model()) {
        std::fprintf(stderr, "printersim: %s holds a %s, not a %s; starting afresh\n", qPrintable(m_path),
                     qPrintable(saved.value(modelKey)), qPrintable(state.model()));
        return false;
    }
    // Only names the state already holds are taken, so a name unknown to this model is dropped;
    // the copy is taken once, before the loop sets anything.
    const QMap<QString, QString> known = state.values();
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (known.contains(it.key()) && it.key() != statusName)
            state.setValue(it.key(), it.value());
    }
    return true;
}

// Builds the full text in memory first, e.g. "MODEL=X\nBACKSTOP=3000\n", so nothing touches the
// disk until it is complete.
bool PrinterStateFile::save(const PrinterState &state) const
{
    QByteArray text = modelKey.toUtf8() + '=' + state.model().toUtf8() + '\n';
    const QMap<QString, QString> values = state.values();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A value with a line end would not read back; the printer keeps it only until it stops.
        if (it.key() != statusName && !it.value().contains(QLatin1Char('\n')))
            text += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    }
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and replaces the target only on commit; a failed open,
    // a short write or a failed commit leaves the previous file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "printersim: cannot save the printer's state in %s: %s\n", qPrintable(m_path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}
