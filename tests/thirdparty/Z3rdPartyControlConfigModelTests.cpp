#include "Z3rdPartyControlNameTestSupport.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyControlConfigModel.h"
#include "thirdparty/detail/Z3rdPartyTexts.h"

using ConfigModel = Z3rdPartyControlConfigModel;
using Z3rdPartyNameTest::NameSite;

namespace
{
/** Controls on Hall's audio output, one per parameter. */
class Z3rdPartyControlConfigModelTest : public NameSite
{
protected:
    Z3rdPartyControlConfigModelTest()
    {
        if (devices.size() != 2)
            return;
        hall = devices[0];
        hallOut = output(*hall);
        if (hallOut == nullptr)
            return;
        for (const int parameter : { Z3rdPartyNameTest::gain, Z3rdPartyNameTest::mute, Z3rdPartyNameTest::level,
                                     Z3rdPartyNameTest::polarity })
            controls.push_back(controlOf(*hall, *hallOut, parameter));
    }

    ZPanelTest::TestControl* control(int parameter) const { return controls[(size_t) parameter]; }

    /** Publishes `count` names on Hall's output under addresses no control uses. */
    void fillHall(int count, int limit)
    {
        hallOut->Zcreate3rdPartyList();
        hallOut->Zget3rdPartyList()->ZsetLimit(limit);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(0x7F000000 + i, "Filler" + juce::String(i)));
        listener.changes = 0;
    }

    ZQuarvineDSPDevice* hall = nullptr;
    ZDSPModuleComponent* hallOut = nullptr;
    std::vector<ZPanelTest::TestControl*> controls;
};
} // namespace

TEST_F(Z3rdPartyControlConfigModelTest, theFieldsShowWhatAnOutsideSystemNeedsOfTheParameter)
{
    ASSERT_EQ(controls.size(), 4u);
    const struct
    {
        int parameter;
        const char *dataType, *capability, *toggle, *increment, *rawMaximum, *rawMinimum;
    } cases[] = {
        { Z3rdPartyNameTest::gain, "Number", "Read and Write", "No", "Yes", "12000", "-100000" },
        { Z3rdPartyNameTest::mute, "Boolean", "Read and Write", "Yes", "No", "1", "0" },
        { Z3rdPartyNameTest::level, "Number", "Read Only", "No", "No", "24000", "-100000" },
        { Z3rdPartyNameTest::polarity, "None", "Read and Write", "No", "No", "1", "0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        ConfigModel model;
        model.ZsetControl(control(c.parameter));
        const auto& fields = model.ZgetFields();
        EXPECT_EQ(fields.name, "");
        EXPECT_EQ(fields.dataType, c.dataType);
        EXPECT_EQ(fields.capability, c.capability);
        EXPECT_EQ(fields.supportToggle, c.toggle);
        EXPECT_EQ(fields.supportIncrement, c.increment);
        EXPECT_EQ(fields.rawMaximum, c.rawMaximum);
        EXPECT_EQ(fields.rawMinimum, c.rawMinimum);
        EXPECT_EQ(fields.controlMaximum, control(c.parameter)->ZgetValueText(fields.rawMaximum.getIntValue()));
    }

    // The control's own range narrows the definition's.
    control(Z3rdPartyNameTest::gain)->ZsetMaximum(600);
    ConfigModel model;
    model.ZsetControl(control(Z3rdPartyNameTest::gain));
    EXPECT_EQ(model.ZgetFields().rawMaximum, "600");

    // The data type texts, and none for a code without one.
    EXPECT_EQ(
        (juce::StringArray { Z3rdPartyTexts::ZdataType(0), Z3rdPartyTexts::ZdataType(1), Z3rdPartyTexts::ZdataType(2),
                             Z3rdPartyTexts::ZdataType(3), Z3rdPartyTexts::ZdataType(4) }),
        (juce::StringArray { "None", "Boolean", "String", "Number", "" }));

    // Without a control every field is empty; a control of another kind is read only, with no type.
    model.ZsetControl(nullptr);
    EXPECT_EQ(model.ZgetFields().dataType, "");
    EXPECT_EQ(model.ZgetFields().rawMaximum, "");
    auto thirdParty = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
    thirdParty->ZcreateThirdPartyParameter();
    model.ZsetControl(thirdParty.get());
    EXPECT_EQ(model.ZgetFields().dataType, "None");
    EXPECT_EQ(model.ZgetFields().capability, "Read Only");
    EXPECT_EQ(model.ZgetFields().supportToggle, "Yes");
    EXPECT_FALSE(model.ZapplyName());
}

TEST_F(Z3rdPartyControlConfigModelTest, okAppliesANewAChangedOrAnEmptyNameAndStaysOpenOtherwise)
{
    ASSERT_EQ(controls.size(), 4u);
    auto* gain = control(Z3rdPartyNameTest::gain);
    ConfigModel model;
    model.ZsetControl(gain);

    // Nothing typed: nothing to do, the dialog stays; Cancel closes with 0.
    EXPECT_EQ(model.Zok(), ConfigModel::stayOpen);
    EXPECT_EQ(model.ZscreenResult(ConfigModel::screenCancel), ConfigModel::resultCancel);
    EXPECT_EQ(model.ZscreenResult(7), ConfigModel::stayOpen);

    // Create.
    model.ZnameChanged("HallGain");
    EXPECT_EQ(model.Zok(), ConfigModel::resultApplied);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_NE(savedList(*hallOut).find("N=\"HallGain\""), std::string::npos);
    EXPECT_EQ(model.ZgetLoadedName(), "HallGain");
    EXPECT_EQ(model.Zok(), ConfigModel::stayOpen) << "unchanged";

    // Rename, through a fresh fill as a reopened dialog does.
    model.ZsetControl(gain);
    EXPECT_EQ(model.ZgetFields().name, "HallGain");
    model.ZnameChanged("MainGain");
    EXPECT_EQ(model.ZscreenResult(ConfigModel::screenOk), ConfigModel::resultApplied);
    EXPECT_EQ(listener.changes, 2);
    EXPECT_EQ(savedList(*hallOut).find("HallGain"), std::string::npos);
    EXPECT_NE(savedList(*hallOut).find("N=\"MainGain\""), std::string::npos);

    // Clearing the name removes the entry.
    model.ZnameChanged("");
    EXPECT_EQ(model.Zok(), ConfigModel::resultApplied);
    EXPECT_EQ(listener.changes, 3);
    EXPECT_EQ(savedList(*hallOut).find("MainGain"), std::string::npos);
    EXPECT_EQ(hall->ZgetThirdPartyConfigCount(), 0);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Z3rdPartyControlConfigModelTest, namesAreCheckedWhileTypingAndOnReturn)
{
    ASSERT_EQ(controls.size(), 4u);
    ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(addressOf(*hallOut, Z3rdPartyNameTest::mute), "HallMute"));
    listener.changes = 0;
    ConfigModel model;
    model.ZsetControl(control(Z3rdPartyNameTest::gain));

    const struct
    {
        juce::String typed;
        bool onReturn;
        juce::String warning;
        int result;
    } cases[] = {
        { "Gain=1", false, ZgetMessageText(154) + "=", ConfigModel::stayOpen },
        { juce::String::repeatedString("g", 33), false, ZgetMessageText(280), ConfigModel::stayOpen },
        { "HallMute", true, ZgetMessageText(155), ConfigModel::stayOpen },
        { "", true, {}, ConfigModel::stayOpen }, // unchanged: nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        alerts.shown.clear();
        if (c.onReturn)
            EXPECT_EQ(model.ZnameReturnPressed(c.typed), c.result);
        else
            model.ZnameChanged(c.typed);
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? std::vector<juce::String>() : std::vector { c.warning });
        EXPECT_EQ(model.ZgetFields().name, "") << "the loaded name is back";
    }
    EXPECT_EQ(listener.changes, 0);

    model.ZnameChanged("Partial");
    model.ZnameEscapePressed();
    EXPECT_EQ(model.ZgetFields().name, "");

    // Return on a free name applies it as Ok does.
    EXPECT_EQ(model.ZnameReturnPressed("HallGain"), ConfigModel::resultApplied);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_NE(savedList(*hallOut).find("N=\"HallGain\""), std::string::npos);
}

