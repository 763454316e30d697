/*
 * Holds the one installed source of the teacher home's lists in a function-local static, built on
 * first use; until one is installed, lookups give null.
 */
#include "teacher/course/TeacherHomeLists.h"

namespace teachercourse {
namespace {
HomeListsSource &source()
{
    static HomeListsSource s;
    return s;
}
} // namespace

void setHomeLists(HomeListsSource s) { source() = std::move(s); }

TeacherHomeLists *homeLists() { return source().find ? source().find() : nullptr; }

void homeListsBinding()
{
    if (source().binding)
        source().binding();
}
} // namespace teachercourse
