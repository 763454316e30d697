/*
 * Defines how the profile records map to JSON keys and how a chosen section is saved and read
 * back. Each schema() gives bindings of key, member and rule, followed by a second list of keys in
 * its own order, which in some schemas leaves out bound keys. storedSelection and
 * readStoredSelection form a pair for SelectedSections: one turns the record into JSON text, the
 * other turns such text back into a record, or gives the no-selection value when nothing was
 * stored. The schemas are the one shared state here, and they stay constant once built.
 */
#include "models/UserModels.h"

namespace models::profile {

using namespace ::models::rules;

// The second list repeats the bound keys except image, and puts media behind whenPresent. Its
// order differs from that of the bindings: phone is followed by email in the first list but by
// flat in the second. Match entries by key, not by position.
const Schema<User> &User::schema()
{
    // Rules go with member types: Int with optional integers, Text with optional strings,
    // TextOrEmpty with the plain QString secondaryPhoneCode, YesNo with the optional bool
    // hasMedia, and ListIfPresent with the optional media list. Changing a member's type in the
    // header therefore calls for a look at its rule here. active is an Int in this record,
    // although SubCourse binds its own active through YesNo.
    static const Schema<User> s{{
                                    field<&User::id, Int>("id"),
                                    field<&User::roleId, Int>("role_id"),
                                    field<&User::firstName, Text>("first_name"),
                                    field<&User::lastName, Text>("last_name"),
                                    field<&User::fatherName, Text>("father_name"),
                                    field<&User::phoneCode, Text>("phone_code"),
                                    field<&User::phone, Text>("phone"),
                                    field<&User::email, Text>("email"),
                                    field<&User::secondaryPhoneCode, TextOrEmpty>("secondary_phone_code"),
                                    field<&User::shippingPhone, Text>("shipping_phone"),
                                    field<&User::secondaryPhone, Text>("secondary_phone"),
                                    field<&User::country, Text>("country"),
                                    field<&User::avenue, Text>("avenue"),
                                    field<&User::flat, Text>("flat"),
                                    field<&User::floor, Text>("floor"),
                                    field<&User::city, Text>("city"),
                                    field<&User::street, Text>("street"),
                                    field<&User::buildingNumber, Text>("building_number"),
                                    field<&User::birthday, Text>("birthday"),
                                    field<&User::gender, Text>("gender"),
                                    field<&User::bio, Text>("bio"),
                                    field<&User::job, Text>("job"),
                                    field<&User::firstCategoryId, Int>("first_category_id"),
                                    field<&User::secondCategoryId, Int>("second_category_id"),
                                    field<&User::thirdCategoryId, Int>("third_category_id"),
                                    field<&User::secondaryActivationCode, Text>("secondary_activation_code"),
                                    field<&User::emailActivationCode, Text>("email_activation_code"),
                                    field<&User::active, Int>("active"),
                                    field<&User::lastLogin, Text>("last_login"),
                                    field<&User::loginAttemps, Int>("login_attemps"),
                                    field<&User::deviceToken, Text>("device_token"),
                                    field<&User::deviceNumber, Text>("device_number"),
                                    field<&User::cityId, Int>("city_id"),
                                    field<&User::createdAt, Text>("created_at"),
                                    field<&User::updatedAt, Text>("updated_at"),
                                    field<&User::hasMedia, YesNo>("has_media"),
                                    field<&User::media, ListIfPresent<common::Media>>("media"),
                                    field<&User::image, Text>("image"),
                                },
                                {"id",
                                 "role_id",
                                 "first_name",
                                 "last_name",
                                 "father_name",
                                 "phone_code",
                                 "phone",
                                 "flat",
                                 "floor",
                                 "street",
                                 "avenue",
                                 "email",
                                 "secondary_phone_code",
                                 "secondary_phone",
                                 "country",
                                 "city",
                                 "city_id",
                                 "building_number",
                                 "birthday",
                                 "gender",
                                 "bio",
                                 "job",
                                 "first_category_id",
                                 "second_category_id",
                                 "third_category_id",
                                 "secondary_activation_code",
                                 "email_activation_code",
                                 "active",
                                 "last_login",
                                 "login_attemps",
                                 "device_token",
                                 "device_number",
                                 "shipping_phone",
                                 "created_at",
                                 "updated_at",
                                 "has_media",
                                 whenPresent("media")}};
    // The reference points at the function's static, so it stays valid after the call, and
    // repeated calls give the same object.
    return s;
}

// The fifteen bound keys all come back in the second list, so a new field that should behave like
// the others has to be added in both places. Binding order and key order are independent: to_debt
// is bound last yet stands second in the key list.
const Schema<Shortprofile> &Shortprofile::schema()
{
    // balance goes through Real because its member is a plain double, while the counts such as
    // coins use Int on optional integers.
    static const Schema<Shortprofile> s{
        {
            field<&Shortprofile::id, Int>("id"),
            field<&Shortprofile::profileCompleted, Int>("profile_completed"),
            field<&Shortprofile::firstName, Text>("first_name"),
            field<&Shortprofile::lastName, Text>("last_name"),
            field<&Shortprofile::phoneCode, Text>("phone_code"),
            field<&Shortprofile::phone, Text>("phone"),
            field<&Shortprofile::image, Text>("image"),
            field<&Shortprofile::coins, Int>("coins"),
            field<&Shortprofile::profileCompletedPercentage, Int>("profile_completed_percentage"),
            field<&Shortprofile::balance, Real>("balance"),
            field<&Shortprofile::status, Text>("status"),
            field<&Shortprofile::color, Text>("color"),
            field<&Shortprofile::googlePlay, Text>("google_play"),
            field<&Shortprofile::appleStore, Text>("apple_store"),
            field<&Shortprofile::toDebt, Int>("to_debt"),
        },
        {"id", "to_debt", "google_play", "apple_store", "profile_completed", "profile_completed_percentage",
         "first_name", "last_name", "phone_code", "phone", "image", "coins", "status", "color", "balance"}};
    return s;
}

// Six of these keys, such as birthday and bio, are also bound in User, but there they are texts
// and here they are integers, so values cannot be passed between the two records as they are.
// address has no counterpart in User.
const Schema<Fieldcoins> &Fieldcoins::schema()
{
    static const Schema<Fieldcoins> s{{
                                          field<&Fieldcoins::image, Int>("image"),
                                          field<&Fieldcoins::secondaryPhone, Int>("secondary_phone"),
                                          field<&Fieldcoins::birthday, Int>("birthday"),
                                          field<&Fieldcoins::gender, Int>("gender"),
                                          field<&Fieldcoins::bio, Int>("bio"),
                                          field<&Fieldcoins::address, Int>("address"),
                                          field<&Fieldcoins::email, Int>("email"),
                                      },
                                      {"image", "secondary_phone", "birthday", "gender", "bio", "address", "email"}};
    return s;
}

// Fourteen keys are bound but seven stand in the second list: facebook, youtube, snapchat,
// xplatform, instagram, telegram and tiktok are left out of it, while whatsapp is kept. A new
// contact entry added to the bindings alone joins the left-out group.
const Schema<Contactus> &Contactus::schema()
{
    // locations pairs ListIfPresent with whenPresent, as media does in User; the optional member
    // keeps a missing list apart from an empty one.
    static const Schema<Contactus> s{
        {
            field<&Contactus::email, Text>("email"),
            field<&Contactus::website, Text>("website"),
            field<&Contactus::facebook, Text>("facebook"),
            field<&Contactus::youtube, Text>("youtube"),
            field<&Contactus::snapchat, Text>("snapchat"),
            field<&Contactus::xplatform, Text>("xplatform"),
            field<&Contactus::instagram, Text>("instagram"),
            field<&Contactus::telegram, Text>("telegram"),
            field<&Contactus::tiktok, Text>("tiktok"),
            field<&Contactus::whatsapp, Text>("whatsapp"),
            field<&Contactus::phone1, Text>("phone1"),
            field<&Contactus::phone2, Text>("phone2"),
            field<&Contactus::phone3, Text>("phone3"),
            field<&Contactus::locations, ListIfPresent<order::Locations>>("locations"),
        },
        {"email", "website", "whatsapp", "phone1", "phone2", "phone3", whenPresent("locations")}};
    return s;
}

// media uses ListOrEmpty on a plain list here, where User uses ListIfPresent on an optional one;
// accordingly the second list names media without whenPresent. question and answer go through
// NameL into Name members instead of texts.
const Schema<Faqs> &Faqs::schema()
{
    static const Schema<Faqs> s{{
                                    field<&Faqs::id, Int>("id"),
                                    field<&Faqs::question, NameL>("question"),
                                    field<&Faqs::answer, NameL>("answer"),
                                    field<&Faqs::url, Text>("url"),
                                    field<&Faqs::hasMedia, YesNo>("has_media"),
                                    field<&Faqs::media, ListOrEmpty<common::Media>>("media"),
                                    field<&Faqs::vimeoUri, Text>("vimeo_uri"),
                                    field<&Faqs::progressBarJs, Text>("progress_bar_js"),
                                    field<&Faqs::hideDebugJs, Text>("hide_debug_js"),
                                    field<&Faqs::replayButtonJs, Text>("replay_button_js"),
                                    field<&Faqs::captionButtonJs, Text>("caption_button_js"),
                                    field<&Faqs::transcriptButtonJs, Text>("transcript_button_js"),
                                },
                                {"id", "question", "answer", "url", "has_media", "media", "vimeo_uri",
                                 "progress_bar_js", "hide_debug_js", "replay_button_js", "caption_button_js",
                                 "transcript_button_js"}};
    return s;
}

// The numbers are plain strings, so List takes QString as its element where other schemas give it
// a record type. Neither member is optional: a default-built record has an empty list and an empty
// text.
const Schema<NumberHistory> &NumberHistory::schema()
{
    static const Schema<NumberHistory> s{{
                                             field<&NumberHistory::phoneNumbers, List<QString>>("phone_numbers"),
                                             field<&NumberHistory::savedPassword, AnyText>("saved_password"),
                                         },
                                         {"phone_numbers", "saved_password"}};
    return s;
}

// Fixes the keys of the JSON text that storedSelection writes and readStoredSelection reads.
// Renaming title or id here would also change the saved format, and values saved earlier would
// still carry the old keys. title is bound through NameRequired, a different rule from the NameL
// used in Faqs.
const Schema<SelectedSections> &SelectedSections::schema()
{
    static const Schema<SelectedSections> s{{
                                                field<&SelectedSections::title, NameRequired>("title"),
                                                field<&SelectedSections::id, Int>("id"),
                                            },
                                            {"title", "id"}};
    return s;
}

// Goes from record to JSON to bytes to text: toJson gives the JSON, toBytes serialises it and
// fromUtf8 decodes the bytes. Reading starts with the opposite step, toUtf8, so both ends must
// keep the same encoding for non-ASCII titles to survive the round trip.
QString storedSelection(const SelectedSections &selection) { return QString::fromUtf8(toBytes(selection.toJson())); }

// Returns a ReadResult instead of a bare record, since stored text has to be parsed. An absent
// value skips parsing, so having nothing saved is handled as a normal case and not as malformed
// JSON. The stored value itself is left unchanged.
ReadResult<SelectedSections> readStoredSelection(const QVariant &stored)
{
    // The check must come before toString, because an invalid variant converts to an empty string
    // and would reach the parser as zero bytes. isNull also covers a variant that has a type but
    // holds a null value. For example, QVariant() ends here with an empty Name and id 0, while a
    // variant holding JSON text goes on to readBytes.
    if (!stored.isValid() || stored.isNull())
        return {SelectedSections{Name(), 0}, {}};
    // toUtf8 restores the bytes that storedSelection had decoded into text. Text that is present
    // but empty, and not null, also gets this far, so the result then depends on readBytes.
    return readBytes<SelectedSections>(stored.toString().toUtf8());
}

} // namespace models::profile
