target_sources(zanvor_tests PRIVATE
    thirdparty/Z3rdPartyControlConfigModelTests.cpp
    thirdparty/Z3rdPartyControlTableModelTests.cpp
    thirdparty/Z3rdPartyElementScreenModelTests.cpp
    thirdparty/Z3rdPartyTestScreenModelTests.cpp)
