pexa_app_sources(
    SOURCES
        RecordListModel.cpp RecordListModel.h RowEdits.h TotalPaging.h
)
