#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{
juce::var bytesVar(const void* data, size_t size)
{
    juce::Array<juce::var> list;
    for (size_t i = 0; i < size; ++i)
        list.add((int) static_cast<const juce::uint8*>(data)[i]);
    return list;
}

juce::var bytesVar(const juce::MemoryBlock& block)
{
    return bytesVar(block.getData(), block.getSize());
}

int pick(juce::Random& random, std::initializer_list<int> choices)
{
    return choices.begin()[random.nextInt((int) choices.size())];
}

/** Random settings, now and then outside the documented values. */
juce::DynamicObject::Ptr randomSettings(juce::Random& random)
{
    juce::DynamicObject::Ptr settings = new juce::DynamicObject();
    settings->setProperty("sf", pick(random, { 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, -1 }));
    settings->setProperty("st", random.nextInt(2));
    settings->setProperty("sr", random.nextInt(256));
    settings->setProperty("et", pick(random, { 0, 0, 1, 2, 3, 4, 4, 7 }));
    settings->setProperty("er", random.nextInt(256));
    settings->setProperty("cs", pick(random, { 0, 1, 1, 2, 2, 3, 3, 4 }));
    settings->setProperty("css", random.nextInt(10) - 1);
    settings->setProperty("csl", random.nextInt(7) - 1);
    settings->setProperty("vf", pick(random, { 0, 1, 1, 1, 2, 3, 4, 5, 5, 6 }));
    settings->setProperty("dec", random.nextInt(7) - 1);
    settings->setProperty("rvs", random.nextInt(12) - 1);
    settings->setProperty("rvl", random.nextInt(8) - 1);
    return settings;
}

/** The identity of the settings, read from its element as a project file gives it. */
std::unique_ptr<ZDSP3rdPartyParameterID> identityOf(const juce::DynamicObject& s, const juce::String& resultText)
{
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    const auto set = [&](const char* key, const char* property) { element.setAttribute(key, (int) s.getProperty(property)); };
    element.setAttribute("WRITE_ENABLE", "TRUE");
    element.setAttribute("READ_ENABLE", "TRUE");
    set("STRING_FORMAT", "sf");
    set("START_TYPE", "st");
    set("START_RAW", "sr");
    set("END_TYPE", "et");
    set("END_RAW", "er");
    set("CHECK_SUM", "cs");
    set("CHECK_SUM_START", "css");
    set("CHECK_SUM_LENGTH", "csl");
    set("VALUE_FORMAT", "vf");
    set("DSP_DECIMAL", "dec");
    set("READ_RESULT_VALUE_START", "rvs");
    set("READ_RESULT_VALUE_LENGTH", "rvl");
    element.setAttribute("READ_RESULT_RAW", resultText);

    auto identity = std::make_unique<ZDSP3rdPartyParameterID>();
    identity->ZloadXML(element);
    return identity;
}

/** A raw text for the string format: pieces of digits, hex letters, signs and stray characters. */
juce::String randomRawText(juce::Random& random, int stringFormat)
{
    if (random.nextInt(60) == 0)
        return juce::String::repeatedString("a", 1020 + random.nextInt(8)) + (random.nextBool() ? juce::String::fromUTF8("\xc3\xa9") : "");

    static const char* const pieces[] = { "0", "1", "7", "9", "12", "255", "256", "99", "a", "F", "ff", "1ff", "0x",
                                          "-", "+", "-1", "-0", " ", " ", ",", ",", "\t", "z", "x41", "00000000000000000012" };
    juce::String text;
    const int count = random.nextInt(12);
    for (int i = 0; i < count; ++i)
    {
        if (stringFormat == 0 && random.nextInt(6) == 0)
            text += juce::String::fromUTF8("\xc3\xa4\xe2\x82\xac");
        text += pieces[random.nextInt((int) std::size(pieces))];
    }
    return text;
}

