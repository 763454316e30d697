#pragma once

#include "DevServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The notes store's demo catalogue and each user's store cart, shared by the
// catalogue ("notes/home") and the cart requests that carry `for_notes_store` 1.
namespace devserver::notes {
// One item of the catalogue by its cart word and id ("Package", "Course", "SubCourse" for a note).
struct Item
{
    bool found = false;
    qint64 fils = 0;     // what it adds to the store cart's total
    QJsonArray courses;  // the course ids it names (a package's courses, a course itself)
    QJsonArray notes;    // the note ids it names
};
Item item(const QString &type, qint64 id);
// A note of the demo that belongs to another university than the others.
bool otherUniversity(const QString &type, qint64 id);

// The owner's store cart: ["Package:601", "SubCourse:70011", ...].
QJsonArray storeCart(DevServer &s, const QString &owner);
void putStoreCart(DevServer &s, const QString &owner, const QJsonArray &keys);
// "total" (three decimals) and "notes_count" of the owner's store cart.
QJsonObject storeTotals(DevServer &s, const QString &owner);
// The note ids the store cart names (notes of its courses and packages included).
QJsonArray storeNotes(DevServer &s, const QString &owner);
// The cart row of a note the store moved into the real cart ("SubCourse:70011"); empty when none.
QJsonObject cartRecord(const QString &key);
}
