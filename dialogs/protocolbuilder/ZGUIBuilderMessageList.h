#pragma once

class ZGenericMessageDescription;

/** The protocol's messages as the detail screen shows them, in display order, for the rows that
    offer a message to choose (the polling rows): each position gives the message's id and its
    description. The screen implements it over its message rows and id list; a position without a
    description answers null. Message thread only. */
class ZGUIBuilderMessageList
{
public:
    virtual ~ZGUIBuilderMessageList() = default;

    virtual int ZgetNumBuilderMessages() const = 0;
    virtual int ZgetBuilderMessageID(int position) const = 0;
    virtual const ZGenericMessageDescription* ZgetBuilderMessageDescription(int position) const = 0;
};
