#include "app/ZTimeZones.h"

#include <array>
#include <string_view>

namespace
{
// The rows stay exactly as written: devices report these texts and saved settings hold them, so
// even the odd ones (a ">" in row 13, the hour-only offsets of row 88) are part of the format.
constexpr std::array<ZTimeZone, ZNUM_TIME_ZONES> zones { {
    { "Custom TimeZone", "none", "" }, // 0
    { "(UTC-12:00) International Date Line West", "none", "IDWL+12:00:00" }, // 1
    { "(UTC-11:00) Midway Atoll", "none", "SST+11:00:00" }, // 2
    { "(UTC-10:00) Hawaii", "none", "HAST+10:00:00" }, // 3
    { "(UTC-09:00) Alaska", "true", "AKST+09:00:00AKDT+08:00:00" }, // 4
    { "(UTC-08:00) Baja California", "true", "PST+08:00:00PDT+07:00:00" }, // 5
    { "(UTC-08:00) Pacific Time (US,Canada)", "true", "PST+08:00:00PDT+07:00:00" }, // 6
    { "(UTC-07:00) Arizona", "none", "MST+07:00:00" }, // 7
    { "(UTC-07:00) Chihuahua, La Paz, Mazatlan", "true", "MST+07:00:00MDT+06:00:00" }, // 8
    { "(UTC-07:00) Mountain Time (US, Canada)", "true", "MST+07:00:00MDT+06:00:00" }, // 9
    { "(UTC-06:00) Central America", "none", "CST+06:00:00" }, // 10
    { "(UTC-06:00) Central Time (US, Canada)", "true", "CST+06:00:00CDT+05:00:00" }, // 11
    { "(UTC-06:00) Guadalajara, Mexico City, Monterrey", "true", "CST+06:00:00CDT+05:00:00" }, // 12
    { "(UTC-06:00) Saskatchewan", "none", ">CST+06:00:00" }, // 13
    { "(UTC-05:00) Bogota, Lima, Quito", "none", "COT+05:00:00" }, // 14
    { "(UTC-05:00) Eastern Time (US, Canada)", "true", "EST+05:00:00EDT+04:00:00,M3.2.0,M11.1.0" }, // 15
    { "(UTC-05:00) Indiana (East)", "true", "EST+05:00:00EDT+04:00:00" }, // 16
    { "(UTC-04:30) Caracas", "none", "VET+04:30:00" }, // 17
    { "(UTC-04:00) Asuncion", "true", "PYT+04:00:00PYST+03:00:00" }, // 18
    { "(UTC-04:00) Atlantic Time (Canada)", "true", "AST+04:00:00ADT+03:00:00" }, // 19
    { "(UTC-04:00) Cuiaba", "true", "AMT+04:00:00AMST+03:00:00" }, // 20
    { "(UTC-04:00) Georgetown, La Paz, Manaus, San Juan", "none", "GYT+04:00:00" }, // 21
    { "(UTC-04:00) Santiago", "true", "CLT+04:00:00CLST+03:00:00" }, // 22
    { "(UTC-03:30) Newfoundland", "true", "NST+03:30:00NDT+02:30:00" }, // 23
    { "(UTC-03:00) Brasilia", "true", "BRT+03:00:00BRST+02:00:00" }, // 24
    { "(UTC-03:00) Buenos Aires", "none", "ART+03:00:00" }, // 25
    { "(UTC-03:00) Cayenne, Fortaleza", "none", "GFT+03:00:00" }, // 26
    { "(UTC-03:00) Greenland", "true", "WGT+03:00:00WGST+02:00:00" }, // 27
    { "(UTC-03:00) Montevideo", "true", "UYT+03:00:00UYST+02:00:00" }, // 28
    { "(UTC-03:00) Salvador", "true", "BRT+03:00:00" }, // 29
    { "(UTC-02:00) Fernando de Noronha, South Georgia", "none", "FNT+02:00:00" }, // 30
    { "(UTC-01:00) Azores", "true", "AZOT+01:00:00AZOST+00:00:00" }, // 31
    { "(UTC-01:00) Cape Verde Is.", "none", "CVT+01:00:00" }, // 32
    { "(UTC) Casablanca", "none", "WET+00:00:00WEST-01:00:00" }, // 33
    { "(UTC) Dublin, Edinburgh, Lisbon, London", "true", "GMT+00:00:00BST-01:00:00" }, // 34
    { "(UTC) Monrovia, Reykjavik", "none", "GMT+00:00:00" }, // 35
    { "(UTC+01:00) Amsterdam, Berlin, Bern, Rme, Stockholm, Vienna", "true", "CET-01:00:00CEST-02:00:00" }, // 36
    { "(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague", "true", "CET-01:00:00CEST-02:00:00" }, // 37
    { "(UTC+01:00) Brussels, Copenhagen, Madrid, Paris", "true", "CET-01:00:00CEST-02:00:00" }, // 38
    { "(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb", "true", "CET-01:00:00CEST-02:00:00" }, // 39
    { "(UTC+01:00) West Central Africa", "none", "WAT-01:00:00" }, // 40
    { "(UTC+01:00) Windhoek", "true", "WAT-01:00:00WAST-02:00:00" }, // 41
    { "(UTC+02:00) Amman", "true", "EET-02:00:00EEST-03:00:00" }, // 42
    { "(UTC+02:00) Athens, Bucharest", "true", "EET-02:00:00EEST-03:00:00" }, // 43
    { "(UTC+02:00) Beirut", "true", "EET-02:00:00EEST-03:00:00" }, // 44
    { "(UTC+02:00) Cairo", "none", "EET-02:00:00" }, // 45
    { "(UTC+02:00) Damascus", "true", "EET-02:00:00EEST-03:00:00" }, // 46
    { "(UTC+02:00) Harare, Pretoria", "none", "SAST-02:00:00" }, // 47
    { "(UTC+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", "true", "EET-02:00:00EEST-03:00:00" }, // 48
    { "(UTC+02:00) Istanbul", "true", "EET-02:00:00EEST-03:00:00" }, // 49
    { "(UTC+02:00) Jerusalem", "true", "IST-02:00:00IDT-03:00:00" }, // 50
    { "(UTC+02:00) Nicosia", "true", "EET-02:00:00EEST-03:00:00" }, // 51
    { "(UTC+03:00) Baghdad", "none", "AST-03:00:00" }, // 52
    { "(UTC+03:00) Kaliningrad, Minsk", "none", "FET-03:00:00" }, // 53
    { "(UTC+03:00) Kuwait, Riyadh", "none", "AST-03:00:00" }, // 54
    { "(UTC+03:00) Nairobi", "none", "EAT-03:00:00" }, // 55
    { "(UTC+03:30) Tehran", "true", "IRST-03:30:00IRDT-04:30:00" }, // 56
    { "(UTC+04:00) Abu Dhabi, Muscat", "none", "GST-04:00:00" }, // 57
    { "(UTC+04:00) Baku", "true", "AZT-04:00:00AZST-05:00:00" }, // 58
    { "(UTC+04:00) Moscow, St. Petersburg, Volgograd", "none", "MSK-04:00:00" }, // 59
    { "(UTC+04:00) Port Louis", "none", "MUT-04:00:00" }, // 60
    { "(UTC+04:00) Tbilisi", "none", "GET-04:00:00" }, // 61
    { "(UTC+04:00) Yerevan", "true", "AMT-04:00:00AMST-05:00:00" }, // 62
    { "(UTC+04:30) Kabul", "none", "AFT-04:30:00" }, // 63
    { "(UTC+05:00) Islamabad, Karachi", "none", "PKT-05:00:00" }, // 64
    { "(UTC+05:00) Tashkent", "none", "UZT-05:00:00" }, // 65
    { "(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", "none", "IST-05:30:00" }, // 66
    { "(UTC+05:30) Sri Jayawardenepura", "none", "IST-05:30:00" }, // 67
    { "(UTC+05:45) Kathmandu", "none", "NPT-05:45:00" }, // 68
    { "(UTC+06:00) Astana", "none", "ALMT-06:00:00" }, // 69
    { "(UTC+06:00) Dhaka", "none", "BST-06:00:00" }, // 70
    { "(UTC+06:00) Ekaterinburg", "none", "YEKT-06:00:00" }, // 71
    { "(UTC+06:30) Yangon (Rangoon)", "none", "MMT-06:30:00" }, // 72
    { "(UTC+07:00) Bangkok, Hanoi, Jakarta", "none", "ICT-07:00:00" }, // 73
    { "(UTC+07:00) Novosibirsk", "none", "NOVT-07:00:00" }, // 74
    { "(UTC+08:00) Beijing, Chongqing, Urumqi", "none", "CST-08:00:00" }, // 75
    { "(UTC+08:00) Hong Kong SAR", "none", "HKT-08:00:00" }, // 76
    { "(UTC+08:00) Krasnoyarsk", "none", "KRAT-08:00:00" }, // 77
    { "(UTC+08:00) Kuala Lumpur, Singapore", "none", "SGT-08:00:00" }, // 78
    { "(UTC+08:00) Perth", "none", "AWST-08:00:00" }, // 79
    { "(UTC+08:00) Taipei", "none", "CST-08:00:00" }, // 80
    { "(UTC+08:00) Ulaanbaatar", "none", "ULAT-08:00:00" }, // 81
    { "(UTC+09:00) Irkutsk", "none", "IRKT-09:00:00" }, // 82
    { "(UTC+09:00) Osaka, Sapporo, Tokyo", "none", "JST-09:00:00" }, // 83
    { "(UTC+09:00) Seoul", "none", "KST-09:00:00" }, // 84
    { "(UTC+09:30) Adelaide", "true", "ACST-09:30:00ACDT-10:30:00" }, // 85
    { "(UTC+09:30) Darwin", "none", "ACST-09:30:00" }, // 86
    { "(UTC+10:00) Brisbane", "none", "AEST-10:00:00" }, // 87
    { "(UTC+10:00) Canberra, Melbourne, Sydney", "true", "AEST-10AEDT-11,M10.1.0,M4.1.0/3" }, // 88
    { "(UTC+10:00) Guam, Port Moresby", "none", "ChST-10:00:00" }, // 89
    { "(UTC+10:00) Hobart", "true", "AEST-10:00:00AEDT-11:00:00" }, // 90
    { "(UTC+10:00) Yakutsk", "none", "YAKT-10:00:00" }, // 91
    { "(UTC+11:00) Solomon Is., New Caledonia", "none", "SBT-11:00:00" }, // 92
    { "(UTC+11:00) Vladivostok", "none", "VLAT-11:00:00" }, // 93
    { "(UTC+12:00) Auckland, Wellington", "true", "NZST-12:00NZDT-13:00:00" }, // 94
    { "(UTC+12:00) Fiji", "custom", "FJT-12:00:00FJST-13:00:00" }, // 95
    { "(UTC+12:00) Magadan", "none", "MAGT-12:00:00" }, // 96
    { "(UTC+13:00) Nuku'alofa", "none", "TOT-13:00:00" }, // 97
    { "(UTC+13:00) Samoa", "true", "WST-13:00:00WST-14:00:00" }, // 98
    { "(UTC+14:00) Kiritimati", "none", "LINT-14:00:00" }, // 99
} };

constexpr ZTimeZone noZone { "", "", "" };

//==============================================================================
/** A cursor over the TZ text with the small readers of its grammar. */
struct TZReader
{
    juce::String::CharPointerType p;

