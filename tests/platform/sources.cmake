target_sources(zanvor_tests PRIVATE
    platform/ZPlatformTimeTests.cpp
    platform/ZSafeFileWriterTests.cpp
    platform/ZUserFoldersTests.cpp)
