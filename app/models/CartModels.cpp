/*
 * Describes how a shopping cart and everything in it map to JSON keys. CartModel is the root: it
 * nests debts with their payments, courses, services and lectures from this namespace, and
 * sub-courses, pickup locations and notes from other model namespaces. Each schema() builds its
 * static object on the first call and returns that same object afterwards. A field entry ties a
 * key to a member and a rule; a checked entry names a key and a rule but no member. The separate
 * key list that follows does not have to match the entries in number or order.
 */
#include "models/CartModels.h"

namespace models::cart {

using namespace ::models::rules;

// Service and Course refer to each other: a service may carry a course under "course", and a
// course lists services under "add_ons" and "attendances". Take care when changing either side,
// because a nested record passes through both schemas.
const Schema<Service> &Service::schema()
{
    // The last four entries are checked ones, so their values reach no member of Service through
    // this schema; code that needs is_purchased, for example, must first get a member and a field
    // entry. The key list leaves out those four and also in_cart, which does have a member. Adding
    // a key to the first list alone therefore does not add it to the second, and a new key needs a
    // decision for both.
    static const Schema<Service> s{{
                                       field<&Service::id, Int>("id"),
                                       field<&Service::name, NameL>("name"),
                                       field<&Service::description, NameL>("description"),
                                       field<&Service::price, Text>("price"),
                                       field<&Service::isOnline, YesNo>("is_online"),
                                       field<&Service::active, YesNo>("active"),
                                       field<&Service::courseId, Int>("course_id"),
                                       field<&Service::courseName, NameL>("course_name"),
                                       field<&Service::discountPercentage, Text>("discount_percentage"),
                                       field<&Service::inCart, Int>("in_cart"),
                                       field<&Service::canChange, Int>("can_change"),
                                       checked<Service, RecIfPresent<Course>>("course"),
                                       checked<Service, Int>("is_blocked"),
                                       checked<Service, Int>("is_locked"),
                                       checked<Service, Int>("is_purchased"),
                                   },
                                   {"id", "description", "name", "price", "is_online", "active", "course_id",
                                    "course_name", "discount_percentage", "can_change"}};
    return s;
}

// The widest record in the cart. Its prices and discounts, from price to total_course_price, go
// through Text and not a numeric rule, so they are handled as text and need converting before any
// sum.
const Schema<Course> &Course::schema()
{
    // Of the 27 entries with a member, 24 appear in the key list; attendances, paid and order_id
    // do not, nor do the eight checked entries at the end. is_purchased has a member here but is
    // only checked in Service. The list rules differ too: media uses List, while add_ons,
    // attendances and pre_classes_order_ids use ListOrEmpty. whatsapp_link is the one key with the
    // AsSent rule, so do not fold it into Text with its neighbours.
    static const Schema<Course> s{{
                                      field<&Course::id, Int>("id"),
                                      field<&Course::name, NameL>("name"),
                                      field<&Course::description, NameL>("description"),
                                      field<&Course::price, Text>("price"),
                                      field<&Course::priceAfterDiscount, Text>("price_after_discount"),
                                      field<&Course::teacherId, Int>("teacher_id"),
                                      field<&Course::introVideo, Text>("intro_video"),
                                      field<&Course::whatsappLink, AsSent>("whatsapp_link"),
                                      field<&Course::secondCategoryId, Int>("second_category_id"),
                                      field<&Course::thirdCategoryId, Int>("third_category_id"),
                                      field<&Course::firstCategoryId, Int>("first_category_id"),
                                      field<&Course::semesterId, Int>("semester_id"),
                                      field<&Course::parentId, Int>("parent_id"),
                                      field<&Course::active, YesNo>("active"),
                                      field<&Course::isFeatured, Int>("is_featured"),
                                      field<&Course::isRecommended, Int>("is_recommended"),
                                      field<&Course::addOns, ListOrEmpty<Service>>("add_ons"),
                                      field<&Course::preClassesOrderIds, ListOrEmpty<qint64>>("pre_classes_order_ids"),
                                      field<&Course::preClassesDiscount, Text>("pre_classes_discount"),
                                      field<&Course::totalCoursePrice, Text>("total_course_price"),
                                      field<&Course::discountPercentage, Text>("discount_percentage"),
                                      field<&Course::hasMedia, YesNo>("has_media"),
                                      field<&Course::media, List<common::Media>>("media"),
                                      field<&Course::attendances, ListOrEmpty<Service>>("attendances"),
                                      field<&Course::paid, Text>("paid"),
                                      field<&Course::orderId, Int>("order_id"),
                                      field<&Course::isPurchased, Int>("is_purchased"),
                                      checked<Course, Text>("attendance_price"),
                                      checked<Course, YesNo>("fix_media"),
                                      checked<Course, Int>("for_sale"),
                                      checked<Course, Int>("has_attendance"),
                                      checked<Course, Int>("is_approved"),
                                      checked<Course, Int>("is_blocked"),
                                      checked<Course, Int>("is_locked"),
                                      checked<Course, Int>("show_order"),
                                  },
                                  {"id",
                                   "pre_classes_order_ids",
                                   "pre_classes_discount",
                                   "total_course_price",
                                   "name",
                                   "description",
                                   "price",
                                   "price_after_discount",
                                   "teacher_id",
                                   "intro_video",
                                   "whatsapp_link",
                                   "second_category_id",
                                   "third_category_id",
                                   "first_category_id",
                                   "semester_id",
                                   "parent_id",
                                   "active",
                                   "is_featured",
                                   "is_recommended",
                                   "add_ons",
                                   "discount_percentage",
                                   "has_media",
                                   "media",
                                   "is_purchased"}};
    return s;
}

// A lecture names its parents twice, by number (course_id, sub_course_id) and by name
// (course_name, sub_course_name). The numbers use Int and the names NameL, the same rule as the
// lecture's own name and description.
const Schema<Lecture> &Lecture::schema()
{
    // Here the two lists agree: the same 16 keys stand in the same order and no entry is merely
    // checked. A key added to one list should be weighed for the other as well, since nothing in
    // this function ties them together.
    static const Schema<Lecture> s{{
                                       field<&Lecture::id, Int>("id"),
                                       field<&Lecture::name, NameL>("name"),
                                       field<&Lecture::firstCategoryId, Int>("first_category_id"),
                                       field<&Lecture::secondCategoryId, Int>("second_category_id"),
                                       field<&Lecture::thirdCategoryId, Int>("third_category_id"),
                                       field<&Lecture::semesterId, Int>("semester_id"),
                                       field<&Lecture::courseId, Int>("course_id"),
                                       field<&Lecture::subCourseId, Int>("sub_course_id"),
                                       field<&Lecture::price, Text>("price"),
                                       field<&Lecture::parentId, Int>("parent_id"),
                                       field<&Lecture::active, YesNo>("active"),
                                       field<&Lecture::priceAfterDiscount, Text>("price_after_discount"),
                                       field<&Lecture::description, NameL>("description"),
                                       field<&Lecture::courseName, NameL>("course_name"),
                                       field<&Lecture::subCourseName, NameL>("sub_course_name"),
                                       field<&Lecture::discountPercentage, Text>("discount_percentage"),
                                   },
                                   {"id", "name", "first_category_id", "second_category_id", "third_category_id",
                                    "semester_id", "course_id", "sub_course_id", "price", "parent_id", "active",
                                    "price_after_discount", "description", "course_name", "sub_course_name",
                                    "discount_percentage"}};
    return s;
}

// One payment inside a cart debt, with just a name and an amount. It is a different type from the
// Payment in models::billing, so qualify the name where both namespaces are in use.
const Schema<Payment> &Payment::schema()
{
    static const Schema<Payment> s{{
                                       field<&Payment::name, AnyText>("name"),
                                       field<&Payment::amount, Text>("amount"),
                                   },
                                   {"name", "amount"}};
    return s;
}

const Schema<Debt> &Debt::schema()
{
    // payments is a list of the Payment above, which makes this the middle level of the path from
    // the cart to its debts and on to their payments.
    static const Schema<Debt> s{{
                                    field<&Debt::name, AnyText>("name"),
                                    field<&Debt::total, Text>("total"),
                                    field<&Debt::payments, List<Payment>>("payments"),
                                },
                                {"name", "total", "payments"}};
    return s;
}

// The root record of the cart. The totals are keys of their own, read as they arrive; nothing here
// adds up the items or checks that sub_total, discount and total agree with the lists.
const Schema<CartModel> &CartModel::schema()
{
    // SubCourse, Locations and Notes are qualified because they belong to other namespaces, and
    // their keys are set by their own schemas. All 14 entries have a member and all 14 keys return
    // in the second list, though in another order: lectures moves ahead of services, and
    // total_with_debts ahead of the shipping amounts.
    static const Schema<CartModel> s{{
                                         field<&CartModel::debts, List<Debt>>("debts"),
                                         field<&CartModel::courses, List<Course>>("courses"),
                                         field<&CartModel::subCourses, List<course_details::SubCourse>>("sub_courses"),
                                         field<&CartModel::services, List<Service>>("services"),
                                         field<&CartModel::pickupLocations, List<order::Locations>>("pickup_locations"),
                                         field<&CartModel::lectures, List<Lecture>>("lectures"),
                                         field<&CartModel::notes, List<home::Notes>>("notes"),
                                         field<&CartModel::subTotal, Text>("sub_total"),
                                         field<&CartModel::discount, Text>("discount"),
                                         field<&CartModel::total, Text>("total"),
                                         field<&CartModel::notesStoreTotal, Text>("notes_store_total"),
                                         field<&CartModel::shippingFee, Text>("shipping_fee"),
                                         field<&CartModel::freeShippingAmount, Text>("free_shipping_amount"),
                                         field<&CartModel::totalWithDebts, Text>("total_with_debts"),
                                     },
                                     {"debts", "courses", "sub_courses", "lectures", "services", "notes",
                                      "pickup_locations", "sub_total", "discount", "total", "total_with_debts",
                                      "free_shipping_amount", "shipping_fee", "notes_store_total"}};
    return s;
}

} // namespace models::cart
