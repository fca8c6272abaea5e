target_sources(zanvor_tests PRIVATE
    app/ConsoleWindowTests.cpp
    app/ZLogTests.cpp
    app/ZRunProcess.cpp
    app/ZXMLFileTests.cpp)
