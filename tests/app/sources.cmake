target_sources(zanvor_tests PRIVATE
    app/ConsoleWindowTests.cpp
    app/ZAddressUtilitiesTests.cpp
    app/ZAlertsTests.cpp
    app/ZColourNamesTests.cpp
    app/ZFileUtilitiesTests.cpp
    app/ZImageRecordsTests.cpp
    app/ZLogTests.cpp
    app/ZMessageCaptureTests.cpp
    app/ZParserFuzzTests.cpp
    app/ZStaticTablesTests.cpp
    app/ZSystemSettingsTests.cpp
    app/ZTextUtilitiesTests.cpp
    app/ZTimeUtilitiesTests.cpp
    app/ZTimeZonesTests.cpp
    app/ZUtilityTests.cpp
    app/ZXMLFileTests.cpp
    app/ZZipUtilitiesTests.cpp)
