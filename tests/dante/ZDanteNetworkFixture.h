#pragma once

/** A small simulated Dante network: two devices, the first with two interfaces, transmit channels 1
    and 128 and one subscribed receive channel. Tests read it and the fuzz target starts from it. */
inline constexpr const char* twoDeviceNetwork = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Stage-Box" INTERFACE_COUNT="2" MODEL_NAME="SB-16" MANUFACTURER="Zanvor" PRODUCT_TYPE="DSP-8"
          PRODUCT_VERSION="1.2.10" MODEL_ID="42" SOFTWARE_VERSION="4.2.13.7" CAPABILITIES="2"
          SAMPLING_RATE="96000" SAMPLING_RATES="44100 48000 96000" ENCODING="32" ENCODINGS="16 24 32"
          CLOCK_STATE="3" PREFERRED_LEADER="TRUE" PORT_STATES="9 6">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0B-0C" ADDRESS="10.77.0.2" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DNS="10.77.0.1" DHCP="FALSE" LINK="TRUE" SPEED="1000"/>
    <INTERFACE NUMBER="1" MAC="00:1d:c1:0a:0b:0d" ADDRESS="192.168.1.2" LINK="FALSE"/>
    <TX NUMBER="0" NAME="01" LABELS="Vocals,Lead" MUTED="TRUE"/>
    <TX NUMBER="127" NAME="128" ENABLED="FALSE" RATE="44100"/>
    <RX NUMBER="3" NAME="In 4" SUBSCRIPTION="01@FOH" MUTED="TRUE"/>
  </DEVICE>
  <DEVICE NAME="FOH" ROUTABLE="FALSE"/>
</DANTE_NETWORK>
)";
