// What the label renderer's QML needs from the program: the template to draw, the
// output file, and a way to finish with success or a message.
#pragma once

#include <QObject>
#include <QString>

class LabelRenderJob : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString templateName READ templateName CONSTANT)
    Q_PROPERTY(QString outputPath READ outputPath CONSTANT)
    Q_PROPERTY(int timeout READ timeout CONSTANT)

public:
    LabelRenderJob(const QString &templateName, const QString &outputPath, int timeout,
                   QObject *parent = nullptr);

    QString templateName() const { return m_templateName; }
    QString outputPath() const { return m_outputPath; }
    int timeout() const { return m_timeout; }

public slots:
    // Ends the program: 0 and the file's path on standard output, or 1 and the reason.
    void finish(bool saved, const QString &message);

private:
    QString m_templateName;
    QString m_outputPath;
    int m_timeout;
};