juce::var randomBytes(juce::Random& random, int maximumLength, juce::MemoryBlock& block)
{
    block.setSize((size_t) random.nextInt(maximumLength + 1));
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = (char) (random.nextInt(5) == 0 ? pick(random, { 0, 0x7F, 0x80, 0xFF }) : random.nextInt(256));
    return bytesVar(block);
}

/** Bytes of a decimal text for a value field. */
void randomValueText(juce::Random& random, juce::uint8* target, int length)
{
    static const char characters[] = "0123456789012345678901234567890123456789.-+ e";
    for (int i = 0; i < length; ++i)
        target[i] = (juce::uint8) characters[random.nextInt((int) sizeof(characters) - 1)];
}

/** Settings whose fields lie inside the result bytes, as a configured identity has them; gives the
    result text (hexadecimal bytes). */
juce::String coherentReplySettings(juce::Random& random, juce::DynamicObject& settings)
{
    const int count = 4 + random.nextInt(7);
    juce::StringArray pieces;
    for (int i = 0; i < count; ++i)
        pieces.add(juce::String::toHexString(random.nextInt(256)));

    const int startLength = (int) settings.getProperty("st") == 1 ? 1 : 0;
    const int valueFormat = 1 + random.nextInt(5);
    const int valueLength = valueFormat == 1 ? 1 + random.nextInt(4) : (int) std::array { 0, 0, 4, 2, 1, 3 }[(size_t) valueFormat];
    const int checkLength = 1 + random.nextInt(2);
    settings.setProperty("sf", 1);
    settings.setProperty("vf", valueFormat);
    settings.setProperty("rvl", valueLength);
    settings.setProperty("rvs", startLength + 1 + random.nextInt(count - valueLength + 1));
    settings.setProperty("csl", checkLength);
    settings.setProperty("css", startLength + 1 + random.nextInt(count - checkLength + 1));
    return pieces.joinIntoString(" ");
}

juce::int32 randomValue(juce::Random& random)
{
    switch (random.nextInt(4))
    {
        case 0: return random.nextInt(200) - 100;
        case 1: return random.nextInt(200000) - 100000;
        case 2: return pick(random, { 0, -1, 95, 96, 9216, 884735, 2147483647, -2147483647 - 1 });
        default: return random.nextInt();
    }
}
} // namespace

