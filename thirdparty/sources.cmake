target_sources(zanvor_core PRIVATE
    thirdparty/Z3rdPartyByteGrid.cpp
    thirdparty/Z3rdPartyControlConfigModel.cpp
    thirdparty/Z3rdPartyControlTableModel.cpp
    thirdparty/Z3rdPartyElementScreenModel.cpp
    thirdparty/Z3rdPartyTestProcessorRuns.cpp
    thirdparty/Z3rdPartyTestScreenModel.cpp
    thirdparty/detail/Z3rdPartyTestRunner.cpp
    thirdparty/detail/Z3rdPartyTexts.cpp)
