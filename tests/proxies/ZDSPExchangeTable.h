#pragma once

#include "ZTestSupport.h"
#include "net/ZNetworkTestSupport.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyTestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <string>

/** One row of the DSP exchange table: a proxy of a parameter on a simulated device of one family,
    the value a write sends and how the simulator shows that it received it, and the value a read
    brings back from the simulator. Every family's tests fill rows of their own and run them with
    ZcheckDSPExchange. */
struct ZDSPExchangeRow
{
    std::string name;
    /** The proxy written to (from the DSP proxy manager). */
    ZDSPProxy* writeProxy = nullptr;
    juce::var written;
    /** True when the frame the simulator received carries the written value; `detail` says what
        it saw otherwise. */
    std::function<bool(std::string& detail)> deviceTookWrite;
    /** Runs once the write ended and the device took it: checks of the family's own (optional). */
    std::function<void()> afterWrite;
    /** False for a parameter its family cannot read: only the write is checked. */
    bool reads = true;
    /** The proxy read (the write proxy when null) and the value its device holds. */
    ZDSPProxy* readProxy = nullptr;
    juce::var readBack;
    /** Runs before the read: gives the device the value to read back (optional). */
    std::function<void()> beforeRead;
    /** Runs once the read was asked: the device's part where the test plays it (optional). */
    std::function<void()> afterReadAsked;
};

/** Writes the row's value through ZupdateNetwork and checks that the device took it, then (for a
    row that reads) reads through ZreadProxyDSPValueFromNetwork and checks that the value, of its
    type, and a change message reach the proxy. Pumps the message loop; message thread. */
inline void ZcheckDSPExchange(const ZDSPExchangeRow& row)
{
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.writeProxy, nullptr);
    auto* read = row.readProxy != nullptr ? row.readProxy : row.writeProxy;

    EXPECT_TRUE(row.writeProxy->ZupdateNetwork(row.written, true));
    ASSERT_TRUE(ZwaitFor(
        [&] { return ! row.writeProxy->ZisWriteActive() && row.writeProxy->ZgetRunningCommandCount() == 0; }, 20000));
    std::string detail;
    EXPECT_TRUE(row.deviceTookWrite(detail)) << detail;
    EXPECT_TRUE(row.writeProxy->ZgetCurrentValue().equalsWithSameType(row.written)) << "the user's value stays";
    if (row.afterWrite)
        row.afterWrite();
    if (! row.reads)
        return;

    if (row.beforeRead)
        row.beforeRead();
    ZTestChangeCounter changes;
    read->addChangeListener(&changes);
    EXPECT_TRUE(read->ZreadProxyDSPValueFromNetwork());
    if (row.afterReadAsked)
        row.afterReadAsked();
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&] { return changes.calls > 0 && read->ZgetCurrentValue().equalsWithSameType(row.readBack); }, 20000))
        << "read " << read->ZgetCurrentValue().toString() << ", device holds " << row.readBack.toString();
    EXPECT_TRUE(read->ZhasValue());
    read->removeChangeListener(&changes);
}
