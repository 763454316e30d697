/*
 * Maps the JSON of the home, course list and notes store responses onto their structs. Each
 * schema() returns one table with two parts: the fields, which tie a member and a rule to a JSON
 * key, and a list of the keys that take part in writing. The tables nest through their list rules:
 * Home holds Course entries, and Course holds Notes and AddOn entries, so a change to an inner
 * table affects the outer records that contain it. Some records list fewer keys for writing than
 * they have fields, so a written record can hold less than the one that was read.
 */
#include "models/HomeModels.h"

namespace models::home {

using namespace ::models::rules;

// The table is a function-local static, built on the first call and shared by later ones. The
// language makes that first build happen once even when several threads arrive together, and the
// returned reference stays good until the program ends.
const Schema<Notes> &Notes::schema()
{
    // A new field needs an entry in the first list, and also its key in the second if it is to be
    // written. Here total_note_price, paid and order_id appear only in the first: a note read with
    // order_id 12 keeps 12 in memory, but its written form has no order_id. A key must be spelled
    // the same in both lists, since the compiler checks the member name but not the text.
    static const Schema<Notes> s{{
                                     field<&Notes::id, Int>("id"),
                                     field<&Notes::name, NameL>("name"),
                                     field<&Notes::description, NameL>("description"),
                                     field<&Notes::active, YesNo>("active"),
                                     field<&Notes::price, Text>("price"),
                                     field<&Notes::totalNotePrice, Text>("total_note_price"),
                                     field<&Notes::courseId, Int>("course_id"),
                                     field<&Notes::isBlocked, Int>("is_blocked"),
                                     field<&Notes::isOnline, YesNo>("is_online"),
                                     field<&Notes::discountPercentage, Text>("discount_percentage"),
                                     field<&Notes::isPurchased, Int>("is_purchased"),
                                     field<&Notes::inCart, Int>("in_cart"),
                                     field<&Notes::isLocked, Int>("is_locked"),
                                     field<&Notes::image, Text>("image"),
                                     field<&Notes::paid, Text>("paid"),
                                     field<&Notes::orderId, Int>("order_id"),
                                 },
                                 {"id", "name", "price", "discount_percentage", "is_purchased", "description",
                                  "is_locked", "is_blocked", "active", "is_online", "course_id", "in_cart", "image"}};
    return s;
}

// The fields and the written keys match one for one here, so an add-on leaves nothing out when
// written.
const Schema<AddOn> &AddOn::schema()
{
    // A rule has to suit the type of its member, because its read function fills the member
    // through a reference to the rule's Value type. Changing a member from optional to plain, or
    // from text to number, therefore means choosing another rule as well.
    static const Schema<AddOn> s{
        {
            field<&AddOn::name, NameL>("name"),
            field<&AddOn::description, NameL>("description"),
            field<&AddOn::forSale, Int>("for_sale"),
            field<&AddOn::price, Text>("price"),
            field<&AddOn::isOnline, YesNo>("is_online"),
            field<&AddOn::active, YesNo>("active"),
            field<&AddOn::courseId, Int>("course_id"),
            field<&AddOn::discountPercentage, Text>("discount_percentage"),
            field<&AddOn::id, Int>("id"),
        },
        {"name", "description", "for_sale", "price", "is_online", "active", "course_id", "discount_percentage", "id"}};
    return s;
}

// Describes the largest record here, used by Home, AllCourses and NotesStoreModel alike. A change
// made for one of those responses changes how courses are read and written in the other two.
const Schema<Course> &Course::schema()
{
    // show_in_store is the one field absent from the written keys, so its value is lost if a
    // course is written and read back. Three points differ from the sibling tables and should
    // survive a copy and paste: discount_percentage uses AnyText where Notes, AddOn and Package
    // use Text, name uses NameRequired where they use NameL, and description uses NameIfPresent.
    // The notes, add_ons and media lists use ListOrEmpty, while the lists in Home use List.
    static const Schema<Course> s{{
                                      field<&Course::id, Int>("id"),
                                      field<&Course::forSale, Int>("for_sale"),
                                      field<&Course::isPurchased, Int>("is_purchased"),
                                      field<&Course::teacherImage, Text>("teacher_image"),
                                      field<&Course::discountPercentage, AnyText>("discount_percentage"),
                                      field<&Course::name, NameRequired>("name"),
                                      field<&Course::isLocked, Int>("is_locked"),
                                      field<&Course::isBlocked, Int>("is_blocked"),
                                      field<&Course::notes, ListOrEmpty<Notes>>("notes"),
                                      field<&Course::addOns, ListOrEmpty<AddOn>>("add_ons"),
                                      field<&Course::description, NameIfPresent>("description"),
                                      field<&Course::price, Text>("price"),
                                      field<&Course::priceAfterDiscount, Text>("price_after_discount"),
                                      field<&Course::teacherId, Int>("teacher_id"),
                                      field<&Course::secondCategoryId, Int>("second_category_id"),
                                      field<&Course::thirdCategoryId, Int>("third_category_id"),
                                      field<&Course::firstCategoryId, Int>("first_category_id"),
                                      field<&Course::semesterId, Int>("semester_id"),
                                      field<&Course::parentId, Int>("parent_id"),
                                      field<&Course::active, YesNo>("active"),
                                      field<&Course::isFeatured, Int>("is_featured"),
                                      field<&Course::isRecommended, Int>("is_recommended"),
                                      field<&Course::createdAt, DateTime>("created_at"),
                                      field<&Course::updatedAt, DateTime>("updated_at"),
                                      field<&Course::secondCategoryName, NameIfPresent>("second_category_name"),
                                      field<&Course::teacherFirstName, Text>("teacher_first_name"),
                                      field<&Course::teacherLastName, Text>("teacher_last_name"),
                                      field<&Course::isFavorite, Int>("is_favorite"),
                                      field<&Course::showInStore, Int>("show_in_store"),
                                      field<&Course::inCart, Int>("in_cart"),
                                      field<&Course::hasMedia, YesNo>("has_media"),
                                      field<&Course::media, ListOrEmpty<common::Media>>("media"),
                                  },
                                  {"id",
                                   "is_blocked",
                                   "is_locked",
                                   "is_purchased",
                                   "discount_percentage",
                                   "for_sale",
                                   "teacher_image",
                                   "name",
                                   "description",
                                   "price",
                                   "price_after_discount",
                                   "teacher_id",
                                   "second_category_id",
                                   "third_category_id",
                                   "first_category_id",
                                   "semester_id",
                                   "parent_id",
                                   "active",
                                   "is_featured",
                                   "is_recommended",
                                   "created_at",
                                   "updated_at",
                                   "second_category_name",
                                   "teacher_first_name",
                                   "teacher_last_name",
                                   "is_favorite",
                                   "in_cart",
                                   "has_media",
                                   "media",
                                   "notes",
                                   "add_ons"}};
    return s;
}

// Both Home and NotesStoreModel read packages through this table, yet only NotesStoreModel writes
// them, since Home leaves its packages key out of the written list.
const Schema<Package> &Package::schema()
{
    // images is a list of plain texts beside the single text image; they are separate keys and
    // neither is filled from the other here. expired_at is mapped with the Text rule, unlike the
    // created_at and updated_at of Course, so code that compares expiry times has to parse it
    // first.
    static const Schema<Package> s{{
                                       field<&Package::id, Int>("id"),
                                       field<&Package::name, NameL>("name"),
                                       field<&Package::description, NameL>("description"),
                                       field<&Package::price, Text>("price"),
                                       field<&Package::oldPrice, Text>("old_price"),
                                       field<&Package::discountPercentage, Text>("discount_percentage"),
                                       field<&Package::expiredAt, Text>("expired_at"),
                                       field<&Package::isPurchased, Int>("is_purchased"),
                                       field<&Package::inCart, Int>("in_cart"),
                                       field<&Package::isFavorite, Int>("is_favorite"),
                                       field<&Package::images, List<QString>>("images"),
                                       field<&Package::secondCategoryName, NameL>("second_category_name"),
                                       field<&Package::image, Text>("image"),
                                   },
                                   {"id", "name", "price", "old_price", "discount_percentage", "expired_at",
                                    "is_purchased", "description", "in_cart", "is_favorite", "images",
                                    "second_category_name", "image"}};
    return s;
}

// Covers the coupons nested in Home, with all six fields also in the written keys.
const Schema<HomeCoupons> &HomeCoupons::schema()
{
    // amount is mapped as text and is_fixed as an integer beside it. Nothing here combines the two
    // or computes a discount, so a caller that needs a number must convert amount itself.
    static const Schema<HomeCoupons> s{{
                                           field<&HomeCoupons::id, Int>("id"),
                                           field<&HomeCoupons::code, Text>("code"),
                                           field<&HomeCoupons::title, NameL>("title"),
                                           field<&HomeCoupons::amount, Text>("amount"),
                                           field<&HomeCoupons::isFixed, Int>("is_fixed"),
                                           field<&HomeCoupons::description, NameL>("description"),
                                       },
                                       {"id", "code", "title", "amount", "is_fixed", "description"}};
    return s;
}

// Describes a teacher entry of Home. Course does not use this table: it carries its teacher as
// flat keys such as teacher_first_name and teacher_image, so a new teacher field has to be added
// in both places if both need it.
const Schema<Teachers> &Teachers::schema()
{
    // second_category_name uses NameRequired here, but NameL in Package and MySubscriptions,
    // NameIfPresent in Course and Text in AllCourses. The same key thus has different rules, and
    // even different member types, from record to record, so check the table of the record at
    // hand.
    static const Schema<Teachers> s{{
                                        field<&Teachers::id, Int>("id"),
                                        field<&Teachers::firstName, Text>("first_name"),
                                        field<&Teachers::lastName, Text>("last_name"),
                                        field<&Teachers::isFollowing, Int>("is_following"),
                                        field<&Teachers::secondCategoryName, NameRequired>("second_category_name"),
                                        field<&Teachers::image, Text>("image"),
                                    },
                                    {"id", "first_name", "last_name", "is_following", "second_category_name", "image"}};
    return s;
}

// Describes one entry of a story group; StoryModel holds a list of these under stories_files. All
// sixteen fields are in the written keys, but that matters only when an item is written by itself,
// because the group does not write its list.
const Schema<StoryItemModel> &StoryItemModel::schema()
{
    // The three keys ending in _js are mapped as ordinary text, and nothing in this table runs or
    // changes them. duration and the name differ from the other text fields: duration uses
    // TextOrEmpty and name uses AnyText, so keep those rules when the entries are reordered or
    // copied.
    static const Schema<StoryItemModel> s{{
                                              field<&StoryItemModel::id, Int>("id"),
                                              field<&StoryItemModel::name, AnyText>("name"),
                                              field<&StoryItemModel::isVideo, Int>("is_video"),
                                              field<&StoryItemModel::thumb, Text>("thumb"),
                                              field<&StoryItemModel::url, Text>("url"),
                                              field<&StoryItemModel::duration, TextOrEmpty>("duration"),
                                              field<&StoryItemModel::isLive, Int>("is_live"),
                                              field<&StoryItemModel::hideDebugJs, Text>("hide_debug_js"),
                                              field<&StoryItemModel::captionButtonJs, Text>("caption_button_js"),
                                              field<&StoryItemModel::transcriptButtonJs, Text>("transcript_button_js"),
                                              field<&StoryItemModel::isPurchased, Int>("is_purchased"),
                                              field<&StoryItemModel::timeToShow, Int>("time_to_show"),
                                              field<&StoryItemModel::classId, Int>("class_id"),
                                              field<&StoryItemModel::courseId, Int>("course_id"),
                                              field<&StoryItemModel::subCourseId, Int>("sub_course_id"),
                                              field<&StoryItemModel::isVimeo, Int>("is_vimeo"),
                                          },
                                          {"id", "name", "is_video", "thumb", "url", "duration", "is_live",
                                           "hide_debug_js", "caption_button_js", "transcript_button_js", "is_purchased",
                                           "time_to_show", "class_id", "course_id", "sub_course_id", "is_vimeo"}};
    return s;
}

// Reading takes five fields but writing gives back two. A group read with id 7, name "Algebra",
// thumb "a.png" and three story items is written with just the name and the thumb. The written
// form can't rebuild the group, so code that needs the id or the items must keep the object that
// was read.
const Schema<StoryModel> &StoryModel::schema()
{
    // A story group writes only what its bubble shows.
    static const Schema<StoryModel> s{
        {
            field<&StoryModel::name, AnyText>("name"),
            field<&StoryModel::thumb, Text>("thumb"),
            field<&StoryModel::isLive, Int>("is_live"),
            field<&StoryModel::id, Int>("id"),
            field<&StoryModel::storiesFiles, ListIfPresent<StoryItemModel>>("stories_files"),
        },
        {"name", "thumb"}};
    return s;
}

// Maps an entry that points at something else: model_id and model_type belong together, since the
// number alone does not say which kind of record it refers to.
const Schema<MySubscriptions> &MySubscriptions::schema()
{
    // The written keys name the same six fields, with model_type ahead of model_id. The two lists
    // are matched by key text and not by position, so their orders may differ.
    static const Schema<MySubscriptions> s{
        {
            field<&MySubscriptions::name, NameL>("name"),
            field<&MySubscriptions::secondCategoryName, NameL>("second_category_name"),
            field<&MySubscriptions::modelId, Int>("model_id"),
            field<&MySubscriptions::modelType, Text>("model_type"),
            field<&MySubscriptions::isLocked, Int>("is_locked"),
            field<&MySubscriptions::isBlocked, Int>("is_blocked"),
        },
        {"name", "second_category_name", "model_type", "model_id", "is_locked", "is_blocked"}};
    return s;
}

// Joins the other tables into the response of the home screen. Counters and texts sit at the top
// level and the lists hold nested records, apart from slides, which is a list of plain texts.
const Schema<Home> &Home::schema()
{
    // show_store, amount, packages and my_subscriptions are read but missing from the written
    // keys. With cart_count 3 and show_store 1 in the input, the written object has a place for
    // the 3 and none for the 1. Anything that stores the written form and loads it again must cope
    // without these four. stories is in the list, but its groups shrink to name and thumb, as
    // StoryModel decides.
    static const Schema<Home> s{{
                                    field<&Home::showStore, Int>("show_store"),
                                    field<&Home::cartCount, Int>("cart_count"),
                                    field<&Home::toDebt, Int>("to_debt"),
                                    field<&Home::status, TextOrEmpty>("status"),
                                    field<&Home::color, Text>("color"),
                                    field<&Home::amount, Text>("amount"),
                                    field<&Home::notificationCount, Int>("notification_count"),
                                    field<&Home::installmentCount, Int>("installment_count"),
                                    field<&Home::stories, List<StoryModel>>("stories"),
                                    field<&Home::courses, List<Course>>("courses"),
                                    field<&Home::packages, List<Package>>("packages"),
                                    field<&Home::teachers, List<Teachers>>("teachers"),
                                    field<&Home::slides, List<QString>>("slides"),
                                    field<&Home::coupons, List<HomeCoupons>>("coupons"),
                                    field<&Home::mySubscriptions, List<MySubscriptions>>("my_subscriptions"),
                                },
                                {"status", "color", "to_debt", "cart_count", "notification_count", "installment_count",
                                 "stories", "courses", "teachers", "slides", "coupons"}};
    return s;
}

// Describes a course listing that shares the Course table with Home, so an entry has the same
// shape in both responses.
const Schema<AllCourses> &AllCourses::schema()
{
    // total_courses is read from its own key and is not worked out from the length of courses.
    // Code that adds or removes entries must update the number itself, or the two will disagree
    // when written. second_category_name is plain text here and not a Name.
    static const Schema<AllCourses> s{{
                                          field<&AllCourses::cartCount, Int>("cart_count"),
                                          field<&AllCourses::secondCategoryName, Text>("second_category_name"),
                                          field<&AllCourses::courses, List<Course>>("courses"),
                                          field<&AllCourses::totalCourses, Int>("total_courses"),
                                      },
                                      {"cart_count", "second_category_name", "courses", "total_courses"}};
    return s;
}

// Combines packages and courses with the totals of a notes store response, reusing the Package and
// Course tables for the entries.
const Schema<NotesStoreModel> &NotesStoreModel::schema()
{
    // has_cart is read but not among the written keys, so it does not survive being written and
    // read back. Both lists use ListOrEmpty, where Home uses List for the same element types; keep
    // that difference when moving a field between the two. free_shipping_amount and total are
    // texts, so comparing them as they stand compares characters: "90" sorts after "100". Convert
    // both to numbers first.
    static const Schema<NotesStoreModel> s{
        {
            field<&NotesStoreModel::packages, ListOrEmpty<Package>>("packages"),
            field<&NotesStoreModel::courses, ListOrEmpty<Course>>("courses"),
            field<&NotesStoreModel::totalCourses, Int>("total_courses"),
            field<&NotesStoreModel::freeShippingAmount, Text>("free_shipping_amount"),
            field<&NotesStoreModel::total, Text>("total"),
            field<&NotesStoreModel::notesCount, Int>("notes_count"),
            field<&NotesStoreModel::hasCart, Int>("has_cart"),
        },
        {"packages", "courses", "total_courses", "free_shipping_amount", "total", "notes_count"}};
    return s;
}

} // namespace models::home
