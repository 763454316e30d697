#pragma once

#include "models/Record.h"
#include "models/Media.h"

#include <chrono>

namespace models::home {

struct Notes;
struct AddOn;
struct Course;
struct Package;
struct HomeCoupons;
struct Teachers;
struct Home;
struct AllCourses;
struct StoryItemModel;
struct StoryModel;
struct MySubscriptions;
struct NotesStoreModel;

// A printed note sold with a course.
struct Notes
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<bool> active{};
    std::optional<QString> price{};
    std::optional<QString> totalNotePrice{};
    std::optional<qint64> courseId{};
    std::optional<qint64> isBlocked{};
    std::optional<bool> isOnline{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> inCart{};
    std::optional<qint64> isLocked{};
    std::optional<QString> image{};
    std::optional<QString> paid{};
    std::optional<qint64> orderId{};
    // Not in the reply: 1 while the notes store holds the note because its whole course was added.
    qint64 inCartWithCourse = 0;

    PEXA_RECORD(Notes)
};

// An extra of a course; ids 0 and -1 are its attendance options.
struct AddOn
{
    Name name{};
    Name description{};
    std::optional<qint64> forSale{};
    std::optional<QString> price{};
    std::optional<bool> isOnline{};
    std::optional<bool> active{};
    std::optional<qint64> courseId{};
    std::optional<QString> discountPercentage{};
    std::optional<qint64> id{};
    bool selected = false; // ticked in an add-on picker, never read

    PEXA_RECORD(AddOn)
    bool isAttendance() const { return id && (*id == 0 || *id == -1); }
};

// A course card.
struct Course
{
    std::optional<qint64> id{};
    std::optional<qint64> forSale{};
    std::optional<qint64> isPurchased{};
    std::optional<QString> teacherImage{};
    QString discountPercentage{};
    Name name{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};
    QList<Notes> notes{};
    QList<AddOn> addOns{};
    std::optional<Name> description{};
    std::optional<QString> price{};
    std::optional<QString> priceAfterDiscount{};
    std::optional<qint64> teacherId{};
    std::optional<qint64> secondCategoryId{};
    std::optional<qint64> thirdCategoryId{};
    std::optional<qint64> firstCategoryId{};
    std::optional<qint64> semesterId{};
    std::optional<qint64> parentId{};
    std::optional<bool> active{};
    std::optional<qint64> isFeatured{};
    std::optional<qint64> isRecommended{};
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> updatedAt{};
    std::optional<Name> secondCategoryName{};
    std::optional<QString> teacherFirstName{};
    std::optional<QString> teacherLastName{};
    std::optional<qint64> isFavorite{};
    std::optional<qint64> showInStore{};
    std::optional<qint64> inCart{};
    std::optional<bool> hasMedia{};
    QList<common::Media> media{};

    PEXA_RECORD(Course)
};

// A bundle of courses, possibly for a limited time.
struct Package
{
    std::optional<qint64> id{};
    Name name{};
    Name description{};
    std::optional<QString> price{};
    std::optional<QString> oldPrice{};
    std::optional<QString> discountPercentage{};
    std::optional<QString> expiredAt{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> inCart{};
    std::optional<qint64> isFavorite{};
    QList<QString> images{};
    Name secondCategoryName{};
    std::optional<QString> image{};
    std::optional<std::chrono::seconds> remainingTime; // a running countdown's time left, never read or written

    PEXA_RECORD(Package)
};

struct HomeCoupons
{
    std::optional<qint64> id{};
    std::optional<QString> code{};
    Name title{};
    std::optional<QString> amount{};
    std::optional<qint64> isFixed{};
    Name description{};

    PEXA_RECORD(HomeCoupons)
};

// A teacher card of the home and of the teacher list.
struct Teachers
{
    std::optional<qint64> id{};
    std::optional<QString> firstName{};
    std::optional<QString> lastName{};
    std::optional<qint64> isFollowing{};
    Name secondCategoryName{};
    std::optional<QString> image{};

    PEXA_RECORD(Teachers)
};

// One file of a story group.
struct StoryItemModel
{
    std::optional<qint64> id{};
    QString name{};
    std::optional<qint64> isVideo{};
    std::optional<QString> thumb{};
    std::optional<QString> url{};
    QString duration{};
    std::optional<qint64> isLive{};
    std::optional<QString> hideDebugJs{};
    std::optional<QString> captionButtonJs{};
    std::optional<QString> transcriptButtonJs{};
    std::optional<qint64> isPurchased{};
    std::optional<qint64> timeToShow{};
    std::optional<qint64> classId{};
    std::optional<qint64> courseId{};
    std::optional<qint64> subCourseId{};
    std::optional<qint64> isVimeo{};

    PEXA_RECORD(StoryItemModel)
};

// One story group: the stories of one teacher, on the student and the teacher home.
struct StoryModel
{
    QString name{};
    std::optional<QString> thumb{};
    std::optional<qint64> isLive{};
    std::optional<qint64> id{};
    std::optional<QList<StoryItemModel>> storiesFiles{};

    PEXA_RECORD(StoryModel)
};

// One of the student's current subscriptions on the home.
struct MySubscriptions
{
    Name name{};
    Name secondCategoryName{};
    std::optional<qint64> modelId{};
    std::optional<QString> modelType{};
    std::optional<qint64> isLocked{};
    std::optional<qint64> isBlocked{};

    PEXA_RECORD(MySubscriptions)
};

// The student home.
struct Home
{
    std::optional<qint64> showStore{};
    std::optional<qint64> cartCount{};
    std::optional<qint64> toDebt{};
    QString status{};
    std::optional<QString> color{};
    std::optional<QString> amount{};
    std::optional<qint64> notificationCount{};
    std::optional<qint64> installmentCount{};
    QList<StoryModel> stories{};
    QList<Course> courses{};
    QList<Package> packages{};
    QList<Teachers> teachers{};
    QList<QString> slides{};
    QList<HomeCoupons> coupons{};
    QList<MySubscriptions> mySubscriptions{};

    PEXA_RECORD(Home)
};

// One page of the course list.
struct AllCourses
{
    std::optional<qint64> cartCount{};
    std::optional<QString> secondCategoryName{};
    QList<Course> courses{};
    std::optional<qint64> totalCourses{};

    PEXA_RECORD(AllCourses)
};

// One page of the notes store's catalogue.
struct NotesStoreModel
{
    QList<Package> packages{};
    QList<Course> courses{};
    std::optional<qint64> totalCourses{};
    std::optional<QString> freeShippingAmount{};
    std::optional<QString> total{};
    std::optional<qint64> notesCount{};
    // Read, never written: the written form serves the debug line only.
    std::optional<qint64> hasCart{};

    PEXA_RECORD(NotesStoreModel)
};

} // namespace models::home
