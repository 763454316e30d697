# The live broadcast. The client interface, the ingest address and the settings
# are a static library linked into the course feature; the sending layer, the
# only code that links FFmpeg and the voice processing library, is a library of
# its own ("live" in the data folder) that the client loads at the first
# broadcast, so the program's start does not load FFmpeg's hundred-odd
# libraries.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Multimedia Concurrent)
pkg_check_modules(PEXA_FFMPEG REQUIRED IMPORTED_TARGET GLOBAL
    libavformat libavcodec libavutil libswscale libswresample libavdevice libavfilter)
pkg_check_modules(PEXA_VOICE REQUIRED IMPORTED_TARGET GLOBAL webrtc-audio-processing)
add_library(pexa_live STATIC
    ${CMAKE_CURRENT_LIST_DIR}/LiveConfig.h ${CMAKE_CURRENT_LIST_DIR}/IngestAddress.h
    ${CMAKE_CURRENT_LIST_DIR}/IngestAddress.cpp ${CMAKE_CURRENT_LIST_DIR}/LiveStreamClient.h
    ${CMAKE_CURRENT_LIST_DIR}/LiveStreamClient.cpp)
set_target_properties(pexa_live PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON)
target_link_libraries(pexa_live PUBLIC pexa_app_usage)

add_library(pexa_live_stream SHARED
    ${CMAKE_CURRENT_LIST_DIR}/StreamEncoder.h ${CMAKE_CURRENT_LIST_DIR}/StreamEncoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestSource.h ${CMAKE_CURRENT_LIST_DIR}/TestSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VoiceProcessing.h ${CMAKE_CURRENT_LIST_DIR}/VoiceProcessing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamWorker.h ${CMAKE_CURRENT_LIST_DIR}/StreamWorker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FfmpegStreamClient.h ${CMAKE_CURRENT_LIST_DIR}/FfmpegStreamClient.cpp)
set_target_properties(pexa_live_stream PROPERTIES
    PREFIX "" OUTPUT_NAME live LIBRARY_OUTPUT_DIRECTORY ${PEXA_DATA_DIR} AUTOMOC ON)
# The client's base class and the settings come from the application library.
target_link_libraries(pexa_live_stream PUBLIC app Qt6::Multimedia
    PRIVATE PkgConfig::PEXA_FFMPEG PkgConfig::PEXA_VOICE)
