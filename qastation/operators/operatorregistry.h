// The operators file: one badge and name a line under the header "badge,name".
// Read again whenever it changes, so an edited file counts at the next scan.
// Without a file at the default place any badge is taken as itself; a file that is
// named but cannot be read refuses every badge rather than letting anyone in.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

class OperatorRegistry
{
public:
    static QString defaultPath();

    struct Lookup {
        bool known = false;
        QString badge; // as the file spells it
        QString name; // empty without a file
        QString refusal; // why the badge is refused, for the operator
    };

    // path: the file; named: whether the station was told of it (QL_OPERATORS_FILE)
    // rather than looking at the default place.
    OperatorRegistry(const QString &path, bool named);

    QString path() const { return m_path; }
    Lookup lookUp(const QString &badge);

    // The file as it stands (read again if changed): false and a reason when it
    // cannot be used. No file at the default place is no error.
    bool refresh(QString *problem);
    bool hasFile() const { return m_hasFile; }
    int count() const { return m_names.size(); }

private:
    bool load(QString *problem);

    QString m_path;
    bool m_named;
    bool m_hasFile = false;
    QString m_problem;
    QDateTime m_readModified;
    qint64 m_readSize = -1;
    bool m_read = false;
    // Upper-cased badge -> the file's badge and name.
    QHash<QString, QPair<QString, QString>> m_names;
};
