/*
 * Declares the value records for accounts, contact details, questions and the saved section
 * choice, plus the two functions that store and restore that choice. The schema() bodies are
 * defined in the matching source file, so a new member needs a binding there before the schema
 * knows of it. Optional members keep "no value" apart from zero or empty text, while plain members
 * fall back to their default.
 */
#pragma once

#include "models/Record.h"
#include "models/Media.h"
#include "models/OrderModels.h"

namespace models::profile {

struct User;
struct Shortprofile;
struct Fieldcoins;
struct Contactus;
struct Faqs;
struct NumberHistory;
struct SelectedSections;

// One account.
struct User
{
    std::optional<qint64> id{};
    std::optional<qint64> roleId{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> fatherName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    std::optional<QString> email{};
    // Plain text, unlike phoneCode: with no value it is an empty string, so check isEmpty()
    // instead of has_value().
    QString secondaryPhoneCode{};
    std::optional<QString> shippingPhone{};
    std::optional<QString> secondaryPhone{};
    std::optional<QString> country{};
    std::optional<QString> avenue{};
    std::optional<QString> flat{};
    std::optional<QString> floor{};
    std::optional<QString> city{};
    std::optional<QString> street{};
    std::optional<QString> buildingNumber{};
    std::optional<QString> birthday{};
    std::optional<QString> gender{};
    std::optional<QString> bio{};
    std::optional<QString> job{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<QString> secondaryActivationCode{};
    std::optional<QString> emailActivationCode{};
    // An integer, not a bool. A bare condition on the optional tests presence, so an account whose
    // active is 0 would pass; compare the contained value.
    std::optional<qint64> active{};
    std::optional<QString> lastLogin{};
    std::optional<qint64> loginAttemps{};
    std::optional<QString> deviceToken{};
    std::optional<QString> deviceNumber{};
    std::optional<qint64> cityId{};
    // Times stay as text in this record, lastLogin included, so date arithmetic needs parsing
    // first.
    std::optional<QString> createdAt{};
    std::optional<QString> updatedAt{};
    std::optional<bool> hasMedia{};
    std::optional<QList<common::Media>> media{};
    std::optional<QString> image{};

    PEXA_RECORD(User)
};

struct Shortprofile
{
    std::optional<qint64> id{};
    std::optional<qint64> profileCompleted{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<QString> phoneCode{};
    std::optional<QString> phone{};
    std::optional<QString> image{};
    std::optional<qint64> coins{};
    std::optional<qint64> profileCompletedPercentage{};
    // The one member of this struct that is not optional: a missing balance and a balance of 0.0
    // cannot be told apart.
    double balance{};
    std::optional<QString> status{};
    std::optional<QString> color{};
    std::optional<QString> googlePlay{};
    std::optional<QString> appleStore{};
    std::optional<qint64> toDebt{};

    PEXA_RECORD(Shortprofile)
};

struct Fieldcoins
{
    std::optional<qint64> image{};
    std::optional<qint64> secondaryPhone{};
    std::optional<qint64> birthday{};
    std::optional<qint64> gender{};
    std::optional<qint64> bio{};
    std::optional<qint64> address{};
    std::optional<qint64> email{};

    PEXA_RECORD(Fieldcoins)
};

struct Contactus
{
    std::optional<QString> email{};
    std::optional<QString> website{};
    std::optional<QString> facebook{};
    std::optional<QString> youtube{};
    std::optional<QString> snapchat{};
    std::optional<QString> xplatform{};
    std::optional<QString> instagram{};
    std::optional<QString> telegram{};
    std::optional<QString> tiktok{};
    std::optional<QString> whatsapp{};
    std::optional<QString> phone1{};
    std::optional<QString> phone2{};
    std::optional<QString> phone3{};
    // Test for a value before iterating, since the list itself may be absent.
    std::optional<QList<order::Locations>> locations{};

    PEXA_RECORD(Contactus)
};

struct Faqs
{
    std::optional<qint64> id{};
    Name question{};
    Name answer{};
    std::optional<QString> url{};
    std::optional<bool> hasMedia{};
    // Not optional, unlike User::media: no media is an empty list, so it can be iterated without a
    // check.
    QList<common::Media> media{};
    std::optional<QString> vimeoUri{};
    std::optional<QString> progressBarJs{};
    std::optional<QString> hideDebugJs{};
    std::optional<QString> replayButtonJs{};
    std::optional<QString> captionButtonJs{};
    std::optional<QString> transcriptButtonJs{};

    PEXA_RECORD(Faqs)
};

struct NumberHistory
{
    QList<QString> phoneNumbers{};
    QString savedPassword{};

    PEXA_RECORD(NumberHistory)
};

// One chosen category level; no selection is an empty Name with id 0.
struct SelectedSections
{
    Name title{};
    // readStoredSelection sets this to 0 when nothing is stored, so has_value() is true even
    // without a selection; compare with 0 instead. A default-built record differs, as its id holds
    // nothing. Keep this member after title, because that function fills the struct by position.
    std::optional<qint64> id{};

    PEXA_RECORD(SelectedSections)
};

// The stored form of a level ("sectionData", "unvData", "subjectData"): the JSON text of toJson().
QString storedSelection(const SelectedSections &selection);
// An absent value (invalid QVariant) is no selection: an empty Name with id 0.
ReadResult<SelectedSections> readStoredSelection(const QVariant &stored);

} // namespace models::profile
