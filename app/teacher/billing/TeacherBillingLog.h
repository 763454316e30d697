#pragma once

#include <QLoggingCategory>

// One category for the teacher's drawer pages: billing, profile, notification center, subscribers.
Q_DECLARE_LOGGING_CATEGORY(lcTeacherBilling)
