#include "gui/ZObjectPropertyDisplay.h"

#include "app/ZLog.h"
#include "gui/ZBaseActionButton.h"
#include "gui/ZBaseActionList.h"
#include "gui/ZBasePercentageBar.h"
#include "gui/ZBooleanCheckBox.h"
#include "gui/ZBooleanComboBox.h"
#include "gui/ZColorComboBox.h"
#include "gui/ZDateSelectorBox.h"
#include "gui/ZFileSelectionBox.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUILink.h"
#include "gui/ZInt32InputTextBox.h"
#include "gui/ZInt64InputTextBox.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZMultilineInputTextBox.h"
#include "gui/ZNumberComboBox.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZStringComboBox.h"
#include "gui/ZTimeSelectorBox.h"
#include "model/ZComponent.h"
#include "model/ZUndoableContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
using Kind = ZPropertyEditorKind;

constexpr int firstRowY = 20;
constexpr int rowGap = 2;
constexpr int groupGap = 30;
constexpr int labelHeight = 18;
constexpr int actionListFirstRow = 18, actionListRowPitch = 35;
constexpr double warningLevel = 0.9, alarmLevel = 0.999;

std::unique_ptr<ZPropertyInputBox> makeBox(Kind kind)
{
    switch (kind)
    {
        case Kind::text:
            return std::make_unique<ZStringInputTextBox>();
        case Kind::multiLine:
        case Kind::script:
            return std::make_unique<ZMultilineInputTextBox>();
        case Kind::int32:
            return std::make_unique<ZInt32InputTextBox>();
        case Kind::int64:
            return std::make_unique<ZInt64InputTextBox>();
        case Kind::colour:
            return std::make_unique<ZColorComboBox>();
        case Kind::numberCombo:
            return std::make_unique<ZNumberComboBox>();
        case Kind::stringCombo:
            return std::make_unique<ZStringComboBox>();
        case Kind::booleanCombo:
            return std::make_unique<ZBooleanComboBox>();
        case Kind::checkBox:
            return std::make_unique<ZBooleanCheckBox>();
        case Kind::date:
            return std::make_unique<ZDateSelectorBox>();
        case Kind::time:
            return std::make_unique<ZTimeSelectorBox>();
        case Kind::file:
            return std::make_unique<ZFileSelectionBox>();
        case Kind::actionButton:
            return std::make_unique<ZBaseActionButton>();
        case Kind::actionList:
            return std::make_unique<ZBaseActionList>();
        case Kind::percentage:
            return std::make_unique<ZBasePercentageBar>();
    }
    return nullptr;
}

bool isCombo(Kind kind) noexcept
{
    return kind == Kind::numberCombo || kind == Kind::stringCombo;
}

/** The undo group of one edit, closed however the edit ends. */
class UndoGroup
{
public:
    explicit UndoGroup(ZUndoableContainer* containerToUse) : container(containerToUse)
    {
        if (container != nullptr)
            container->ZbeginUndoGroup();
    }
    ~UndoGroup() { close(); }

    void close()
    {
        if (container != nullptr)
            container->ZendUndoGroup();
        container = nullptr;
    }

private:
    ZUndoableContainer* container;

    JUCE_DECLARE_NON_COPYABLE(UndoGroup)
};
} // namespace

