pexa_app_sources(SOURCES
    Language.cpp Language.h
    Translation.cpp Translation.h
    Validator.cpp Validator.h
    WindowManager.cpp WindowManager.h
)
