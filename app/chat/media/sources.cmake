# The recorder and player of voice notes over Qt Multimedia, a library of its own
# ("chatmedia" in the data folder) that the chat loads at its first recording or
# playback, so the application library links no Qt Multimedia.
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
add_library(pexa_chat_media SHARED ${CMAKE_CURRENT_LIST_DIR}/QtVoiceMedia.cpp)
set_target_properties(pexa_chat_media PROPERTIES
    PREFIX "" OUTPUT_NAME chatmedia LIBRARY_OUTPUT_DIRECTORY ${PEXA_DATA_DIR} AUTOMOC ON)
# The interfaces and the WAV writer come from the application library.
target_link_libraries(pexa_chat_media PUBLIC app Qt6::Multimedia)