ZObjectPropertyDisplay::ZObjectPropertyDisplay()
{
    const auto& texts = ZPropertyIdentifiers::ZgetTexts();
    const auto labelFont = juce::Font(ZgetStandardFontHeights().h12, juce::Font::plain);

    for (int kind = 0; kind < ZPropertyIdentifiers::kindCount; ++kind)
    {
        const int count = ZPropertyIdentifiers::ZgetKind(kind).boxes;
        for (int i = 0; i < count; ++i)
            if (auto box = makeBox(static_cast<Kind>(kind)))
                boxes[(size_t) kind].push_back(std::move(box));
        numBoxes += (int) boxes[(size_t) kind].size();
    }

    for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
    {
        auto& label = labels[(size_t) id];
        label.setFont(labelFont);
        label.setJustificationType(juce::Justification::centredRight);
        label.setColour(juce::Label::textColourId, juce::Colour(labelColour));
        label.setText(texts.labels[id], juce::dontSendNotification);
        if (texts.tooltips[id].isNotEmpty())
            label.setTooltip(texts.tooltips[id]);
        addChildComponent(label);
    }

    std::array<int, ZPropertyIdentifiers::kindCount> used {};
    for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
    {
        const auto& identifier = ZPropertyIdentifiers::ZgetIdentifier(id);
        const int kind = static_cast<int>(identifier.kind);
        auto& row = rows[(size_t) id];
        row.y = -1;
        if (! ZPropertyIdentifiers::ZisValidKind(kind) || used[(size_t) kind] >= (int) boxes[(size_t) kind].size())
        {
            row.height = 0;
            row.boxNumber = -1;
            ZwriteLog(ZLOG_ERROR, "ZObjectPropertyDisplay::ZObjectPropertyDisplay: Unknown property editor");
            continue;
        }
        row.boxNumber = used[(size_t) kind]++;
        row.box = boxes[(size_t) kind][(size_t) row.boxNumber].get();
        row.height = ZPropertyIdentifiers::ZgetKind(kind).rowHeight;

        switch (identifier.kind)
        {
            case Kind::numberCombo:
            case Kind::stringCombo:
                if (identifier.list != 0)
                {
                    const auto& list = ZPropertyIdentifiers::ZgetChoiceList(identifier.list);
                    static_cast<ZBaseComboBox*>(row.box)->ZsetItems(list.names, list.values);
                }
                break;
            case Kind::file:
                if (identifier.fileExtension != nullptr)
                    static_cast<ZFileSelectionBox*>(row.box)->ZsetFileExtension(identifier.fileExtension);
                break;
            case Kind::actionList:
                static_cast<ZBaseActionList*>(row.box)->ZsetKeepLastEntry();
                break;
            case Kind::percentage:
                static_cast<ZBasePercentageBar*>(row.box)->ZsetLimits(warningLevel, alarmLevel);
                break;
            default:
                break;
        }

        groupHeight[(size_t) identifier.group] += row.height + rowGap;
        groupIds[(size_t) identifier.group].push_back(id);
        row.box->ZaddListener(this);
        row.box->ZsetPropertyID(id);
        addAndMakeVisible(row.box->ZgetComponent());
        row.box->ZsetVisible(false);
    }
}

ZObjectPropertyDisplay::~ZObjectPropertyDisplay()
{
    forgetObjects();
    for (auto& row : rows)
        if (row.box != nullptr)
            row.box->ZremoveListener(this);
    removeAllChildren();
}

//==============================================================================
void ZObjectPropertyDisplay::ZsetDisplaySize(int newWidth, int newVisibleHeight)
{
    ZASSERT_MESSAGE_THREAD();
    width = juce::jmax(newWidth, minimumWidth);
    visibleHeight = newVisibleHeight;
    ZlayoutProperties();
}

void ZObjectPropertyDisplay::beginShowing(Source kind, ZUndoableContainer* newUndoContainer, bool editable,
                                          bool interactive)
{
    ZASSERT_MESSAGE_THREAD();
    ++showCount;
    source = kind;
    undoContainer = newUndoContainer;
    editableFlag = editable;
    interactiveFlag = interactive;
    views.clear();
    forgetObjects();
    display = nullptr;
}

void ZObjectPropertyDisplay::forgetObjects()
{
    for (auto* object : objects)
        object->ZremoveListener(this);
    objects.clear();
}

bool ZObjectPropertyDisplay::isShownObject(const ZComponent* object) const
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void ZObjectPropertyDisplay::ZcomponentDestroyed(ZComponent& component)
{
    // Only the ZComponent part is left: the pointer is compared, never used.
    objects.erase(std::remove(objects.begin(), objects.end(), &component), objects.end());
}

template <typename View>
void ZObjectPropertyDisplay::showViews(Source kind, ZUndoableContainer* newUndoContainer,
                                       const juce::Array<View*>& newViews, bool editable, bool interactive)
{
    beginShowing(kind, newUndoContainer, editable, interactive);
    views.reserve((size_t) newViews.size());
    for (auto* view : newViews)
        if (view != nullptr)
            views.emplace_back(static_cast<ZGUIComponent*>(view));
    fillFromSource();
    ZrefreshPropertyGroups();
}

void ZObjectPropertyDisplay::ZshowComponentProperties(ZUndoableContainer* newUndoContainer,
                                                      const juce::Array<ZGUIComponent*>& newViews, bool editable,
                                                      bool interactive)
{
    showViews(Source::components, newUndoContainer, newViews, editable, interactive);
}

void ZObjectPropertyDisplay::ZshowLinkProperties(ZUndoableContainer* newUndoContainer,
                                                 const juce::Array<ZGUILink*>& links, bool editable, bool interactive)
{
    showViews(Source::links, newUndoContainer, links, editable, interactive);
}

