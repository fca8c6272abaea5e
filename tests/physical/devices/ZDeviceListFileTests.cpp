#include "ZTestSupport.h"
#include "app/ZXMLFile.h"
#include "model/ZLogCapture.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDeviceListFile.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

#include <sys/stat.h>

namespace
{
/** A manager made afresh, with the device list file gone before and after. */
class ZDeviceListFileTest : public ::testing::Test
{
protected:
    ZDeviceListFileTest() { restart(); }

    ~ZDeviceListFileTest() override
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        listFile().deleteFile();
    }

    static juce::File listFile() { return ZPhysicalDeviceManager::ZgetDeviceListFile(); }

    /** As the next start of the program: a new manager. */
    ZPhysicalDeviceManager& restart(bool keepFile = false)
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        if (! keepFile)
            listFile().deleteFile();
        return *ZPhysicalDeviceManager::ZgetInstance();
    }

    static juce::String written(const std::vector<ZDeviceID::Ptr>& identities)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(ZwriteDeviceList(identities, stream));
        return stream.toUTF8();
    }

    static ZDeviceList parsed(const std::string& bytes)
    {
        ZDeviceList list;
        juce::String error;
        EXPECT_TRUE(ZparseDeviceList(bytes.data(), bytes.size(), "test", list, error)) << error;
        return list;
    }
};

template <typename Identity>
Identity* makeFamilyIdentity(juce::int64 id, const juce::String& name)
{
    auto* identity = new Identity();
    identity->ZsetDeviceID64(id);
    identity->ZsetDeviceName(name);
    return identity;
}
} // namespace

