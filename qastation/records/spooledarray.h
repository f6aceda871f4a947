// A long JSON array of a report's figures (units to look at, signals, the units
// beyond an offset's limits), written out to a temporary file as it grows instead
// of held: the report's memory stays flat however many entries the store gives.
// A short one stays in memory; its first entries stay there for pages that show
// only those.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryFile;

class SpooledArray
{
public:
    // `depth`: how deep the array stands in the document (a top-level key's value: 1).
    explicit SpooledArray(int depth = 1);
    ~SpooledArray();
    SpooledArray(SpooledArray &&) noexcept;
    SpooledArray &operator=(SpooledArray &&) noexcept;

    // Entries kept in memory: more than a page lists.
    static const int kept = 200;

    // False when the temporary file cannot be written (error() says why).
    bool append(const QJsonObject &entry);
    bool append(const QString &entry);
    qint64 size() const { return m_size; }
    const QJsonArray &head() const { return m_head; }
    QString error() const { return m_error; }

    // The array as QJsonDocument::toJson(Indented) writes it at its depth:
    // "[", the entries, the closing bracket indented.
    bool write(const std::function<bool(const QByteArray &)> &out, QString *error) const;

private:
    // Text of one entry (QJsonDocument's, of an array holding only it), shifted to its depth.
    bool add(const QJsonValue &entry);
    bool spool(const QByteArray &bytes);

    int m_depth = 1;
    QJsonArray m_head;
    qint64 m_size = 0;
    QByteArray m_pending; // text not yet written to the file
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
};
