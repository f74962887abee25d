#pragma once

#include "models/radio/actual_data_codec.h"
#include "models/radio/identification_codec.h"
#include "models/radio/setting_list_codec.h"
#include "models/radio/tagged_setting_codec.h"
#include "models/radio/unit_command_codecs.h"

// The RAMSES II message classes the tool and the simulated units exchange. Packets carry them
// as plain numbers (Ramses2RFPacket::messageClass); these names are for the code that sends,
// dispatches and answers them. Each class's bytes are built and read by its codec in
// models/radio/.
struct MessageClass
{
    enum Code : int {
        identify = IdentifyCodec::messageClass,
        identification = IdentificationCodec::messageClass,
        setpoint = TwoByteReportCodec::setpointClass,
        actualDataTypes = ActualDataCodec::typesClass,
        actualDataValues = ActualDataCodec::valuesClass,
        setting = SettingListCodec::messageClass,
        taggedSetting = TaggedSettingCodec::messageClass,
        roomTemperature = TwoByteReportCodec::roomTemperatureClass,
    };
};
