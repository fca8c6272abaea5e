#include "services/ZKelbrandorService.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "net/ZURLCurlClientConnection.h"
#include "services/ZKelbrandorInterface.h"

namespace K = ZKelbrandorInterface;

namespace
{
juce::String kelbrandorJSONString(const juce::String& text)
{
    return "\"" + ZDSPKelbrandorNetlist::ZescapeJSON(text) + "\"";
}

/** "/files" + the path with each part percent-encoded (letters, digits and "-._~" stay); empty
    when the path is not "/" followed by a relative plain path. */
juce::String kelbrandorFilePathOf(const juce::String& path)
{
    if (! path.startsWithChar('/') || ! ZisRelativePlainPath(path.substring(1)))
        return {};
    juce::String encoded(K::filesPath);
    const char* hex = "0123456789ABCDEF";
    for (const auto* p = path.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80
            && (juce::CharacterFunctions::isLetterOrDigit(char(c)) || c == '-' || c == '.' || c == '_' || c == '~'
                || c == '/'))
            encoded << char(c);
        else
            encoded << '%' << hex[c >> 4] << hex[c & 0xF];
    }
    return encoded;
}

bool isKelbrandorJSONNumber(const juce::String& text)
{
    auto p = text.getCharPointer();
    const auto digit = [](juce::juce_wchar c) { return c >= '0' && c <= '9'; };
    if (*p == '-')
        ++p;
    if (*p == '0')
        ++p;
    else if (digit(*p))
        while (digit(*p))
            ++p;
    else
        return false;
    if (*p == '.')
    {
        ++p;
        if (! digit(*p))
            return false;
        while (digit(*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (! digit(*p))
            return false;
        while (digit(*p))
            ++p;
    }
    return p.isEmpty();
}

bool isKelbrandorJSONString(const juce::String& text)
{
    auto p = text.getCharPointer();
    if (*p != '"')
        return false;
    ++p;
    for (;;)
    {
        const auto c = *p;
        if (c == 0 || c < 0x20)
            return false;
        ++p;
        if (c == '"')
            return p.isEmpty();
        if (c == '\\')
        {
            const auto escaped = *p;
            if (escaped == 'u')
            {
                ++p;
                for (int i = 0; i < 4; ++i, ++p)
                    if (juce::CharacterFunctions::getHexDigitValue(*p) < 0)
                        return false;
                continue;
            }
            if (escaped == 0 || juce::String("\"\\/bfnrt").indexOfChar(escaped) < 0)
                return false;
            ++p;
        }
    }
}
} // namespace

//==============================================================================
bool ZKelbrandorService::ZisPlainJSONValue(const juce::String& value)
{
    const auto text = value.trim();
    return text == "true" || text == "false" || text == "null" || isKelbrandorJSONNumber(text)
        || isKelbrandorJSONString(text);
}

bool ZKelbrandorService::ZmakeSetBody(const juce::String& resource, const juce::String& value, juce::String& body)
{
    // The value goes into the body as it is: only one plain JSON value may, so that no text can
    // close the object and add members of its own.
    if (! ZisPlainJSONValue(value))
        return false;
    body = "{\n\"action\":\"set\",\n\"resource\":[{" + kelbrandorJSONString(resource) + ":" + value.trim() + "}]\n}";
    return true;
}

juce::String ZKelbrandorService::ZmakeGetBody(const juce::String& resource)
{
    return "{\n\"action\":\"get\",\n\"resource\":[" + kelbrandorJSONString(resource) + "]\n}";
}

juce::String ZKelbrandorService::ZmakeCommandBody(const juce::String& resource, const juce::String& argument)
{
    return "{\n\"action\":\"command\",\n\"resource\":[" + kelbrandorJSONString(resource) + "],\n\"arguments\":["
        + kelbrandorJSONString(argument) + "]\n}";
}

bool ZKelbrandorService::ZreadValueFromReply(const juce::String& reply, const juce::String& resource,
                                             juce::String& value, juce::String& error)
{
    value.clear();
    juce::var parsed;
    const auto result = K::ZreadJSON(reply, parsed);
    if (result.failed())
    {
        error = result.getErrorMessage();
        return false;
    }
    if (auto* object = parsed.isObject() ? parsed.getDynamicObject() : nullptr)
        for (const auto& property : object->getProperties())
            if (property.name.toString() == resource)
            {
                value = property.value.toString();
                break;
            }
    return true;
}

//==============================================================================
ZKelbrandorDeviceID* ZKelbrandorService::kelbrandorIdentity(ZDeviceID* identity)
{
    return dynamic_cast<ZKelbrandorDeviceID*>(identity);
}

std::shared_ptr<ZURLCurlClientConnection> ZKelbrandorService::requestConnection(ZKelbrandorDeviceID& device,
                                                                                const char* operation)
{
    auto connection = zgetHTTPClientConnection(device.ZgetDeviceID64(), device.ZgetIPText());
    if (connection == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZKelbrandorService::") + operation + ": Error getting connection client.");
    return connection;
}

bool ZKelbrandorService::ZsendDSPWrite(ZDeviceID* identity, const juce::String& resource, const juce::String& value,
                                       int& status)
{
    auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    juce::String body;
    if (! ZmakeSetBody(resource, value, body))
    {
        ZwriteLog(ZLOG_ERROR, "ZKelbrandorService::ZsendDSPWrite: the value is not one JSON value; nothing sent");
        return false;
    }
    const auto connection = requestConnection(*device, "ZsendDSPWrite");
    if (connection == nullptr)
        return false;
    connection->ZsendRequest(urlOf(device->ZgetIPText(), K::apiPath), "POST", "", body, status);
    return status == 200;
}

bool ZKelbrandorService::ZsendDSPRead(ZDeviceID* identity, const juce::String& resource, juce::String& value,
                                      int& status)
{
    auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    value.clear();
    const auto connection = requestConnection(*device, "ZsendDSPRead");
    if (connection == nullptr)
        return false;
    const auto reply =
        connection->ZsendRequest(urlOf(device->ZgetIPText(), K::apiPath), "POST", "", ZmakeGetBody(resource), status);
    if (status != 200)
        return false;
    juce::String error;
    if (! ZreadValueFromReply(reply, resource, value, error))
    {
        ZwriteLogString(ZLOG_ERROR, "ZKelbrandorDSPDeviceProxy->ZsendDSPRead: invalid value format: " + error);
        return false;
    }
    return true;
}

bool ZKelbrandorService::sendFile(ZDeviceID* identity, const juce::String& path, const char* operation,
                                  const std::function<void(ZURLCurlClientConnection&, const juce::String&)>& post)
{
    auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    const auto target = kelbrandorFilePathOf(path);
    if (target.isEmpty())
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZKelbrandorService::") + operation
                            + ": not a plain device path, nothing sent: " + path.substring(0, 200));
        return false;
    }
    const auto connection = requestConnection(*device, operation);
    if (connection == nullptr)
        return false;
    post(*connection, urlOf(device->ZgetIPText(), target));
    return true;
}

