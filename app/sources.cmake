target_sources(zanvor_core PRIVATE
    app/Console.cpp
    app/ConsoleWindow.cpp
    app/TolvenApplication.cpp
    app/ZAddressUtilities.cpp
    app/ZEditionTables.cpp
    app/ZFileUtilities.cpp
    app/ZGridSnapping.cpp
    app/ZImageRecords.cpp
    app/ZLog.cpp
    app/ZMessageCapture.cpp
    app/ZSystemSettings.cpp
    app/ZTableLookups.cpp
    app/ZTextUtilities.cpp
    app/ZTimeUtilities.cpp
    app/ZUtility.cpp
    app/ZXMLFile.cpp
    app/ZZipUtilities.cpp)
