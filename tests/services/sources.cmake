target_sources(zanvor_tests PRIVATE
    services/ZQuarvineCodecTests.cpp
    services/ZQuarvineMessageTests.cpp
    services/ZQuarvinePayloadTests.cpp)
