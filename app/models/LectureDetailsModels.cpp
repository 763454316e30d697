/*
 * Builds the schemas for a lecture with its videos, notes, quizzes, other files and comment, in
 * one shape for the student and one for the teacher. A schema's first list binds members to JSON
 * keys through conversion rules, and its second gives the keys of the written form in their own
 * order. The two top-level schemas reuse the same Video, Note, Quizze and Other records, so a
 * change to one of those affects both views. They differ in how they treat a missing part: the
 * student's lists are plain, the teacher's are optional and their keys are written only when
 * present.
 */
#include "models/LectureDetailsModels.h"

namespace models::lecture_details {

using namespace ::models::rules;

namespace {
// A video without files still writes an empty list.
struct VideoFiles : ListIfPresent<VideoFile>
{
    // An empty optional becomes an empty array here, so files that were absent and files that were
    // an empty list are written alike, as []. After writing and reading back, the two can no
    // longer be told apart. This static function hides the one in ListIfPresent and nothing is
    // virtual, so it takes effect only where VideoFiles itself is named as the rule; naming the
    // base rule in Video's schema would bring the base behaviour back.
    static Json write(const Value &v) { return v ? writeList(*v) : Json::array(); }
};
}

// The status values such as is_blocked, is_locked and in_cart are read as integers, while active
// goes through YesNo into a bool. is_favorite uses Int0 because its member is a plain qint64 with
// no empty state; the Int rule is used with optional members.
const Schema<Lecture> &Lecture::schema()
{
    // The order of the two lists differs: description is the last field bound but is written
    // before in_cart. Only the second list sets the written order, so moving a field line does not
    // move its key in the output.
    static const Schema<Lecture> s{{
                                       field<&Lecture::id, Int>("id"),
                                       field<&Lecture::isBlocked, Int>("is_blocked"),
                                       field<&Lecture::isLocked, Int>("is_locked"),
                                       field<&Lecture::forSale, Int>("for_sale"),
                                       field<&Lecture::isPurchased, Int>("is_purchased"),
                                       field<&Lecture::name, NameL>("name"),
                                       field<&Lecture::courseName, NameL>("course_name"),
                                       field<&Lecture::subCourseName, NameL>("sub_course_name"),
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
                                       field<&Lecture::inCart, Int>("in_cart"),
                                       field<&Lecture::discountPercentage, Text>("discount_percentage"),
                                       field<&Lecture::isFavorite, Int0>("is_favorite"),
                                       field<&Lecture::showOrder, Int>("show_order"),
                                       field<&Lecture::description, NameL>("description"),
                                   },
                                   {"id",
                                    "for_sale",
                                    "is_locked",
                                    "is_blocked",
                                    "is_purchased",
                                    "name",
                                    "first_category_id",
                                    "second_category_id",
                                    "third_category_id",
                                    "semester_id",
                                    "course_id",
                                    "sub_course_id",
                                    "price",
                                    "parent_id",
                                    "active",
                                    "price_after_discount",
                                    "description",
                                    "in_cart",
                                    "discount_percentage",
                                    "is_favorite",
                                    "course_name",
                                    "sub_course_name",
                                    "show_order"}};
    return s;
}

// Both members are plain strings with no empty optional to mark a missing value, hence
// TextRequired rather than Text. A file entry is of use only with its link and its rendition
// together.
const Schema<VideoFile> &VideoFile::schema()
{
    static const Schema<VideoFile> s{{
                                         field<&VideoFile::link, TextRequired>("link"),
                                         field<&VideoFile::rendition, TextRequired>("rendition"),
                                     },
                                     {"link", "rendition"}};
    return s;
}

// Text members follow three rules here. The url, thumbnail and the like use Text and may stay
// empty; duration uses TextOrEmpty and current_duration AnyText, because their members are plain
// QStrings. The rule has to suit the member's type, so turning one of these into an optional means
// changing its rule as well.
const Schema<Video> &Video::schema()
{
    // The files entry uses the local VideoFiles rule, which is why its key stands in the second
    // list without whenPresent: a video that has no files still has a list to write. For example,
    // Video{.url = u} leaves files empty and gives "files": [].
    static const Schema<Video> s{
        {
            field<&Video::id, Int>("id"),
            field<&Video::isCompressed, Int>("is_compressed"),
            field<&Video::isLive, Int>("is_live"),
            field<&Video::name, NameL>("name"),
            field<&Video::currentDuration, AnyText>("current_duration"),
            field<&Video::url, Text>("url"),
            field<&Video::semesterId, Int>("semester_id"),
            field<&Video::courseId, Int>("course_id"),
            field<&Video::classId, Int>("class_id"),
            field<&Video::parentId, Int>("parent_id"),
            field<&Video::active, YesNo>("active"),
            field<&Video::duration, TextOrEmpty>("duration"),
            field<&Video::isPurchased, Int>("is_purchased"),
            field<&Video::watchPercentage, Int>("watch_percentage"),
            field<&Video::vimeoId, Text>("vimeo_id"),
            field<&Video::files, VideoFiles>("files"),
            field<&Video::landscape, Int>("landscape"),
            field<&Video::vimeoUri, Text>("vimeo_uri"),
            field<&Video::thumbnail, Text>("thumbnail"),
            field<&Video::watchedTimes, Int>("watched_times"),
            field<&Video::qrUrl, Text>("qr_url"),
        },
        {"id",       "is_compressed", "current_duration", "name",      "url",          "semester_id",      "course_id",
         "class_id", "parent_id",     "active",           "duration",  "is_purchased", "watch_percentage", "vimeo_id",
         "files",    "landscape",     "vimeo_uri",        "thumbnail", "is_live",      "watched_times",    "qr_url"}};
    return s;
}

// A note carries sharing and viewing values next to its ids: can_share, is_watched and
// watched_times are integers, so a count and a yes-or-no value have the same type. Its name and
// description use NameL, as the lecture's do, whereas url is plain optional text.
const Schema<Note> &Note::schema()
{
    static const Schema<Note> s{{
                                    field<&Note::id, Int>("id"),
                                    field<&Note::canShare, Int>("can_share"),
                                    field<&Note::name, NameL>("name"),
                                    field<&Note::url, Text>("url"),
                                    field<&Note::semesterId, Int>("semester_id"),
                                    field<&Note::courseId, Int>("course_id"),
                                    field<&Note::classId, Int>("class_id"),
                                    field<&Note::parentId, Int>("parent_id"),
                                    field<&Note::active, YesNo>("active"),
                                    field<&Note::isPurchased, Int>("is_purchased"),
                                    field<&Note::isWatched, Int>("is_watched"),
                                    field<&Note::description, NameL>("description"),
                                    field<&Note::watchedTimes, Int>("watched_times"),
                                },
                                {"id", "can_share", "name", "url", "semester_id", "course_id", "class_id", "parent_id",
                                 "active", "is_purchased", "is_watched", "description", "watched_times"}};
    return s;
}

// Shares ten keys with Note, adds ext, and has no can_share, description or watched_times. Code
// that handles both kinds cannot rely on those three being there.
const Schema<Other> &Other::schema()
{
    static const Schema<Other> s{{
                                     field<&Other::id, Int>("id"),
                                     field<&Other::name, NameL>("name"),
                                     field<&Other::url, Text>("url"),
                                     field<&Other::semesterId, Int>("semester_id"),
                                     field<&Other::courseId, Int>("course_id"),
                                     field<&Other::classId, Int>("class_id"),
                                     field<&Other::parentId, Int>("parent_id"),
                                     field<&Other::ext, Text>("ext"),
                                     field<&Other::active, YesNo>("active"),
                                     field<&Other::isPurchased, Int>("is_purchased"),
                                     field<&Other::isWatched, Int>("is_watched"),
                                 },
                                 {"id", "name", "url", "semester_id", "course_id", "class_id", "parent_id", "ext",
                                  "active", "is_purchased", "is_watched"}};
    return s;
}

// The quiz has the widest mix of rules. deleted_at is kept through AsSent as raw Json, so no type
// is imposed on it, while created_at and updated_at are kept as text and not parsed into dates.
// mark goes through Real into a plain double, so fractions such as 7.5 survive. name_ar is a
// separate optional text beside the NameL name.
const Schema<Quizze> &Quizze::schema()
{
    // Twenty fields are bound but seventeen keys are listed for writing: description, attempt and
    // time_in_seconds appear in the first list only. A quiz that is written and read again
    // therefore comes back without them, so take these values from the object that was read from
    // the reply.
    static const Schema<Quizze> s{{
                                      field<&Quizze::id, Int>("id"),
                                      field<&Quizze::name, NameL>("name"),
                                      field<&Quizze::description, NameL>("description"),
                                      field<&Quizze::nameAr, Text>("name_ar"),
                                      field<&Quizze::canRepeat, Int>("can_repeat"),
                                      field<&Quizze::semesterId, Int>("semester_id"),
                                      field<&Quizze::courseId, Int>("course_id"),
                                      field<&Quizze::classId, Int>("class_id"),
                                      field<&Quizze::parentId, Int>("parent_id"),
                                      field<&Quizze::attempt, Int>("attempt"),
                                      field<&Quizze::active, YesNo>("active"),
                                      field<&Quizze::timeInSeconds, Int>("time_in_seconds"),
                                      field<&Quizze::createdAt, Text>("created_at"),
                                      field<&Quizze::updatedAt, Text>("updated_at"),
                                      field<&Quizze::deletedAt, AsSent>("deleted_at"),
                                      field<&Quizze::isPurchased, Int>("is_purchased"),
                                      field<&Quizze::totalQuestions, Int>("total_questions"),
                                      field<&Quizze::answeredQuestions, Int>("answered_questions"),
                                      field<&Quizze::mark, Real>("mark"),
                                      field<&Quizze::hasNext, YesNo>("has_next"),
                                  },
                                  {"id", "name", "name_ar", "can_repeat", "semester_id", "course_id", "class_id",
                                   "parent_id", "active", "created_at", "updated_at", "deleted_at", "is_purchased",
                                   "total_questions", "answered_questions", "mark", "has_next"}};
    return s;
}

// Every member but the id is optional text, including the date, which is kept as it came and needs
// parsing before it can be compared as a time.
const Schema<CommentModel> &CommentModel::schema()
{
    static const Schema<CommentModel> s{{
                                            field<&CommentModel::id, Int>("id"),
                                            field<&CommentModel::message, Text>("message"),
                                            field<&CommentModel::image, Text>("image"),
                                            field<&CommentModel::date, Text>("date"),
                                            field<&CommentModel::type, Text>("type"),
                                        },
                                        {"id", "message", "image", "date", "type"}};
    return s;
}

// The lecture uses Rec and is a plain member, so a Lecture object is there even when its values
// are empty. The comment uses RecIfPresent with an optional, so test it before use. The four
// content lists are plain QLists, and callers can loop over them without a check.
const Schema<LectureDetailsModel> &LectureDetailsModel::schema()
{
    // The comment key is listed without whenPresent, unlike the optional parts of the teacher's
    // schema below, so the two written forms do not follow the same convention for a missing part.
    static const Schema<LectureDetailsModel> s{
        {
            field<&LectureDetailsModel::cartCount, Int>("cart_count"),
            field<&LectureDetailsModel::lecture, Rec<Lecture>>("lecture"),
            field<&LectureDetailsModel::videos, List<Video>>("videos"),
            field<&LectureDetailsModel::notes, List<Note>>("notes"),
            field<&LectureDetailsModel::quizzes, List<Quizze>>("quizzes"),
            field<&LectureDetailsModel::others, List<Other>>("others"),
            field<&LectureDetailsModel::comment, RecIfPresent<CommentModel>>("comment"),
        },
        {"cart_count", "lecture", "videos", "notes", "quizzes", "others", "comment"}};
    return s;
}

// The key here is "lectures" although it holds a single record, of the type teacher::Lectures and
// not the Lecture used in the student's view. The content lists are optionals, which keeps a list
// that was not sent apart from one that was sent empty: the first leaves its key out of the
// written form, the second keeps it. Only notification_count is listed unconditionally.
const Schema<LectureDetailsTeacher> &LectureDetailsTeacher::schema()
{
    static const Schema<LectureDetailsTeacher> s{
        {
            field<&LectureDetailsTeacher::notificationCount, Int>("notification_count"),
            field<&LectureDetailsTeacher::lectures, RecIfPresent<teacher::Lectures>>("lectures"),
            field<&LectureDetailsTeacher::videos, ListIfPresent<Video>>("videos"),
            field<&LectureDetailsTeacher::notes, ListIfPresent<Note>>("notes"),
            field<&LectureDetailsTeacher::quizzes, ListIfPresent<Quizze>>("quizzes"),
            field<&LectureDetailsTeacher::others, ListIfPresent<Other>>("others"),
        },
        {"notification_count", whenPresent("lectures"), whenPresent("videos"), whenPresent("notes"),
         whenPresent("quizzes"), whenPresent("others")}};
    return s;
}

} // namespace models::lecture_details
