#pragma once

#include "thirdparty/Z3rdPartyTestRun.h"

/** The runs the program hands the 3rd-party screens: each one a 3rd-party test processor
    (ZDSP3rdPartyTestProcessor) of the mode on the parameter, not yet started. */
Z3rdPartyTestRunFactory ZmakeTestProcessorRuns();
