// A long JSON array of a report's top-level figures (units to look at, signals),
// written out to a temporary file as it grows instead of held: the report's
// memory stays flat however many entries the store gives. Its first entries stay
// in memory for pages that show only those.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryFile;

class SpooledArray
{
public:
    SpooledArray();
    ~SpooledArray();
    SpooledArray(SpooledArray &&) noexcept;
    SpooledArray &operator=(SpooledArray &&) noexcept;

    // Entries kept in memory: more than a page lists.
    static const int kept = 200;

    // False when the temporary file cannot be written (error() says why).
    bool append(const QJsonObject &entry);
    qint64 size() const { return m_size; }
    const QJsonArray &head() const { return m_head; }
    QString error() const { return m_error; }

    // The array as QJsonDocument::toJson(Indented) writes it as a value of a
    // top-level key: "[", the entries, "    ]".
    bool write(const std::function<bool(const QByteArray &)> &out, QString *error) const;

private:
    bool spool(const QByteArray &bytes);

    QJsonArray m_head;
    qint64 m_size = 0;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
};
