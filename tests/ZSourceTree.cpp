#include "ZTestSupport.h"

juce::File ZgetSourceTreeFolder()
{
    return juce::File(ZANVOR_SOURCE_DIR);
}
