target_sources(zanvor_tests PRIVATE
    dspdata/ZAttributeValueListTests.cpp
    dspdata/ZDSP3rdPartyParameterIDTests.cpp
    dspdata/ZDSPGenericParameterIDTests.cpp
    dspdata/ZDSPImageConfigTests.cpp
    dspdata/ZDSPKelbrandorParameterIDTests.cpp
    dspdata/ZDSPNetlistCrossCheckTests.cpp
    dspdata/ZDSPNetlistTests.cpp
    dspdata/ZDSPPresetTests.cpp
    dspdata/ZDSPZanvorParameterIDTests.cpp
    dspdata/ZGenericDefaultValuesTests.cpp
    dspdata/ZGraphControlParametersTests.cpp
    dspdata/ZIOBufferIDTests.cpp
    dspdata/ZParameterIDFuzzTests.cpp
    dspdata/ZParameterKeyCrossCheckTests.cpp
    dspdata/ZUniqueIDTests.cpp
    dspdata/ZUniqueNameTests.cpp)
