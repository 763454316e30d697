#pragma once

// The mutation table of the record group tests: a valid fixture, one change
// at a time, and what reading makes of it (the error's key path, or a value
// of what the records write back).

#include "models/Record.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <map>

#ifdef RECORDS_THROUGH_NETWORK
// Each payload goes out as a stand-in reply and is read where a controller reads it.
#include "RecordsThroughNetwork.h"
#endif

namespace record_table {

using models::Json;

template <class T>
Json written(const T &rec)
{
    return rec.toJson();
}
template <class T>
Json written(const QList<T> &list)
{
    Json out = Json::array();
    for (const T &e : list)
        out.push_back(written(e));
    return out;
}

#ifndef RECORDS_THROUGH_NETWORK
template <class T>
models::ReadResult<T> readPayload(const QByteArray &bytes)
{
    return models::readBytes<T>(bytes);
}
#endif

// Reads a payload and hands back what the records write, or the error.
using Reader = std::function<std::pair<std::optional<Json>, QString>(const QByteArray &)>;
template <class T>
Reader reader()
{
    return [](const QByteArray &bytes) -> std::pair<std::optional<Json>, QString> {
        const auto r = readPayload<T>(bytes);
        if (!r.ok())
            return {std::nullopt, r.error};
        return {written(*r.value), {}};
    };
}
using Readers = std::map<QString, Reader>;

inline Json fixture(const QString &dir, const QString &name)
{
    QFile f(dir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return models::parse(f.readAll());
}

inline const char *const kDrop = "<drop>";
inline const char *const kAbsent = "<absent>";

inline void addColumns()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pointer");  // where to change the fixture ("" for none)
    QTest::addColumn<QString>("value");    // JSON to put there, or <drop>
    QTest::addColumn<QString>("failsAt");  // key path the error names; "" when it reads
    QTest::addColumn<QString>("check");    // pointer into the written record
    QTest::addColumn<QString>("expected"); // JSON expected there, or <absent>
}

inline void row(const char *name, const char *file, const char *pointer, const char *value, const char *failsAt,
                const char *check = "", const char *expected = "")
{
    QTest::newRow(name) << file << pointer << value << failsAt << check << expected;
}

// One row of the table; `dirOf` names the folder of each fixture file.
inline void runRow(const Readers &readers, const std::function<QString(const QString &)> &dirOf)
{
    QFETCH(QString, file);
    QFETCH(QString, pointer);
    QFETCH(QString, value);
    QFETCH(QString, failsAt);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    Json payload = fixture(dirOf(file), file);
    if (!pointer.isEmpty()) {
        const Json::json_pointer at(pointer.toStdString());
        if (value == QLatin1String(kDrop))
            payload[at.parent_pointer()].erase(at.back());
        else
            payload[at] = models::parse(value.toUtf8());
    }
    const auto [out, error] = readers.at(file)(models::toBytes(payload));
    if (!failsAt.isEmpty()) {
        QVERIFY2(!out, "read a reply that must fail");
        QVERIFY2(error.startsWith(failsAt + QLatin1Char(':')), qPrintable(error));
        return;
    }
    QVERIFY2(out, qPrintable(error));
    if (check.isEmpty())
        return;
    const Json::json_pointer at(check.toStdString());
    if (expected == QLatin1String(kAbsent)) {
        QVERIFY(!out->contains(at));
        return;
    }
    QVERIFY2(out->contains(at), qPrintable(check));
    QCOMPARE(models::toBytes(out->at(at)), models::toBytes(models::parse(expected.toUtf8())));
}

// One row of the table, run against the fixture folder `dir`.
inline void runRow(const Readers &readers, const QString &dir)
{
    runRow(readers, [&dir](const QString &) { return dir; });
}

// One row per fixture file of `readers`.
inline void addFileRows(const Readers &readers)
{
    QTest::addColumn<QString>("file");
    for (const auto &entry : readers)
        QTest::newRow(qPrintable(entry.first)) << entry.first;
}

// What a record writes, its reader takes back to the same record.
inline void checkWrittenReadsBack(const Readers &readers, const QString &dir)
{
    QFETCH(QString, file);
    const Reader &read = readers.at(file);
    const auto [first, error] = read(models::toBytes(fixture(dir, file)));
    QVERIFY2(first, qPrintable(error));
    const auto [second, error2] = read(models::toBytes(*first));
    QVERIFY2(second, qPrintable(error2));
    QCOMPARE(models::toBytes(*second), models::toBytes(*first));
}

} // namespace record_table
