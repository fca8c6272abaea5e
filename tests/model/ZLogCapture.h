#pragma once

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "ZTestSupport.h"

#include <string>
#include <vector>

/** Turns the program log on for its lifetime and gives back the texts of the lines written since,
    without their time stamp and level. */
class ZLogCapture
{
public:
    ZLogCapture()
    {
        previousThreshold = ZgetLogThreshold();
        ZSystemSettings::Zget().ZsetLogToFile(true);
        ZsetLogThreshold(ZLOG_ERROR);
        ZrestartLogFile();
        ZgetLogFile().deleteFile();
    }

    ~ZLogCapture()
    {
        ZSystemSettings::Zget().ZsetLogToFile(false);
        ZsetLogThreshold(previousThreshold);
        ZrestartLogFile();
    }

    /** The message texts, in order ("ZBaseObject->ZcreateObject: Unknown object ID 37"). */
    std::vector<std::string> lines() const
    {
        std::vector<std::string> texts;
        const auto bytes = ZreadFileBytes(ZgetLogFile());
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        {
            const auto line = bytes.substr(start, end - start);
            const auto levelEnd = line.find("* ", 25); // after "date time *LEVEL  *"
            texts.push_back(levelEnd == std::string::npos ? line : line.substr(levelEnd + 2));
        }
        return texts;
    }

    /** Forgets what was logged so far. */
    void clear()
    {
        ZrestartLogFile();
        ZgetLogFile().deleteFile();
    }

private:
    int previousThreshold = ZLOG_ERROR;
};
