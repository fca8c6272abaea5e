#include "definitions/ZLuaDeviceDriverDefinition.h"

// The script a new driver starts with: one function per event that the driver runtime calls, each
// with the calls a driver writer needs first (keep it valid Lua: the tests compile and run it).
const char* ZLuaDeviceDriverDefinition::ZgetScriptTemplate() noexcept
{
    return R"lua(----------------------------------------------------------------------------------
-- LuaDriverInitialization(id, ip, deviceParamTable)
-- Called once when the driver goes on line, before any other function of the driver.
-- id               : the processor ID of the device that runs this driver
-- ip               : the IP address of the device
-- deviceParamTable : the device parameters, keyed by the NAME of each parameter
----------------------------------------------------------------------------------
function LuaDriverInitialization(id, ip, deviceParamTable)
    G_driverID = id
    G_deviceIP = ip

    -- Read a device parameter by its NAME, for example:
    -- local port = deviceParamTable["Port"]

    ZConsoleLog(G_driverID, string.format("Starting Lua Script initialization for processor ID : %d", id)
        .. " Device IP : " .. ip .. "\n")

    -- Start network servers and clients here.

    -- Start timers here.

    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerConnectionCreatedCallback(serverId, connectionId)
-- Called when a remote peer connects to a TCP server that this driver started.
----------------------------------------------------------------------------------
function LuaTCPServerConnectionCreatedCallback(serverId, connectionId)
    G_connectionID = connectionId
    ZConsoleLog(G_driverID, "In LuaTCPServerConnectionCreatedCallback"
        .. string.format(" server ID : %d", serverId)
        .. string.format(" Connection ID : %d", connectionId) .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerConnectionClosedCallback(serverId, connectionId)
-- Called when a connection to a TCP server of this driver closes.
-- A connection closed by the remote peer is only detected when the server was started
-- with an idle timeout.
----------------------------------------------------------------------------------
function LuaTCPServerConnectionClosedCallback(serverId, connectionId)
    G_connectionID = 0
    ZConsoleLog(G_driverID, "In LuaTCPServerConnectionClosedCallback"
        .. string.format(" server ID : %d", serverId)
        .. string.format(" Connection ID : %d", connectionId) .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerMessageReceivedCallback(serverId, connectionId, receivedData)
-- Called when a TCP server of this driver receives data on one of its connections.
----------------------------------------------------------------------------------
function LuaTCPServerMessageReceivedCallback(serverId, connectionId, receivedData)
    ZConsoleLog(G_driverID, "In LuaTCPServerMessageReceivedCallback"
        .. string.format(" server ID : %d", serverId)
        .. string.format(" Connection ID : %d", connectionId) .. "\n")
    ZConsoleLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPClientMessageReceivedCallback(clientId, receivedData)
-- Called when a TCP client of this driver receives data from its server.
----------------------------------------------------------------------------------
function LuaTCPClientMessageReceivedCallback(clientId, receivedData)
    ZConsoleLog(G_driverID, "In LuaTCPClientMessageReceivedCallback"
        .. string.format(" client ID : %d", clientId) .. "\n")
    ZConsoleLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaUDPServerMessageReceivedCallback(serverId, receivedData)
-- Called when a UDP server of this driver receives a datagram.
----------------------------------------------------------------------------------
function LuaUDPServerMessageReceivedCallback(serverId, receivedData)
    ZConsoleLog(G_driverID, "In LuaUDPServerMessageReceivedCallback"
        .. string.format(" server ID : %d", serverId) .. "\n")
    ZConsoleLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaUIUpdatedCallback(objectName, strData)
-- Called when the user changes a control of the driver's control panel.
-- objectName : the name of the control
-- strData    : the new value of the control, as text
----------------------------------------------------------------------------------
function LuaUIUpdatedCallback(objectName, strData)
    ZConsoleLog(G_driverID, "In LuaUIUpdatedCallback"
        .. string.format(" processor ID : %d", G_driverID) .. "\n")
    ZConsoleLog(G_driverID, "In LuaUIUpdatedCallback" .. " ObjectName : " .. objectName .. "\n")
    ZConsoleLog(G_driverID, "In LuaUIUpdatedCallback" .. " Data : " .. strData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTimerCallback()
-- Called each time a timer that this driver started fires.
----------------------------------------------------------------------------------
function LuaTimerCallback()
    ZConsoleLog(G_driverID, "In LuaTimerCallback\n")
    return
end
)lua";
}
