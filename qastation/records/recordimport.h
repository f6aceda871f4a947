// Brings records written elsewhere into a store: a JSON-lines export (a file, a
// pipe or standard input) or a folder of the USB copies. What is not a record is
// refused by place; the rest goes on.
#pragma once

#include "recordstore.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RecordImport
{
public:
    // Told of each refusal: "FILE:LINE" or a copy's path, and why.
    using RefusalHandler = std::function<void(const QString &place, const QString &why)>;

    RecordImport(const RecordStore &store, RecordStore::Source target, RefusalHandler refused);
    ~RecordImport();

    // A folder is read as USB copies (its "*.json" regular files, one record
    // each); a file, a pipe or "-" (standard input) as JSON lines, or as one copy
    // when it holds one indented record. False when the store failed (error()
    // says why; the import cannot go on). A path that cannot be read counts as a
    // refusal.
    bool importPath(const QString &path);
    // Writes what is still waiting; call once at the end.
    bool finish();

    int added() const { return m_added; }
    int skipped() const { return m_skipped; }
    // Records whose uid the store holds with other content: refused too.
    int conflicts() const { return m_conflicts; }
    int refused() const { return m_refused; }
    QString error() const { return m_error; }

    // Why `json` is not a record, or an empty text; a valid record's time is
    // brought to the form the station writes ("2026-12-12T19:30:00.000Z").
    static QString parse(const QByteArray &json, QJsonObject *record);
    static QString check(QJsonObject &record);
    // Records a transaction takes at most, and bytes: few transactions, little memory.
    static const int batchSize = 2000;
    static const qint64 batchBytes = 8 * 1024 * 1024;
    // A record is a few kB; a longer line or copy is refused without being held.
    static const qint64 maxRecordBytes = 1024 * 1024;

private:
    bool importFolder(const QString &path);
    bool importStream(int fd, const QString &name);
    bool importOne(const QByteArray &json, const QString &place);
    bool flush();
    void refuse(const QString &place, const QString &why);

    const RecordStore &m_store;
    RecordStore::Source m_target;
    RefusalHandler m_refusal;
    QList<RecordStore::Row> m_batch;
    QStringList m_places;
    qint64 m_batchBytes = 0;
    bool m_writing = false; // the store holds a connection for our batches
    int m_added = 0;
    int m_skipped = 0;
    int m_conflicts = 0;
    int m_refused = 0;
    QString m_error;
};
