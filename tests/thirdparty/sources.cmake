target_sources(zanvor_tests PRIVATE
    thirdparty/Z3rdPartyElementScreenModelTests.cpp
    thirdparty/Z3rdPartyTestScreenModelTests.cpp)
