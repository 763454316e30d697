// libFuzzer target over the record readers: any bytes, any group; a read
// either succeeds and writes back, or fails with an error, never crashes.
#include "models/CartModels.h"
#include "models/CategoryModels.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/InstallmentModels.h"
#include "models/LectureDetailsModels.h"
#include "models/OrderModels.h"
#include "models/SubCourseDetailsModels.h"
#include "models/UserModels.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class T>
models::Json written(const T &rec)
{
    return rec.toJson();
}
template <class T>
models::Json written(const QList<T> &list)
{
    models::Json out = models::Json::array();
    for (const T &e : list)
        out.push_back(written(e));
    return out;
}

template <class T>
void exercise(const QByteArray &bytes)
{
    const auto r = models::readBytes<T>(bytes);
    if (!r.ok())
        return;
    const models::Json out = written(*r.value);
    (void)models::toBytes(out);
    (void)models::toVariant(out);
    // What a record writes, its own reader must take back where the keys agree.
    (void)models::read<T>(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    namespace m = models;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 16) {
    case 0: exercise<m::home::Home>(bytes); break;
    case 1: exercise<m::home::AllCourses>(bytes); break;
    case 2: exercise<m::course_details::CourseDetails>(bytes); break;
    case 3: exercise<m::sub_course_details::SubCourseDetails>(bytes); break;
    case 4: exercise<m::lecture_details::LectureDetailsModel>(bytes); break;
    case 5: exercise<m::lecture_details::LectureDetailsTeacher>(bytes); break;
    case 6: exercise<QList<QList<m::lecture_details::CommentModel>>>(bytes); break;
    case 7: exercise<QList<m::category::Sections>>(bytes); break;
    case 8: exercise<m::category::Favorite>(bytes); break;
    case 9: exercise<m::cart::CartModel>(bytes); break;
    case 10: exercise<m::installments::Installments>(bytes); break;
    case 11: exercise<m::order::Order>(bytes); break;
    case 12: exercise<m::profile::User>(bytes); break;
    case 13: exercise<m::profile::Shortprofile>(bytes); break;
    case 14: exercise<QList<m::profile::Faqs>>(bytes); break;
    default: (void)m::readData<m::category::LockedCourses>(bytes); break;
    }
    return 0;
}
