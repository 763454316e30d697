/*
 * Ties the members of Media to the keys of its JSON object through one table of rules, which
 * schema() builds on its first call and then hands out by reference.
 */
#include "models/Media.h"

namespace models::common {

using namespace ::models::rules;

const Schema<Media> &Media::schema()
{
    // The key strings stand in both lists, so a renamed key has to change in two places.
    static const Schema<Media> s{{
                                     field<&Media::id, Int>("id"),
                                     field<&Media::name, AnyText>("name"),
                                     field<&Media::url, Text>("url"),
                                     field<&Media::thumb, Text>("thumb"),
                                     field<&Media::icon, Text>("icon"),
                                     field<&Media::formatedSize, Text>("formated_size"),
                                     field<&Media::uuid, Text>("uuid"),
                                 },
                                 {"id", "name", "url", "thumb", "icon", "formated_size", "uuid"}};
    return s;
}

} // namespace models::common
