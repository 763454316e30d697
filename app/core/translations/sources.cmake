pexa_app_sources(
    RESOURCES
        en.json
        ar.json
)
