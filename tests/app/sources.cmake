target_sources(zanvor_tests PRIVATE
    app/ConsoleWindowTests.cpp
    app/ZColourNamesTests.cpp
    app/ZLogTests.cpp
    app/ZRunProcess.cpp
    app/ZStaticTablesTests.cpp
    app/ZTimeZonesTests.cpp
    app/ZXMLFileTests.cpp)
