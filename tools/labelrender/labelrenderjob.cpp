/*
 * Holds the template name, output path and timeout the QML reads, and ends the program when the
 * QML calls finish, writing to stdout or stderr.
 */
#include "labelrenderjob.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

LabelRenderJob::LabelRenderJob(const QString &templateName, const QString &outputPath, int timeout,
                               QObject *parent)
    : QObject(parent)
    , m_templateName(templateName)
    , m_outputPath(outputPath)
    , m_timeout(timeout)
{
}

void LabelRenderJob::finish(bool saved, const QString &message)
{
    QTextStream(saved ? stdout : stderr) << message << Qt::endl;
    QCoreApplication::exit(saved ? 0 : 1);
}
