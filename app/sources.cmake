target_sources(zanvor_core PRIVATE
    app/Console.cpp
    app/ConsoleWindow.cpp
    app/TolvenApplication.cpp
    app/ZColourNames.cpp
    app/ZComponentCategories.cpp
    app/ZEditionTables.cpp
    app/ZFirmwareNames.cpp
    app/ZFixedTexts.cpp
    app/ZFontCandidates.cpp
    app/ZLanguagesAndRegions.cpp
    app/ZLog.cpp
    app/ZNamedResources.cpp
    app/ZPickLists.cpp
    app/ZSystemSettings.cpp
    app/ZTimeZones.cpp
    app/ZXMLFile.cpp)
