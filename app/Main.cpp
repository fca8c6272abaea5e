#include "app/TolvenApplication.h"

START_JUCE_APPLICATION (TolvenApplication)