    bool atEnd() const { return p.isEmpty(); }
    juce::juce_wchar peek() const { return *p; }

    bool accept(juce::juce_wchar c)
    {
        if (*p != c)
            return false;
        ++p;
        return true;
    }

    /** One to `maxDigits` decimal digits. */
    bool readNumber(int& value, int maxDigits)
    {
        int digits = 0;
        value = 0;
        while (digits < maxDigits && juce::CharacterFunctions::isDigit(*p))
        {
            value = value * 10 + (int) (*p - '0');
            ++p;
            ++digits;
        }
        return digits > 0;
    }

    /** A zone name: three or more letters, or "<" three or more of letters, digits, "+" and "-" ">". */
    bool readName(juce::String& name)
    {
        auto start = p;
        if (accept('<'))
        {
            auto inner = p;
            int length = 0;
            while ((juce::CharacterFunctions::isLetterOrDigit(*p) && *p < 128) || *p == '+' || *p == '-')
            {
                ++p;
                ++length;
            }
            if (length < 3 || ! accept('>'))
                return false;
            name = juce::String(inner, (size_t) length);
            return true;
        }

        int length = 0;
        while (juce::CharacterFunctions::isLetter(*p) && *p < 128)
        {
            ++p;
            ++length;
        }
        if (length < 3)
            return false;
        name = juce::String(start, (size_t) length);
        return true;
    }

