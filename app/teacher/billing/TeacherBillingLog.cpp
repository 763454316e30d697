/*
 * Defines the logging category that the billing and notification code writes to.
 */
#include "teacher/billing/TeacherBillingLog.h"

Q_LOGGING_CATEGORY(lcTeacherBilling, "pexa.teacher.billing")
