pexa_app_sources(SOURCES
    ImagePicker.cpp ImagePicker.h
    Language.cpp Language.h
    MathText.cpp MathText.h
    MathPictures.cpp MathPictures.h
    TexCheck.cpp TexCheck.h
    Money.cpp Money.h
    Translation.cpp Translation.h
    Validator.cpp Validator.h
    UrlLauncher.cpp UrlLauncher.h
    RichText.cpp RichText.h
    WindowManager.cpp WindowManager.h
)
