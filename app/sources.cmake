target_sources(zanvor_core PRIVATE
    app/Console.cpp
    app/ConsoleWindow.cpp
    app/TolvenApplication.cpp
    app/ZEditionTables.cpp
    app/ZLog.cpp
    app/ZSystemSettings.cpp
    app/ZXMLFile.cpp)
