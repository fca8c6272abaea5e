#include "ZTestSupport.h"

juce::File ZgetSourceTreeFolder()
{
    return juce::File(ZANVOR_SOURCE_DIR);
}

juce::File ZgetBuildTreeFolder()
{
    return juce::File(ZANVOR_BINARY_DIR);
}