TEST_F(Z3rdPartyControlConfigModelTest, aDeviceFullOfNamesRefusesAnotherWithItsLimit)
{
    ASSERT_EQ(controls.size(), 4u);
    const struct
    {
        int dspType;
        int filled;
        int limit;
    } cases[] = { { 0, 100, 100 }, { 1, 1000, 1000 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dspType);
        auto* gain = control(Z3rdPartyNameTest::gain);
        gain->ZsetDSPType(c.dspType);
        ASSERT_EQ(gain->ZgetBoundParameterDSPType(), c.dspType);
        fillHall(c.filled - 1, 2000);
        alerts.shown.clear();

        // One short of the limit the name is taken; at the limit the next is refused.
        ConfigModel model;
        model.ZsetControl(gain);
        model.ZnameChanged("LastOne");
        EXPECT_EQ(model.Zok(), ConfigModel::resultApplied);
        auto* mute = control(Z3rdPartyNameTest::mute);
        mute->ZsetDSPType(c.dspType);
        model.ZsetControl(mute);
        model.ZnameChanged("OneTooMany");
        EXPECT_EQ(model.Zok(), ConfigModel::stayOpen);
        EXPECT_EQ(warnings(), std::vector { ZgetMessageText(156) + juce::String(c.limit) });
        EXPECT_EQ(model.ZgetFields().name, "");
        EXPECT_EQ(hall->ZgetThirdPartyConfigCount(), c.limit);

        for (int i = 0; i < c.filled - 1; ++i)
            ASSERT_TRUE(hallOut->ZrequestRemove3rdPartyConfig(0x7F000000 + i));
        ASSERT_TRUE(gain->ZremoveBoundThirdPartyEntry());
    }
}
