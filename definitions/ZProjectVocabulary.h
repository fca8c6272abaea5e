#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of the project file's own objects: the project, its presets, schedule and 3rd-party control list. */
namespace ZXMLKeys
{
namespace ProjectContainer
{
ZXML_KEY(POWERON_PRESET) ZXML_KEY(PROJECT_TYPE) ZXML_KEY(PROJECT_ID) ZXML_KEY(COMPANY_NAME) ZXML_KEY(COMPANY_ADDRESS)
ZXML_KEY(AUTHOR) ZXML_KEY(DESC) ZXML_KEY(NOTE) ZXML_KEY(KEY)
}

namespace ProjectPresetContainer { ZXML_KEY(LAST_ONLINE) ZXML_KEY(LAST_OFFLINE) }

namespace ProjectPreset { ZXML_KEY(NAME) ZXML_KEY(ID) ZXML_KEY(NOMUTE) }

namespace ProjectScheduleComponent { ZXML_KEY(PRESET_ID) ZXML_KEY(DATETIME) ZXML_KEY(END_DATE) ZXML_KEY(TYPE) }

namespace ProjectThirdPartyControlComponent { ZXML_KEY(PRECISION) }
} // namespace ZXMLKeys
