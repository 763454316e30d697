#pragma once

#include "models/Record.h"
#include "models/CourseDetailsModels.h"

namespace models::category {

struct DCategory;
struct Sections;
struct Teacher;
struct Favorite;

// A second-level category with its third level, or a third-level category.
struct DCategory
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<QList<DCategory>> thirdCategories{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};

    PEXA_RECORD(DCategory)
};

// A first-level category (a section).
struct Sections
{
    std::optional<qint64> id{};
    Name name{};
    std::optional<qint64> secondCategoriesCount{};
    QList<DCategory> secondCategories{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};

    PEXA_RECORD(Sections)
};

// A teacher in the favourites and the search result.
struct Teacher
{
    std::optional<qint64> id{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<qint64> isFollowing{};
    Name secondCategoryName{};
    std::optional<QString> image{};

    PEXA_RECORD(Teacher)
};

struct Favorite
{
    QList<home::Course> courses{};
    QList<Teacher> teachers{};
    QList<course_details::SubCourseLecture> lectures{};
    QList<course_details::SubCourse> subCourses{};

    PEXA_RECORD(Favorite)
};

// LockedCourses lists search-group courses, and the search group lists `Teacher`s:
// it is declared with the search records, in SearchModels.h.

} // namespace models::category
