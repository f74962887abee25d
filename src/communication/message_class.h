#pragma once

// The RAMSES II message classes the tool and the simulated units exchange. Packets carry them
// as plain numbers (Ramses2RFPacket::messageClass); these names are for the code that sends,
// dispatches and answers them.
struct MessageClass
{
    enum Code : int {
        // A write makes the unit show itself (a light or a sound).
        identify = 0x03F0,
        // Product identification: the discovery broadcast, the availability request and the
        // units' answers to both.
        identification = 0x10E0,
        setpoint = 0x2309,
        // A unit's list of actual data types, then the values of those types, each read in
        // parts of at most 48 bytes.
        actualDataTypes = 0x2400,
        actualDataValues = 0x2401,
        // One setting with its limits and step, as older boards answer.
        setting = 0x2410,
        // One setting with its parameter tag: read requests, writes and their answers.
        taggedSetting = 0x2411,
        roomTemperature = 0x30C9,
    };
};