TEST_F(ZDeviceListFileTest, theListIsAPrivateWellFormedFileWithoutAnyFormOfThePasswords)
{
    auto& manager = restart();
    const juce::String passwords[] = { "Alpha#1", juce::String::fromUTF8("b\xc3\xa9ta pass") };

    auto* quarvine = makeFamilyIdentity<ZQuarvineDeviceID>(1001, "Stage <left>");
    auto* tolven = makeFamilyIdentity<ZTolvenDeviceID>(1002, "Hall");
    const std::uint8_t dns[4] = { 10, 77, 0, 53 };
    tolven->ZsetDNSAddress(dns);
    tolven->ZsetNTP(true);
    tolven->ZsetTimeZone("Europe/Berlin");
    tolven->ZsetDevicePassword(passwords[1]);
    ZQuarvineDeviceProxy quarvineProxy(quarvine);
    ZTolvenDSPDeviceProxy tolvenProxy(tolven);
    ZIP232DeviceProxy bridgeProxy(makeFamilyIdentity<ZIP232DeviceID>(1003, "Bridge"));
    for (auto* proxy : std::initializer_list<ZDeviceProxy*> { &quarvineProxy, &tolvenProxy, &bridgeProxy })
        manager.ZproxyAddedHandler(proxy);

    auto* hall = dynamic_cast<ZTolvenDSPPhysicalDevice*>(manager.ZgetPhysicalDevice(1002));
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(dynamic_cast<ZQuarvinePhysicalDevice*>(manager.ZgetPhysicalDevice(1001))
                    ->ZsetLoginPassword(passwords[0], true));
    EXPECT_TRUE(hall->ZsetLoginPassword(passwords[1], false));

    // Written at once, through a temporary file that is gone again, readable by the owner only.
    ASSERT_TRUE(listFile().existsAsFile());
    EXPECT_EQ(listFile().getParentDirectory().findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(listFile().getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", listFile().getFullPathName() }, lint), 0) << lint;

    const auto bytes = ZreadFileBytes(listFile());
    for (const auto& password : passwords)
    {
        const std::string utf8 = password.toStdString();
        const juce::MemoryBlock raw(utf8.data(), utf8.size());
        const juce::String forms[] = { password,
                                       password.toUpperCase(),
                                       password.toLowerCase(),
                                       raw.toBase64Encoding(),
                                       juce::String::toHexString(raw.getData(), (int) raw.getSize(), 0),
                                       juce::SHA256(raw).toHexString(),
                                       ZescapeXML(password) };
        for (const auto& form : forms)
            EXPECT_EQ(bytes.find(form.toStdString()), std::string::npos) << form;
    }
    EXPECT_EQ(bytes.find("PASSWORD0"), std::string::npos);
    EXPECT_EQ(bytes.find("LOCAL_PASS="), std::string::npos);

    // One element per Quarvine-family device with its settings; the bridge is not remembered.
    const auto list = parsed(bytes);
    ASSERT_EQ(list.identities.size(), 2u);
    EXPECT_EQ(juce::String(list.identities[0]->ZgetXMLElementName()), "DEVICE_QUARVINE");
    EXPECT_EQ(list.identities[0]->ZgetDeviceName(), "Stage <left>");
    const auto* readTolven = dynamic_cast<const ZTolvenDeviceID*>(list.identities[1].get());
    ASSERT_NE(readTolven, nullptr);
    EXPECT_EQ(readTolven->ZgetDNSText(), "10.77.0.53");
    EXPECT_TRUE(readTolven->ZgetNTP());
    EXPECT_EQ(readTolven->ZgetTimeZone(), "Europe/Berlin");
    EXPECT_TRUE(readTolven->ZisLoginPasswordEqualTo(passwords[1]));
    EXPECT_FALSE(readTolven->ZisLoginPasswordEqualTo("b"));

    // What was read writes the same bytes again.
    EXPECT_EQ(written(list.identities).toStdString(), bytes);

    // At the next start the remembered password goes into the new proxy of that device.
    for (auto* proxy : std::initializer_list<ZDeviceProxy*> { &quarvineProxy, &tolvenProxy, &bridgeProxy })
        manager.ZproxyRemovedHandler(proxy);
    auto& next = restart(true);
    next.ZloadDeviceListXML();
    EXPECT_EQ(next.ZgetNumRememberedIdentities(), 2);
    auto* fresh = makeFamilyIdentity<ZTolvenDeviceID>(1002, "Hall");
    fresh->ZsetDevicePassword(passwords[1]);
    ZTolvenDSPDeviceProxy freshProxy(fresh);
    EXPECT_FALSE(freshProxy.ZisAccessGranted());
    next.ZproxyAddedHandler(&freshProxy);
    EXPECT_TRUE(freshProxy.ZisAccessGranted());
    next.ZproxyRemovedHandler(&freshProxy);
}

TEST_F(ZDeviceListFileTest, aClearPasswordOfAnOlderListIsReadAndRewrittenAsADigest)
{
    const std::string older = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZANVOR>\n<ZANVOR_HEADER XML_TYPE=\"4\"/>\n"
                              "<DEVICE_TOLVEN ID=\"77\" NAME=\"Old\" LOCAL_PASS=\"clear-old-1\">\n</DEVICE_TOLVEN>\n"
                              "<DEVICE_DANTE ID=\"78\" NAME=\"Later\">\n</DEVICE_DANTE>\n<UNKNOWN_THING ID=\"79\"/>\n"
                              "</ZANVOR>\n";
    listFile().replaceWithData(older.data(), older.size());

    auto& manager = restart(true);
    manager.ZloadDeviceListXML();
    EXPECT_EQ(manager.ZgetNumRememberedIdentities(), 1);
    const auto remembered = manager.ZgetRememberedIdentity(77);
    ASSERT_NE(remembered, nullptr);
    EXPECT_TRUE(dynamic_cast<const ZTolvenDeviceID*>(remembered.get())->ZisLoginPasswordEqualTo("clear-old-1"));

    const auto bytes = ZreadFileBytes(listFile());
    EXPECT_EQ(bytes.find("clear-old-1"), std::string::npos);
    EXPECT_NE(bytes.find("LOCAL_PASS_SHA256="), std::string::npos);
}

TEST_F(ZDeviceListFileTest, aMissingOrRefusedListGivesOneWarningAndRemembersNothing)
{
    const char* const contents[] = {
        nullptr, // no file
        "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"/><DEVICE_QUARVINE ID=\"5\"",
        "<OTHER><ZANVOR_HEADER XML_TYPE=\"4\"/><DEVICE_QUARVINE ID=\"5\"/></OTHER>",
        "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"1\"/><DEVICE_QUARVINE ID=\"5\"/></ZANVOR>",
        "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"/><DEVICE_QUARVINE ID=\"5\" NAME=\"\xff\"/></ZANVOR>",
        "",
    };
    for (const auto* content : contents)
    {
        auto& manager = restart();
        if (content != nullptr)
            listFile().replaceWithData(content, std::strlen(content));
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        manager.ZloadDeviceListXML();
        int warnings = 0;
        for (const auto& line : log.lines())
            warnings += juce::String(line).startsWith("ZPhysicalDeviceManager::ZloadDeviceListXML: ") ? 1 : 0;
        EXPECT_EQ(warnings, 1) << (content != nullptr ? content : "missing");
        EXPECT_EQ(manager.ZgetNumRememberedIdentities(), 0);

        // The line is a warning, not an error.
        log.clear();
        ZsetLogThreshold(ZLOG_ERROR);
        manager.ZloadDeviceListXML();
        for (const auto& line : log.lines())
            EXPECT_FALSE(juce::String(line).startsWith("ZPhysicalDeviceManager")) << line;
    }
}