void ZObjectPropertyDisplay::ZshowIOProperties(ZUndoableContainer* newUndoContainer, const juce::Array<ZGUIIO*>& points,
                                               bool editable, bool interactive)
{
    showViews(Source::ioPoints, newUndoContainer, points, editable, interactive);
}

void ZObjectPropertyDisplay::ZshowObjectProperties(ZUndoableContainer* newUndoContainer,
                                                   const juce::Array<ZComponent*>& newObjects, bool editable,
                                                   bool interactive)
{
    beginShowing(Source::objects, newUndoContainer, editable, interactive);
    for (auto* object : newObjects)
        if (object != nullptr && ! isShownObject(object))
        {
            object->ZaddListener(this);
            objects.push_back(object);
        }
    fillFromSource();
    ZrefreshPropertyGroups();
}

void ZObjectPropertyDisplay::ZshowDisplayProperties(ZUndoableContainer* newUndoContainer,
                                                    ZSelectableDisplay* newDisplay, bool editable, bool interactive)
{
    beginShowing(Source::display, newUndoContainer, editable, interactive);
    display = newDisplay;
    fillFromSource();
    ZrefreshPropertyGroups();
}

void ZObjectPropertyDisplay::clearShownFlags()
{
    propertySet.Zclear();
    groupShown.fill(false);
    for (auto& row : rows)
        row.shown = false;
}

void ZObjectPropertyDisplay::fillFromSource()
{
    clearShownFlags();
    if (source == Source::display)
    {
        if (auto* object = displayedObject())
            object->ZfillPropertyList(propertySet, editableFlag, interactiveFlag);
        return;
    }
    // A copy: an object may delete another while it reports.
    const auto shownObjects = objects;
    for (auto* object : shownObjects)
        if (isShownObject(object))
            object->ZfillPropertyList(propertySet, editableFlag, interactiveFlag);
    for (const auto& held : views)
        if (auto* view = held.get())
            view->ZfillPropertyList(propertySet, editableFlag, interactiveFlag);
}

ZBaseObject* ZObjectPropertyDisplay::displayedObject() const
{
    // The display's rows are those of the object it is: its editor.
    return dynamic_cast<ZBaseObject*>(display.get());
}

bool ZObjectPropertyDisplay::hasLiveSource() const
{
    if (source == Source::display)
        return displayedObject() != nullptr;
    if (! objects.empty())
        return true;
    for (const auto& held : views)
        if (held.get() != nullptr)
            return true;
    return false;
}

ZBaseObject* ZObjectPropertyDisplay::undoSubjectOf(Source kind, ZGUIComponent& view)
{
    auto* model = view.ZgetDataModel();
    if (model == nullptr)
        return nullptr;
    // A point is part of its block: the block's snapshot is what brings the point back.
    return kind == Source::ioPoints ? model->ZgetParent() : model;
}

//==============================================================================
void ZObjectPropertyDisplay::ZrefreshPropertyGroups()
{
    ZASSERT_MESSAGE_THREAD();
    for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
    {
        const auto* slot = propertySet.ZgetSlot(id);
        auto& row = rows[(size_t) id];
        row.shown = slot != nullptr && slot->ZhasValue();
        if (! row.shown)
            continue;
        groupShown[(size_t) ZPropertyIdentifiers::ZgetIdentifier(id).group] = true;
        ZshowPropertySlot(id, *slot);
    }
    ZlayoutProperties();
    repaint();
}

