// Keeps what a printer remembers across restarts (settings, mileage, supply; not its
// status) in a file, so a run folder used again finds the printer as it was left.
#pragma once

#include <QString>

class PrinterState;

class PrinterStateFile
{
public:
    explicit PrinterStateFile(const QString &path) : m_path(path) {}

    // Loads the values saved for the same model; false (and the state untouched) when there
    // is no file, it cannot be read, or it belongs to another model.
    bool load(PrinterState &state) const;
    // Saves the values whole or not at all; false with the reason on standard error.
    bool save(const PrinterState &state) const;

private:
    QString m_path;
};
