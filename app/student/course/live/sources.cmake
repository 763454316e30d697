# The live broadcast's sending layer: the only code that links FFmpeg and the
# voice processing library. A static library of its own, linked into the
# course feature.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Multimedia Concurrent)
pkg_check_modules(PEXA_FFMPEG REQUIRED IMPORTED_TARGET GLOBAL
    libavformat libavcodec libavutil libswscale libswresample libavdevice libavfilter)
pkg_check_modules(PEXA_VOICE REQUIRED IMPORTED_TARGET GLOBAL webrtc-audio-processing)
add_library(pexa_live STATIC
    ${CMAKE_CURRENT_LIST_DIR}/LiveConfig.h ${CMAKE_CURRENT_LIST_DIR}/IngestAddress.h
    ${CMAKE_CURRENT_LIST_DIR}/IngestAddress.cpp ${CMAKE_CURRENT_LIST_DIR}/StreamEncoder.h
    ${CMAKE_CURRENT_LIST_DIR}/StreamEncoder.cpp ${CMAKE_CURRENT_LIST_DIR}/TestSource.h
    ${CMAKE_CURRENT_LIST_DIR}/TestSource.cpp ${CMAKE_CURRENT_LIST_DIR}/VoiceProcessing.h
    ${CMAKE_CURRENT_LIST_DIR}/VoiceProcessing.cpp ${CMAKE_CURRENT_LIST_DIR}/LiveStreamClient.h
    ${CMAKE_CURRENT_LIST_DIR}/LiveStreamClient.cpp ${CMAKE_CURRENT_LIST_DIR}/StreamWorker.h
    ${CMAKE_CURRENT_LIST_DIR}/StreamWorker.cpp ${CMAKE_CURRENT_LIST_DIR}/FfmpegStreamClient.h
    ${CMAKE_CURRENT_LIST_DIR}/FfmpegStreamClient.cpp)
set_target_properties(pexa_live PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON)
target_link_libraries(pexa_live PUBLIC pexa_app_usage Qt6::Multimedia
    PRIVATE PkgConfig::PEXA_FFMPEG PkgConfig::PEXA_VOICE)
