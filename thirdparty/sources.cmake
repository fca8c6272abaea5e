target_sources(zanvor_core PRIVATE
    thirdparty/Z3rdPartyByteGrid.cpp
    thirdparty/Z3rdPartyElementScreenModel.cpp
    thirdparty/Z3rdPartyTestScreenModel.cpp
    thirdparty/detail/Z3rdPartyTestRunner.cpp)