void ZObjectPropertyDisplay::ZshowPropertySlot(int propertyId, const ZObjectPropertySlot& slot)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZObjectPropertySet::ZisValidPropertyID(propertyId))
        return;
    const auto& identifier = ZPropertyIdentifiers::ZgetIdentifier(propertyId);
    auto& row = rows[(size_t) propertyId];
    auto* box = row.box;
    if (box == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZObjectPropertyDisplay::ZObjectPropertyDisplay: Unknown property type");
        return;
    }

    const auto& value = slot.ZgetValue();
    const bool enabled = ! slot.ZisReadOnly() && (! slot.ZisMultiple() || ! identifier.oneObjectOnly);
    if (isCombo(identifier.kind))
    {
        auto* combo = static_cast<ZBaseComboBox*>(box);
        if (identifier.list == 0)
            combo->ZsetItems(slot.ZgetChoiceNames(), slot.ZgetChoiceValues());
        else if (identifier.list == ZPropertyIdentifiers::timeoutList)
        {
            const auto& list = ZPropertyIdentifiers::ZgetChoiceListShowing(identifier.list, static_cast<int>(value));
            combo->ZsetItems(list.names, list.values);
        }
    }
    box->ZsetEnabled(enabled);
    box->ZsetSelectionState(slot.ZisMultiple(), slot.ZisEqual());

    switch (identifier.kind)
    {
        case Kind::text:
        case Kind::multiLine:
        case Kind::script:
        case Kind::date:
        case Kind::time:
            static_cast<ZStringInputTextBox*>(box)->ZsetValue(value.toString());
            break;
        case Kind::int32:
            static_cast<ZInt32InputTextBox*>(box)->ZsetValue(static_cast<int>(value));
            break;
        case Kind::int64:
            static_cast<ZInt64InputTextBox*>(box)->ZsetValue(static_cast<juce::int64>(value));
            break;
        case Kind::colour:
            static_cast<ZColorComboBox*>(box)->ZsetValueText(value.toString());
            break;
        case Kind::numberCombo:
            static_cast<ZNumberComboBox*>(box)->ZsetValue(static_cast<int>(value));
            break;
        case Kind::stringCombo:
            static_cast<ZStringComboBox*>(box)->ZsetValueText(value.toString());
            break;
        case Kind::booleanCombo:
            static_cast<ZBooleanComboBox*>(box)->ZsetValue(static_cast<bool>(value));
            break;
        case Kind::checkBox:
            static_cast<ZBooleanCheckBox*>(box)->ZsetValue(static_cast<bool>(value));
            break;
        case Kind::file:
            static_cast<ZFileSelectionBox*>(box)->ZsetValueText(value.toString());
            break;
        case Kind::actionButton:
            static_cast<ZBaseActionButton*>(box)->ZsetText(value.toString());
            break;
        case Kind::actionList:
        {
            const auto* entries = value.getArray();
            static_cast<ZBaseActionList*>(box)->ZsetEntries(entries);
            // Rows past the list's last one are not shown, so they take no height either.
            const int shownEntries = juce::jmin(entries != nullptr ? entries->size() : 0, ZBaseActionList::maxRows);
            row.height = actionListFirstRow + actionListRowPitch * shownEntries;
            break;
        }
        case Kind::percentage:
            static_cast<ZBasePercentageBar*>(box)->ZsetPercentage(static_cast<double>(value));
            break;
        default:
            ZwriteLog(ZLOG_ERROR, "ZObjectPropertyDisplay::ZObjectPropertyDisplay: Unknown property type");
            break;
    }
}

//==============================================================================
void ZObjectPropertyDisplay::ZlayoutProperties()
{
    ZASSERT_MESSAGE_THREAD();
    const int labelWidth = juce::jlimit(40, 100, (width - 12) / 3);
    const int boxX = labelWidth + 25;
    const int boxWidth = juce::jmax(0, width - 12 - labelWidth - 35);
    const int actionListWidth = juce::jmax(0, width - 32);

    int y = firstRowY;
    for (int group = 0; group < ZPropertyIdentifiers::groupCount; ++group)
    {
        groupHeight[(size_t) group] = 0;
        const bool shownGroup = groupShown[(size_t) group];
        for (const int id : groupIds[(size_t) group])
        {
            auto& row = rows[(size_t) id];
            auto& label = labels[(size_t) id];
            if (! shownGroup || ! row.shown)
            {
                row.y = -1;
                row.box->ZsetVisible(false);
                label.setVisible(false);
                continue;
            }
            row.box->ZsetVisible(true);
            if (ZPropertyIdentifiers::ZgetIdentifier(id).kind == Kind::actionList)
                row.box->ZsetBounds(10, y, actionListWidth, row.height);
            else
                row.box->ZsetBounds(boxX, y, boxWidth, row.height);
            row.y = y;
            y += row.height + rowGap;
            groupHeight[(size_t) group] += row.height + rowGap;
            label.setBounds(5, row.y, labelWidth + 20, labelHeight);
            label.setVisible(true);
        }
        if (shownGroup)
            y += groupGap;
    }

    int contentHeight = y - 22;
    if (contentHeight < 20)
        contentHeight = 0;
    setBounds(0, 0, contentHeight <= visibleHeight ? width : juce::jmax(0, width - scrollBarWidth), contentHeight);
}

