#pragma once

#include "ZTestSupport.h"

#include <gtest/gtest.h>

/** Runs a python decoder body on an image file, with `data` holding its bytes and hashlib and
    struct imported; its output (the test fails when python does). */
inline juce::String ZrunImageDecoder(const juce::String& body, const juce::File& file)
{
    juce::uint32 exitCode = 0;
    const auto output = ZrunPython("import hashlib, struct, sys\nsys.stdout.reconfigure(encoding='utf-8')\ndata = open('"
                                       + file.getFullPathName() + "', 'rb').read()\n" + body,
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}

/** A python decoder of both 3rd-party control image layouts, written from their tables: it prints
    the entry count and the image's md5, then one line per entry, "name|flags|string type|decimals|
    scale|minimum|maximum|" followed by the path (Tolven layout) or "module/channel/aux/parameter"
    (Quarvine layout), and checks the fill of every byte nothing wrote. `data` holds the image. */
inline constexpr const char* ZthirdPartyImageDecoder = R"PY(
tolven = len(data) == 131072
count, base, size = (struct.unpack('>H', data[:2])[0], 2, 128) if tolven else (data[0], 1, 64)
lines = ['%d %s' % (count, hashlib.md5(data).hexdigest())]
for i in range(count):
    e = data[base + size * i:base + size * (i + 1)]
    name = e[:33]; text = name.split(b'\0')[0]
    assert name[len(text):] == b'\0' * (33 - len(text))
    head = '%s|%d|%d|%d|%d|%d|%d' % ((text.decode('utf-8'),) + tuple(e[33:36]) + struct.unpack('>Iii', e[36:48]))
    if tolven:
        path = e[48:112]; p = path.split(b'\0')[0]
        assert path[len(p):] == b'\0' * (64 - len(p)) and e[112:] == b'\xff' * 16
        lines.append(head + '|' + p.decode())
    else:
        lines.append(head + '|%d/%d/%d/%d' % struct.unpack('>IIII', e[48:64]))
assert data[base + size * count:] == b'\xff' * (len(data) - base - size * count)
print('\n'.join(lines))
)PY";
