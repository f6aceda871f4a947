// Brings records written elsewhere into a store: a JSON-lines export or a folder
// of the USB copies. What is not a record is refused by place; the rest goes on.
#pragma once

#include "recordstore.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

class RecordImport
{
public:
    // Told of each refusal: "FILE:LINE" or a copy's path, and why.
    using RefusalHandler = std::function<void(const QString &place, const QString &why)>;

    RecordImport(const RecordStore &store, RecordStore::Source target, RefusalHandler refused);

    // A folder is read as USB copies (its "*.json" files, one record each); a file
    // as JSON lines, or as one copy when it holds one indented record. False when
    // the store failed (error() says why; the import cannot go on). A path that
    // cannot be read counts as a refusal.
    bool importPath(const QString &path);
    // Writes what is still waiting; call once at the end.
    bool finish();

    int added() const { return m_added; }
    int skipped() const { return m_skipped; }
    int refused() const { return m_refused; }
    QString error() const { return m_error; }

    // Why `record` is not a record, or an empty text; a valid record's time is
    // brought to the form the station writes ("2026-12-12T19:30:00.000Z").
    static QString check(QJsonObject &record);
    // Records a transaction takes at most: few transactions, little memory.
    static const int batchSize = 2000;
    // No record is this long; a longer line or copy is refused without being held.
    static const qint64 maxRecordBytes = 16 * 1024 * 1024;

private:
    bool importFolder(const QString &path);
    bool importFile(const QString &path);
    bool importOne(const QByteArray &json, const QString &place);
    bool add(QJsonObject record);
    bool flush();
    void refuse(const QString &place, const QString &why);

    const RecordStore &m_store;
    RecordStore::Source m_target;
    RefusalHandler m_refusal;
    QList<QJsonObject> m_batch;
    int m_added = 0;
    int m_skipped = 0;
    int m_refused = 0;
    QString m_error;
};