void ZObjectPropertyDisplay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour));
    g.setFont(ZgetStandardFontHeights().h11);
    const auto& headers = ZPropertyIdentifiers::ZgetTexts().headers;
    const int frameWidth = getWidth() - 10;

    int y = 3;
    for (int group = 0; group < ZPropertyIdentifiers::groupCount; ++group)
    {
        if (! groupShown[(size_t) group])
            continue;
        const int height = groupHeight[(size_t) group];
        g.setColour(juce::Colour(frameColour));
        g.drawRoundedRectangle(5.0f, (float) y, (float) frameWidth, (float) (height + 24), 5.0f, 2.0f);
        g.setColour(juce::Colour(headerColour));
        g.drawText(headers[group], 10, y + 3, frameWidth - 10, 15, juce::Justification::centredLeft, true);
        y += height + groupGap;
    }
}

//==============================================================================
void ZObjectPropertyDisplay::ZpropertyDataChangedHandler(int propertyId, juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    // The source as it stands now: an object may open a modal box whose loop shows another
    // selection, or deletes views, before the next object is called.
    const auto kind = source;
    const auto heldViews = views;
    const juce::WeakReference<ZSelectableDisplay> heldDisplay = display;
    const auto showCountAtStart = showCount;
    const bool editable = editableFlag, interactive = interactiveFlag;
    const juce::Component::SafePointer<ZObjectPropertyDisplay> self(this);

    // Nothing of the source left (a closed editor): its container may have gone with it.
    auto* undo = hasLiveSource() && kind != Source::display ? undoContainer : nullptr;
    UndoGroup group(undo);

    clearShownFlags();
    const auto stillShowing = [&] { return self != nullptr && showCount == showCountAtStart; };

    if (kind == Source::display)
    {
        if (auto* object = dynamic_cast<ZBaseObject*>(heldDisplay.get()))
        {
            object->ZsetPropertyValue(propertyId, value);
            if (stillShowing())
                if (auto* again = dynamic_cast<ZBaseObject*>(heldDisplay.get()))
                    again->ZfillPropertyList(propertySet, editable, interactive);
        }
    }
    else if (kind == Source::objects)
    {
        // Objects are followed only while they are the source: a new selection shown from inside
        // the edit leaves the rest of them unreached.
        const auto heldObjects = objects;
        for (auto* object : heldObjects)
        {
            if (! stillShowing() || ! isShownObject(object))
                continue;
            if (undo != nullptr)
                undo->ZpushUndoBuffer(ZUndoEntry::modify, object);
            object->ZsetPropertyValue(propertyId, value);
            if (stillShowing() && isShownObject(object))
                object->ZfillPropertyList(propertySet, editable, interactive);
        }
    }
    else
    {
        for (const auto& held : heldViews)
        {
            auto* view = held.get();
            if (view == nullptr)
                continue;
            if (undo != nullptr)
                if (auto* subject = undoSubjectOf(kind, *view))
                    undo->ZpushUndoBuffer(ZUndoEntry::modify, subject);
            view->ZsetPropertyValue(propertyId, value);
            if (! stillShowing())
                continue;
            if (auto* again = held.get())
                again->ZfillPropertyList(propertySet, editable, interactive);
        }
    }

    group.close();
    if (stillShowing())
        ZrefreshPropertyGroups();
}

//==============================================================================
ZPropertyInputBox* ZObjectPropertyDisplay::ZgetBox(int propertyId) const
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) ? rows[(size_t) propertyId].box : nullptr;
}

juce::Label* ZObjectPropertyDisplay::ZgetLabel(int propertyId)
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) ? &labels[(size_t) propertyId] : nullptr;
}

bool ZObjectPropertyDisplay::ZisSlotShown(int propertyId) const
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) && rows[(size_t) propertyId].shown;
}

bool ZObjectPropertyDisplay::ZisGroupShown(int group) const
{
    return group >= 0 && group < ZPropertyIdentifiers::groupCount && groupShown[(size_t) group];
}

int ZObjectPropertyDisplay::ZgetRowY(int propertyId) const
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) ? rows[(size_t) propertyId].y : -1;
}

int ZObjectPropertyDisplay::ZgetRowHeight(int propertyId) const
{
    return ZObjectPropertySet::ZisValidPropertyID(propertyId) ? rows[(size_t) propertyId].height : 0;
}

int ZObjectPropertyDisplay::ZgetGroupHeight(int group) const
{
    return group >= 0 && group < ZPropertyIdentifiers::groupCount ? groupHeight[(size_t) group] : 0;
}
