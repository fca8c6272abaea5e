#pragma once

#include "definitions/ZStaticNameTables.h"
#include "model/ZNamedComponent.h"

class ZIO;
class ZLink;

/** The named component that has input and output points and so can be linked: DSP modules,
    control-logic blocks, project and system-view devices.

    It keeps its points in two ordered lists (in-out points in the input list; a point's position is
    its number), saves them as child elements sorted by the element tags of its class, reads both the
    older (IN/OUT children) and the current file form, re-attaches its links after a load or a paste,
    and carries link-tag and label changes to partner points when its definition pairs them.

    A list holds at most 256 points: a further point in a file, or a rebuild asking for more, is
    refused with a log line, so every point the component has is written, disconnected and deleted.
    The component owns its points. Building the points from the definition is the subclasses'
    work. Message thread only.
*/
class ZConnectivityComponent : public ZNamedComponent
{
public:
    static constexpr int maxPoints = 256;

    /** The definition id of the point class of a point kind (280000 + kind). */
    static constexpr int pointTypeIdBase = 280000;

    ZConnectivityComponent();
    ~ZConnectivityComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The named part, the tag tables and counts, then the target rebuilds its points from its
        definition and takes a copy of each point at the same index. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The sizable part, then the points in the older or the current form (see the class). */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The sizable body, then every input point and every output point; false at the first failed
        write. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The sizable drawing, then the points in two columns. */
    bool ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                   int& handleCounter) override;
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                         int& handleCounter, juce::uint32 colour) override;

    /** Stores the id, looks the definition up and rebuilds the points. */
    void ZsetDefinitionID(int newDefinitionId) override;

    /** The component's row, then a row per arriving link of its input points ("None" without). */
    void ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                      bool topLevel, int& itemCounter, int& subItemCounter) override;

    bool ZsetModifiedFlag(bool flag) override;

    /** Partner points: when the definition pairs inputs and outputs (SUPPORT_PROPAGATE) and the call
        asks for propagation, the request goes on to the output point with the same kind, group,
        group index and number. */
    bool ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                           juce::String& message) override;
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    void Zdisconnect() override;
    void ZsetOwnerComponent(ZComponent* owner) override;

    //==============================================================================
    /** Builds the point lists from the definition; the base cannot and answers false. */
    virtual bool ZreConstructIOPointsFromDefinition();

    /** False when a link from the start component to this one would close a signal loop. Blocks
        that compile walk downstream along their links and mark each block they visit with the
        stamp, so that one walk visits a block once; the tag is passed on unchanged. Components
        that carry no signal answer true. */
    virtual bool ZcheckSignalLoop(ZConnectivityComponent* start, int tag, int stamp);

    /** A stamp no earlier loop check used: a process-wide counter, because two checks within the
        same clock tick must not share one (the second would walk nothing and miss the loop). */
    static int ZnextSignalLoopStamp() noexcept;

    //==============================================================================
    /** Attaches or detaches a link at the point of that index (see the point's operations); an index
        without a suitable point is refused with a log line. */
    bool ZconnectInputPoint(int index, ZLink* link);
    bool ZconnectInOutDestPoint(int index, ZLink* link);
    bool ZdisconnectInputPoint(int index, ZLink* link);
    bool ZdisconnectOutputPoint(int index, ZLink* link);
    bool ZdisconnectInOutSourcePoint(int index, ZLink* link);
    bool ZdisconnectInOutDestPoint(int index, ZLink* link);

    /** Every point attaches its links again (after a load); false when any failed. */
    bool ZreConnectComponentLinks();

    /** Re-creates, from this pasted copy, the links of the model component that lead to components
        pasted with it. */
    bool ZreConnectComponentLinksFromPastedObjects(const ZConnectivityComponent* model,
                                                   const juce::Array<juce::uint16>& copiedIds,
                                                   const juce::Array<juce::uint16>& newIds, int dx, int dy);

    /** True when no output link of this component (other than the excepted point's) carries the tag
        name; logged and false when the output list holds a point that is not an output. */
    bool ZcheckLinkTagName(const juce::String& tagName, const ZIO* exceptedPoint) const;

    /** Appends the shown label of every point from the start index to the count (empty where the
        list has no point). */
    void ZgetInputPointLabels(juce::StringArray& labels, int start) const;
    void ZgetOutputPointLabels(juce::StringArray& labels, int start) const;

    //==============================================================================
    ZIO* ZgetInputPoint(int index) const;
    ZIO* ZgetOutputPoint(int index) const;
    int ZgetNumInputPoints() const noexcept { return numInputs; }
    int ZgetNumOutputPoints() const noexcept { return numOutputs; }
    /** The points in list order (the component keeps owning them). */
    juce::Array<ZIO*> ZgetInputPoints() const { return { inputPoints.begin(), inputPoints.size() }; }
    juce::Array<ZIO*> ZgetOutputPoints() const { return { outputPoints.begin(), outputPoints.size() }; }
    bool ZisChannelOffsetDone() const noexcept { return channelOffsetDone; }
    int ZgetInputOffset() const noexcept { return inputOffset; }
    int ZgetOutputOffset() const noexcept { return outputOffset; }
    const ZNameTables::ZIOTagSet* ZgetTagSet() const noexcept { return tagSet; }

    /** Whether the definition pairs inputs with outputs (SUPPORT_PROPAGATE). */
    bool ZsupportsPropagation() const;

protected:
    /** Placement of the points in the drawing: the first point's offset below the top, then one
        point every pointSpacingY. */
    static constexpr int firstPointOffsetY = 37;
    static constexpr int pointSpacingY = 10;

    /** The element tags by which the class recognises its point children; set after the base
        initialisation. */
    void zsetTagSet(const ZNameTables::ZIOTagSet* tags) noexcept { tagSet = tags; }

    /** Lists for the rebuilds of subclasses. Points put in must have this component as parent. */
    juce::OwnedArray<ZIO>& zgetInputList() noexcept { return inputPoints; }
    juce::OwnedArray<ZIO>& zgetOutputList() noexcept { return outputPoints; }
    void zsetCounts(int inputs, int outputs) noexcept;
    void zsetOffsets(int inputs, int outputs, bool done) noexcept;

    /** From the index on, while the entry holds a point of the kind: the point is disposed of
        (its links detached) and its entry left empty. */
    void zdropLeftoverPoints(int& index, juce::OwnedArray<ZIO>& list, int pointKind);

    /** Takes the point at the index out of the list and disposes of it (its links detached). */
    static void zdisposePointAt(juce::OwnedArray<ZIO>& list, int index);

    /** Network audio points get consecutive channel numbers, per list. */
    void znumberNetworkPoints();

    /** Lets every point of both lists go. */
    void zdeleteAllPoints();

private:
    bool loadOldPoints(const juce::XmlElement& element, const char* tag, bool inputs);
    bool loadCurrentPoints(const juce::XmlElement& element);
    ZIO* findPartner(const ZIO* point, const ZIO* origin) const;

    const ZNameTables::ZIOTagSet* tagSet = nullptr;
    juce::OwnedArray<ZIO> inputPoints;
    juce::OwnedArray<ZIO> outputPoints;
    int numInputs = 0;
    int numOutputs = 0;
    bool channelOffsetDone = false;
    int inputOffset = 0;
    int outputOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZConnectivityComponent)
};
