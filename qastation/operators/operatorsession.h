// Who works at the station: the operator whose badge was scanned last, until a
// tap signs them out, another badge replaces them, the station sits untouched
// for QL_OPERATOR_IDLE_MINUTES (60), or the operators file (watched) no longer lets them in. QL_REQUIRE_OPERATOR=1 makes shipping ask for
// a badge first; the QML asks `required` and waits for `signedIn`.
#pragma once

#include "operatorregistry.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

class OperatorSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString badge READ badge NOTIFY badgeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    // The name, or the badge where the station has no operators file.
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    // {"badge", "name"} for a QA record, null while nobody is signed in.
    Q_PROPERTY(QVariant recordValue READ recordValue NOTIFY recordValueChanged)
    Q_PROPERTY(bool required READ required CONSTANT)
    Q_PROPERTY(double idleMinutes READ idleMinutes CONSTANT)
    Q_PROPERTY(QString operatorsFile READ operatorsFile CONSTANT)

public:
    static constexpr double defaultIdleMinutes = 60;

    explicit OperatorSession(QObject *parent = nullptr);
    ~OperatorSession() override;

    bool signedIn() const { return !m_badge.isEmpty(); }
    QString badge() const { return m_badge; }
    QString name() const { return m_name; }
    QString displayName() const { return m_name.isEmpty() ? m_badge : m_name; }
    QVariant recordValue() const;
    bool required() const { return m_required; }
    double idleMinutes() const { return m_idleMinutes; }
    QString operatorsFile() const { return m_registry.path(); }

    // {"ok": bool, "message": text for the operator}.
    Q_INVOKABLE QVariantMap signIn(const QString &badge);
    Q_INVOKABLE void signOut();

signals:
    void signedInChanged();
    void badgeChanged();
    void nameChanged();
    void displayNameChanged();
    void recordValueChanged();
    // Nobody touched the station for idleMinutes; message names who was signed out.
    void signedOutIdle(const QString &message);
    // The operators file changed and no longer lists the operator, or cannot be used.
    void signedOutByFile(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOperator(const QString &badge, const QString &name);
    void watchOperatorsFile();
    void operatorsFileChanged();

    OperatorRegistry m_registry;
    bool m_required = false;
    double m_idleMinutes = defaultIdleMinutes;
    QString m_badge;
    QString m_name;
    QTimer m_idleTimer;
    // The file and its folder: editors replace the file, which ends a watch on it alone.
    QFileSystemWatcher m_fileWatcher;
};
