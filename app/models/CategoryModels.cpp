/*
 * Ties the members of the category records to their JSON keys and to the rule that converts each
 * value. Each schema() pairs a list of field entries with a list of keys, and a nested record is
 * reached through a list rule that names its type. A new member therefore needs a field entry, and
 * its key must be considered for the second list too.
 */
#include "models/CategoryModels.h"

namespace models::category {

using namespace ::models::rules;

// The type refers to itself: the entries under third_categories are DCategory records again, so
// one schema serves both levels. A change to a rule here affects both.
const Schema<DCategory> &DCategory::schema()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and does not depend on the order in which other files set up their statics.
    static const Schema<DCategory> s{
        {
            field<&DCategory::id, Int>("id"),
            field<&DCategory::name, NameRequired>("name"),
            field<&DCategory::thirdCategories, ListIfPresent<DCategory>>("third_categories"),
            field<&DCategory::hasMedia, YesNo>("has_media"),
            field<&DCategory::media, List<common::Media>>("media"),
        },
        {"id", "name", "third_categories", "has_media", "media"}};
    return s;
}

// Two keys differ only in spelling: secondCategories holds a number, second_categories holds the
// list itself. Swapping them would hand a list to Int and a number to List.
const Schema<Sections> &Sections::schema()
{
    static const Schema<Sections> s{{
                                        field<&Sections::id, Int>("id"),
                                        field<&Sections::name, NameL>("name"),
                                        field<&Sections::secondCategoriesCount, Int>("secondCategories"),
                                        field<&Sections::secondCategories, List<DCategory>>("second_categories"),
                                        field<&Sections::hasMedia, YesNo>("has_media"),
                                        field<&Sections::media, List<common::Media>>("media"),
                                    },
                                    {"id", "name", "secondCategories", "second_categories", "has_media", "media"}};
    return s;
}

const Schema<Teacher> &Teacher::schema()
{
    static const Schema<Teacher> s{{
                                       field<&Teacher::id, Int>("id"),
                                       field<&Teacher::firstName, Text>("first_name"),
                                       field<&Teacher::lastName, Text>("last_name"),
                                       field<&Teacher::isFollowing, Int>("is_following"),
                                       field<&Teacher::secondCategoryName, NameL>("second_category_name"),
                                       field<&Teacher::image, Text>("image"),
                                   },
                                   {"id", "first_name", "last_name", "is_following", "second_category_name", "image"}};
    return s;
}

const Schema<Favorite> &Favorite::schema()
{
    static const Schema<Favorite> s{
        {
            field<&Favorite::courses, List<home::Course>>("courses"),
            field<&Favorite::teachers, List<Teacher>>("teachers"),
            field<&Favorite::lectures, List<course_details::SubCourseLecture>>("lectures"),
            field<&Favorite::subCourses, List<course_details::SubCourse>>("sub_courses"),
        },
        {"courses", "teachers", "lectures", "sub_courses"}};
    return s;
}

} // namespace models::category
