#pragma once

class ZControlBaseComponent;

/** How the view of a response graph follows its graph control. Called on the message thread. */
class ZControlGraphComponentListener
{
public:
    virtual ~ZControlGraphComponentListener() = default;

    /** Values of the graph changed: of one graph kind (0 to 9), or of all kinds (10). */
    virtual void ZgraphValuesChanged(ZControlBaseComponent& graph, int graphKind) = 0;

    /** The kind number that stands for every graph kind. */
    static constexpr int allGraphKinds = 10;
};
