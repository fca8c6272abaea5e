target_sources(zanvor_core PRIVATE
    dspdata/ZAttributeValueList.cpp
    dspdata/ZUnique16BitID.cpp
    dspdata/ZUnique32BitID.cpp
    dspdata/ZUnique64BitID.cpp
    dspdata/ZUniqueName.cpp
    dspdata/ZUniqueQuarvineAudioIOBufferID.cpp
    dspdata/ZUniqueQuarvineLogicIOBufferID.cpp
    dspdata/ZUniqueTolvenAudioIOBufferID.cpp
    dspdata/ZUniqueTolvenLogicIOBufferID.cpp)
