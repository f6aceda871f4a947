// "Save Log": writes a FIRMDiagController's whole log as text where the engineer can take
// it away: the first mounted VEVE drive's QA folder, else a folder on the controller.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class FIRMDiagController;

class FIRMDiagLogSaver : public QObject
{
    Q_OBJECT
    // A QObject, so that any subclass of the controller can be saved.
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY controllerChanged)
    // What the last save did, in a sentence for the screen.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // The file the last save wrote, or empty.
    Q_PROPERTY(QString savedFile READ savedFile NOTIFY savedFileChanged)

public:
    explicit FIRMDiagLogSaver(QObject *parent = nullptr);

    QObject *controller() const;
    void setController(QObject *controller);
    QString message() const { return m_message; }
    QString savedFile() const { return m_savedFile; }

    // The QA folder of the first VEVE drive under mediaFolder, or empty.
    static QString driveFolder(const QString &mediaFolder = QStringLiteral("/media"));
    // QL_FIRMDIAG_LOG_DIR, else ~/firmdiag.
    static QString localFolder();
    // "firmdiag_<host>_<UTC time>.log", safe on a FAT drive.
    static QString fileName(const QString &host, const QDateTime &time);

public slots:
    // Returns whether the log was written somewhere.
    bool save();

signals:
    void controllerChanged();
    void messageChanged();
    void savedFileChanged();

private:
    static bool write(const QString &folder, const QString &name, const QByteArray &text, QString *path, QString *error);
    void finish(const QString &savedFile, const QString &message);

    QPointer<FIRMDiagController> m_controller;
    QString m_message;
    QString m_savedFile;
};
