# The teacher's drawer pages. Each sub-folder (profile/, notifications/, subscribers/) lists its
# own files with the same URI; this folder is the module's top, so page paths start here.
pexa_feature(URI Pexa.Teacher.Billing
    SOURCES TeacherBillingLog.h TeacherBillingLog.cpp)