    /** [+-]hh[:mm[:ss]] in seconds; hours up to maxHours. */
    bool readTime(int& seconds, int maxHours)
    {
        int sign = 1;
        if (accept('-'))
            sign = -1;
        else
            accept('+');

        int hours = 0, minutes = 0, secs = 0;
        if (! readNumber(hours, maxHours > 99 ? 3 : 2) || hours > maxHours)
            return false;
        if (accept(':'))
        {
            if (! readNumber(minutes, 2) || minutes > 59)
                return false;
            if (accept(':') && (! readNumber(secs, 2) || secs > 59))
                return false;
        }
        seconds = sign * (hours * 3600 + minutes * 60 + secs);
        return true;
    }

    /** Jn, n or Mm.w.d, optionally followed by /time. */
    bool readTransition()
    {
        int value = 0;
        if (accept('J'))
        {
            if (! readNumber(value, 3) || value < 1 || value > 365)
                return false;
        }
        else if (accept('M'))
        {
            int week = 0, day = 0;
            if (! readNumber(value, 2) || value < 1 || value > 12 || ! accept('.')
                || ! readNumber(week, 1) || week < 1 || week > 5 || ! accept('.')
                || ! readNumber(day, 1) || day > 6)
                return false;
        }
        else if (! readNumber(value, 3) || value > 365)
        {
            return false;
        }

        int time = 0;
        return ! accept('/') || readTime(time, 167);
    }
};
} // namespace

