#include "student/home/HomeSectionRules.h"

#include "core/state/ControllerRegistry.h"
#include "student/home/HomeController.h"

QVariantMap HomeFeedLayout::toMap() const
{
    return {{QStringLiteral("couponsLoading"), couponsLoading},
            {QStringLiteral("coupons"), coupons},
            {QStringLiteral("dividerAboveCoupons"), dividerAboveCoupons},
            {QStringLiteral("dividerBelowCoupons"), dividerBelowCoupons},
            {QStringLiteral("coursesLoading"), coursesLoading},
            {QStringLiteral("courses"), courses},
            {QStringLiteral("dividerAboveCourses"), dividerAboveCourses},
            {QStringLiteral("teachersLoading"), teachersLoading},
            {QStringLiteral("teachers"), teachers},
            {QStringLiteral("dividerAboveTeachers"), dividerAboveTeachers}};
}

HomeFeedLayout homeFeedLayout(const HomeFeedInput &in)
{
    HomeFeedLayout out;
    if (in.isLoading) {
        out.couponsLoading = out.coursesLoading = out.teachersLoading = true;
        return out;
    }
    if (in.isSectionsLoading)
        return out;
    if (in.coupons > 0) {
        out.coupons = true;
        out.dividerAboveCoupons = in.packages > 0 || !in.levelHasSubjects;
        out.dividerBelowCoupons = true;
    }
    if (in.courses > 0) {
        out.courses = true;
        out.dividerAboveCourses = in.coupons == 0;
    }
    if (in.teachers > 0) {
        out.teachers = true;
        out.dividerAboveTeachers =
            in.courses > 0 || (in.coupons == 0 && in.packages == 0 && in.courses == 0 && in.levelHasSubjects);
    }
    return out;
}

bool levelHasSubjects(const QList<models::category::Sections> &sections, int first, int second)
{
    if (first < 0 || first >= sections.size())
        return false;
    const auto &seconds = sections[first].secondCategories;
    if (second < 0 || second >= seconds.size())
        return false;
    return seconds[second].thirdCategories && !seconds[second].thirdCategories->isEmpty();
}

QVariantMap HomeSectionRules::layout(bool isLoading, bool isSectionsLoading, int coupons, int courses, int teachers,
                                     int packages, bool levelHasSubjects)
{
    return homeFeedLayout({isLoading, isSectionsLoading, coupons, courses, teachers, packages, levelHasSubjects})
        .toMap();
}

bool HomeSectionRules::chosenLevelHasSubjects()
{
    auto *home = ControllerRegistry::instance().find<HomeController>();
    return home && levelHasSubjects(home->sections(), home->firstLevelIndex(), home->secondLevelIndex());
}