bool ZKelbrandorService::ZloadDeviceFile(ZDeviceID* identity, const juce::String& path, const juce::String& text,
                                         int& status)
{
    return sendFile(identity, path, "ZloadDeviceFile",
                    [&](ZURLCurlClientConnection& connection, const juce::String& url)
                    { connection.ZsendRequest(url, "POST", K::textFileHeader, text, status); })
        && status == 200;
}

bool ZKelbrandorService::ZloadDeviceBinaryFile(ZDeviceID* identity, const juce::String& path, const void* data,
                                               int length, int& status)
{
    return sendFile(identity, path, "ZloadDeviceBinaryFile",
                    [&](ZURLCurlClientConnection& connection, const juce::String& url)
                    { connection.ZsendBinaryRequest(url, data, length, status); })
        && status == 200;
}

bool ZKelbrandorService::ZreadDeviceCurrentValue(ZDeviceID* identity, juce::String& reply, int& status)
{
    auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    const auto connection = requestConnection(*device, "ZreadDeviceCurrentValue");
    if (connection == nullptr)
        return false;
    reply = connection->ZsendRequest(urlOf(device->ZgetIPText(), K::currentValuePath), "GET", "", "", status);
    ZwriteLogString(ZLOG_ERROR, "Current Value returned \n" + reply.substring(0, 65536));
    return status == 200;
}

bool ZKelbrandorService::ZsendDevicePresetRecall(ZDeviceID* identity, const juce::String& argument, int& status)
{
    auto* device = kelbrandorIdentity(identity);
    if (device == nullptr)
        return false;
    const auto connection = requestConnection(*device, "ZsendDevicePresetRecall");
    if (connection == nullptr)
        return false;
    connection->ZsendRequest(urlOf(device->ZgetIPText(), K::apiPath), "POST", "",
                             ZmakeCommandBody(K::presetRecallResource, argument), status);
    return status == 200;
}
