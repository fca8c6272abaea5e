target_sources(zanvor_core PRIVATE
    model/ZBaseObject.cpp
    model/ZComponentEditingAttributes.cpp
    model/ZDSPComponentEditingAttributes.cpp
    model/ZObjectPropertySet.cpp
    model/ZObjectPropertySlot.cpp)