// An independent implementation, written in python from the description of the formats, must give
// the same bytes, checksums, values and reply decisions as the identity on random cases.
TEST(ZThirdPartyCrossCheck, conversionsChecksumsValuesAndRepliesAgreeWithPython)
{
    juce::Random random(31);
    juce::Array<juce::var> cases;

    for (int i = 0; i < 2500; ++i)
    {
        auto record = randomSettings(random);
        const auto identity = identityOf(*record, {});
        const auto text = randomRawText(random, identity->ZgetStringFormat());
        juce::MemoryBlock bytes;
        juce::StringArray tokens;
        const bool converted = identity->ZconvertRawText(text, bytes, tokens, true);
        record->setProperty("type", "raw");
        record->setProperty("text", text);
        record->setProperty("ok", converted);
        record->setProperty("bytes", bytesVar(bytes));
        record->setProperty("tokens", converted ? juce::var(tokens) : juce::var(juce::StringArray()));
        cases.add(juce::var(record.get()));
    }

    for (int i = 0; i < 2500; ++i)
    {
        auto record = randomSettings(random);
        const auto identity = identityOf(*record, {});
        juce::MemoryBlock message;
        record->setProperty("type", "sum");
        record->setProperty("message", randomBytes(random, 12, message));

        juce::MemoryBlock applied(message);
        const bool appliedOK = identity->ZapplyChecksum(applied);
        record->setProperty("applyOK", appliedOK);
        record->setProperty("applied", bytesVar(applied));

        juce::Array<juce::var> candidates, verdicts;
        juce::MemoryBlock corrupt(applied);
        if (! corrupt.isEmpty())
        {
            const auto at = (size_t) random.nextInt((int) corrupt.getSize());
            corrupt[at] = (char) (corrupt[at] + 1 + random.nextInt(255));
        }
        for (const auto* candidate : { &message, &applied, &corrupt })
        {
            candidates.add(bytesVar(*candidate));
            verdicts.add(identity->ZverifyChecksum(*candidate));
        }
        record->setProperty("candidates", candidates);
        record->setProperty("verdicts", verdicts);
        cases.add(juce::var(record.get()));
    }

    for (int i = 0; i < 3000; ++i)
    {
        auto record = randomSettings(random);
        const auto identity = identityOf(*record, {});
        const int format = pick(random, { 0, 1, 1, 2, 3, 4, 5, 5, 6 });
        const int length = random.nextInt(10) - 1;
        const auto value = randomValue(random);
        juce::MemoryBlock encoded((size_t) std::max(length, 0));
        const bool encodedOK = identity->ZencodeRawValue(format, static_cast<juce::uint8*>(encoded.getData()), length, value);
        juce::int32 decoded = 555;
        const bool decodedOK = encodedOK && identity->ZdecodeRawValue(format, static_cast<const juce::uint8*>(encoded.getData()), length, decoded);

        juce::MemoryBlock raw;
        randomBytes(random, 9, raw);
        if (format == 1 && random.nextBool())
            randomValueText(random, static_cast<juce::uint8*>(raw.getData()), (int) raw.getSize());
        juce::int32 rawValue = 555;
        const bool rawOK = identity->ZdecodeRawValue(format, static_cast<const juce::uint8*>(raw.getData()), (int) raw.getSize(), rawValue);

        record->setProperty("type", "value");
        record->setProperty("format", format);
        record->setProperty("length", length);
        record->setProperty("value", value);
        record->setProperty("encOK", encodedOK);
        record->setProperty("enc", encodedOK ? bytesVar(encoded) : juce::var(juce::Array<juce::var>()));
        record->setProperty("decOK", decodedOK);
        record->setProperty("decValue", decoded);
        record->setProperty("raw", bytesVar(raw));
        record->setProperty("rawOK", rawOK);
        record->setProperty("rawValue", rawValue);
        cases.add(juce::var(record.get()));
    }

    for (int i = 0; i < 1500; ++i)
    {
        auto record = randomSettings(random);
        auto resultText = randomRawText(random, (int) record->getProperty("sf"));
        if (random.nextInt(10) < 7)
            resultText = coherentReplySettings(random, *record);
        const auto identity = identityOf(*record, resultText);
        const auto& result = identity->ZgetReadResultBytes();

        juce::Array<juce::var> replies, matches, reads, values;
        for (int r = 0; r < 3; ++r)
        {
            juce::MemoryBlock reply(result);
            auto* bytes = static_cast<juce::uint8*>(reply.getData());
            const int start = identity->ZgetReadResultValueStart() - 1;
            const int length = std::min(identity->ZgetReadResultValueLength(), (int) reply.getSize() - start);
            if (start >= 0 && length > 0)
            {
                if (identity->ZgetValueFormat() == 1)
                    randomValueText(random, bytes + start, length);
                else
                    for (int k = 0; k < length; ++k)
                        bytes[start + k] = (juce::uint8) random.nextInt(256);
            }
            if (random.nextInt(10) < 7)
                identity->ZapplyChecksum(reply);
            switch (random.nextInt(8))
            {
                case 0: if (! reply.isEmpty()) reply.setSize(reply.getSize() - 1 - (size_t) random.nextInt((int) reply.getSize())); break;
                case 1: reply.append("\x41", 1); break;
                case 2: if (! reply.isEmpty()) reply[(size_t) random.nextInt((int) reply.getSize())] ^= 0x20; break;
                default: break;
            }

            juce::int32 value = 555;
            replies.add(bytesVar(reply));
            matches.add(identity->ZmatchesReadResult(reply.getData(), (int) reply.getSize()));
            reads.add(identity->ZreadValueFromReply(reply, value));
            values.add(value);
        }
        record->setProperty("type", "reply");
        record->setProperty("text", resultText);
        record->setProperty("replies", replies);
        record->setProperty("matches", matches);
        record->setProperty("reads", reads);
        record->setProperty("values", values);
        cases.add(juce::var(record.get()));
    }

    ZTempFolder folder;
    const auto data = folder.ZgetChildFile("cases.json");
    ASSERT_TRUE(data.replaceWithText(juce::JSON::toString(juce::var(cases), true)));

    const juce::String script = "data_path = " + juce::JSON::toString(data.getFullPathName()) + R"PY(
import json, math, re

INT32_MIN, INT32_MAX = -2 ** 31, 2 ** 31 - 1
DBL_MAX = 1.7976931348623157e308
BLANKS = " \t\n\r\v\f"

def s8(b):
    return b - 256 if b >= 128 else b

def s32(x):
    x &= 0xFFFFFFFF
    return x - 2 ** 32 if x >= 2 ** 31 else x

def clamp32(x):
    return max(INT32_MIN, min(INT32_MAX, x))

def blanks_and_sign(t):
    """Where a C number starts after its blanks and sign, and whether it is negative."""
    i = 0
    while i < len(t) and t[i] in BLANKS:
        i += 1
    if i < len(t) and t[i] in "+-":
        return i + 1, t[i] == "-"
    return i, False

def c_integer(t):
    """Blanks, a sign, digits: C's reading of an integer; no digits give 0."""
    i, negative = blanks_and_sign(t)
    value = 0
    while i < len(t) and "0" <= t[i] <= "9":
        value = value * 10 + ord(t[i]) - 48
        i += 1
    return -value if negative else value

NUMBER = re.compile(r"(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")

def c_real(t):
    i, negative = blanks_and_sign(t)
    m = NUMBER.match(t, i)
    if not m:
        return 0.0
    v = float(m.group(0))
    if math.isinf(v):
        v = DBL_MAX
    return -v if negative else v

def truncate_decimal(x):
    if math.isnan(x):
        return 0
    if math.isinf(x):
        return INT32_MAX if x > 0 else INT32_MIN
    nearest = float(round(x))
    # Within rounding error (four units in the last place) of a whole number: that number.
    whole = nearest if abs(x - nearest) <= 4 * 2.0 ** -52 * abs(nearest) else float(math.trunc(x))
    return clamp32(int(whole))

class Identity:
    def __init__(self, c):
        self.sf, self.st, self.sr, self.et, self.er = c["sf"], c["st"], c["sr"], c["et"], c["er"]
        self.cs, self.css, self.csl = c["cs"], c["css"], c["csl"]
        if self.cs == 0:
            self.css = self.csl = -1
        self.vf, self.dec, self.rvs, self.rvl = c["vf"], c["dec"], c["rvs"], c["rvl"]

    def start_bytes(self):
        return [self.sr] if self.st == 1 else []

    def end_bytes(self):
        return {1: [0x0D], 2: [0x0A], 3: [0x0D, 0x0A], 4: [self.er]}.get(self.et, [])

    # Raw texts: plain text, or hexadecimal or decimal bytes separated by blanks or commas.
    def convert(self, text):
        if text == "":
            return True, [], []
        if len(text.encode("utf-8")) > 1024:
            return False, [], []
        if self.sf == 0:
            body, tokens = list(text.encode("utf-8")), list(text)
        elif self.sf in (1, 2, 3, 4):
            separator = " " if self.sf in (1, 3) else ","
            body, tokens, position = [], [], 0
            while position < len(text):
                end = text.find(separator, position)
                if end < 0:
                    end = len(text)
                if end == position:
                    position += 1
                    continue
                piece = text[position:end]
                if self.sf in (1, 2):
                    digits = "".join(ch for ch in piece if ch in "0123456789abcdefABCDEF")
                    value = int(digits, 16) if digits else 0
                else:
                    value = c_integer(piece)
                if not 0 <= value <= 255:
                    return False, [], []
                body.append(value)
                tokens.append(piece)
                position = end + 1
        else:
            return False, [], []
        block = self.start_bytes() + body + self.end_bytes()
        if self.cs != 0:
            return self.apply(block), block, tokens
        return True, block, tokens

    def field_fits(self, n):
        return self.css > len(self.start_bytes()) and n >= self.css + self.csl + len(self.end_bytes()) - 1

    def apply(self, m):
        n, s, e = len(m), len(self.start_bytes()), len(self.end_bytes())
        if n < 1:
            return False
        if self.cs == 3:
            if n < 3:
                return False
            c = n - e - 1
            m[c] = (sum(m[:c]) % 256) % 96 + 32
            return True
        if self.cs == 0:
            return True
        if not self.field_fits(n):
            return False
        p, q = self.css - 1, self.csl
        for i in range(q):
            m[p + i] = 0
        if self.cs in (1, 2):
            first = 0 if self.cs == 1 else s
            total = sum(s8(b) for b in m[first:n - e]) & 0xFFFFFFFF
            for i in range(q):
                m[p + i] = (total >> (8 * i)) & 0xFF if i < 4 else 0
        return True

    def verify(self, m):
        n, s, e = len(m), len(self.start_bytes()), len(self.end_bytes())
        if n < 1:
            return False
        if self.cs == 0:
            return True
        if self.cs == 3:
            if n < 3:
                return False
            c = n - e - 1
            total = sum(m[:c])
            return m[c] in ((total % 256) % 96 + 32, (total & 0xFFFFFFFF) % 96 + 32)
        if not self.field_fits(n):
            return False
        if self.cs not in (1, 2):
            return True
        p, q = self.css - 1, self.csl
        own = list(m)
        self.apply(own)
        if own[p:p + q] == m[p:p + q]:
            return True
        first = 0 if self.cs == 1 else s
        total = (sum(m[first:n - e]) - sum(m[p:p + q])) & 0xFFFFFFFF
        return all(m[p + q - 1 - j] == ((total >> (8 * j)) & 0xFF if j < 4 else 0) for j in range(q))

    def matches(self, reply, result):
        n, e = len(reply), len(self.end_bytes())
        if n < 1 or n > len(result):
            return False
        skipped = set()
        if self.cs in (1, 2):
            skipped |= set(range(self.css - 1, self.css - 1 + self.csl))
        elif self.cs == 3:
            skipped.add(n - e - 1)
        if self.vf != 0:
            skipped |= set(range(self.rvs - 1, self.rvs - 1 + self.rvl))
        return all(reply[i] == result[i] for i in range(n) if i not in skipped)

    def encode(self, fmt, length, value):
        if length < 1:
            return False, []
        if fmt == 1:
            if 1 <= self.dec <= 4:
                text = "%0*.*f" % (length, self.dec, value / 10 ** self.dec)
            else:
                text = "%0*d" % (length, value)
            return True, list(text[:length].encode("ascii"))
        if fmt in (2, 3, 4):
            if length != {2: 4, 3: 2, 4: 1}[fmt]:
                return False, []
            return True, [(value >> (8 * (length - 1 - i))) & 0xFF for i in range(length)]
        if fmt == 5:
            digits = [0] * length
            for i in reversed(range(length)):
                sign = -1 if value < 0 else 1
                digits[i] = (sign * (abs(value) % 96) + 32) & 0xFF
                value = sign * (abs(value) // 96)
            return True, digits
        return False, []

    def decode(self, fmt, b):
        if fmt == 1:
            text = bytes(b).decode("latin-1")
            if 1 <= self.dec <= 4:
                return True, truncate_decimal(c_real(text) * 10 ** self.dec)
            return True, clamp32(c_integer(text))
        if fmt == 2 and len(b) == 4:
            return True, s32(int.from_bytes(bytes(b), "big"))
        if fmt == 3 and len(b) == 2:
            return True, int.from_bytes(bytes(b), "big")
        if fmt == 4 and len(b) == 1:
            return True, s8(b[0])
        if fmt == 5:
            value = 0
            for byte in b:
                value = (value * 96 + byte - 32) & 0xFFFFFFFF
            return True, s32(value)
        return False, None

    def read(self, reply, result, value):
        n, e = len(reply), len(self.end_bytes())
        if n < 1 or not self.verify(reply) or not self.matches(reply, result):
            return False, value
        v = self.rvs
        if v < 1:
            return False, value
        length = self.rvl
        if self.vf == 1:
            if v >= n:
                return False, value
            if n < v + length + e - 1:
                length = n - e - v + 1
        elif self.vf in (2, 3, 4, 5):
            if n < v + length + e - 1:
                return False, value
        else:
            return False, 0
        if length < 0 or v - 1 + length > n:
            return False, value
        ok, decoded = self.decode(self.vf, reply[v - 1:v - 1 + length])
        return (True, decoded) if ok else (False, value)

mismatches, count, accepted = [], 0, {"reads": 0, "verifies": 0}
def check(index, what, mine, theirs):
    global count
    count += 1
    if mine != theirs and len(mismatches) < 20:
        mismatches.append("case %d %s: python %r program %r" % (index, what, mine, theirs))

for index, c in enumerate(json.load(open(data_path, encoding="utf-8"))):
    identity = Identity(c)
    kind = c["type"]
    if kind == "raw":
        ok, block, tokens = identity.convert(c["text"])
        check(index, "converts", ok, c["ok"])
        check(index, "bytes", block, c["bytes"])
        if ok:
            check(index, "tokens", tokens, c["tokens"])
    elif kind == "sum":
        applied = list(c["message"])
        ok = identity.apply(applied)
        check(index, "applies", ok, c["applyOK"])
        check(index, "applied", applied, c["applied"])
        for candidate, verdict in zip(c["candidates"], c["verdicts"]):
            check(index, "verifies %r" % candidate, identity.verify(candidate), verdict)
            accepted["verifies"] += verdict
    elif kind == "value":
        ok, encoded = identity.encode(c["format"], c["length"], c["value"])
        check(index, "encodes", ok, c["encOK"])
        if ok:
            check(index, "encoded", encoded, c["enc"])
            decoded_ok, decoded = identity.decode(c["format"], encoded)
            check(index, "decodes", (decoded_ok, decoded if decoded_ok else 555), (c["decOK"], c["decValue"]))
        raw_ok, raw_value = identity.decode(c["format"], c["raw"])
        check(index, "decodes %r" % c["raw"], (raw_ok, raw_value if raw_ok else 555), (c["rawOK"], c["rawValue"]))
    else:
        _, result, _ = identity.convert(c["text"])
        for reply, match, read, value in zip(c["replies"], c["matches"], c["reads"], c["values"]):
            check(index, "matches %r" % reply, identity.matches(reply, result), match)
            check(index, "reads %r" % reply, identity.read(reply, result, 555), (read, value))
            accepted["reads"] += read

print("checked", count, accepted["reads"], accepted["verifies"])
for line in mismatches:
    print(line)
)PY";

    juce::uint32 exitCode = 0;
    const auto output = ZrunPython(script, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    const auto lines = juce::StringArray::fromLines(output.trim());
    const auto figures = juce::StringArray::fromTokens(lines[0], " ", "");
    ASSERT_EQ(figures.size(), 4) << output;
    EXPECT_EQ(figures[0], "checked");
    EXPECT_GT(figures[1].getIntValue(), 20000) << output;
    EXPECT_GT(figures[2].getIntValue(), 500) << "replies read: " << output;
    EXPECT_GT(figures[3].getIntValue(), 2000) << "checksums accepted: " << output;
    EXPECT_EQ(lines.size(), 1) << output;
}
