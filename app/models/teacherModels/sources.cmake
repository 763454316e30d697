# The teacher's records that no reply carries (the upload item).
pexa_app_sources(SOURCES UploadFileModel.h UploadFileModel.cpp)
