#pragma once

#include "DevServer.h"

namespace devserver {
// The story groups of the home payload (data/stories.json), their files pointing back here.
QJsonArray storyGroups(DevServer &s, const Request &r);
}