const ZTimeZone& ZgetTimeZone(int row) noexcept
{
    return (row >= 0 && row < ZNUM_TIME_ZONES) ? zones[(size_t) row] : noZone;
}

bool ZisTimeZoneDaylightSaving(int row) noexcept
{
    return std::string_view(ZgetTimeZone(row).dstFlag) == "true";
}

const char* ZgetTimeZoneTZText(int row) noexcept
{
    return ZgetTimeZone(row).tzText;
}

int ZfindTimeZoneByTZText(const juce::String& tzText) noexcept
{
    if (tzText.isEmpty())
        return 0;

    for (int row = 1; row < ZNUM_TIME_ZONES; ++row)
        if (tzText == zones[(size_t) row].tzText)
            return row;

    return 0;
}

bool ZparsePosixTZText(const juce::String& text, ZPosixTimeZone& zone)
{
    zone = {};
    TZReader reader { text.getCharPointer() };
    if (! reader.readName(zone.standardName) || ! reader.readTime(zone.standardOffset, 24))
        return false;
    if (reader.atEnd())
        return true;

    if (! reader.readName(zone.daylightName))
        return false;
    zone.hasDaylight = true;
    zone.daylightOffset = zone.standardOffset - 3600;
    if (! reader.atEnd() && reader.peek() != ',' && ! reader.readTime(zone.daylightOffset, 24))
        return false;

    if (reader.accept(','))
    {
        zone.hasRule = true;
        if (! reader.readTransition() || ! reader.accept(',') || ! reader.readTransition())
            return false;
    }
    return reader.atEnd();
}

bool ZisValidPosixTZText(const juce::String& text)
{
    ZPosixTimeZone zone;
    return ZparsePosixTZText(text, zone);
}
