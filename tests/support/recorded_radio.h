#pragma once

#include "communication/rf_service.h"
#include "service/setting_writes.h"
#include "support/recording_serial_port.h"
#include "support/test_radio_pace.h"

// An RF service on a serial port that records what it sends and answers nothing, with the
// setting writes over it, at the tests' radio pace: the radio of a test that has no unit behind it.
struct RecordedRadio
{
    explicit RecordedRadio(PolledProducts &products)
        : rf(
              [this](SerialParserOwner &owner) {
                  auto created = std::make_unique<RecordingSerialPort>(owner);
                  created->setPace(testRadioPace());
                  port = created.get();
                  return created;
              },
              products, RfService::Determiner{})
    {
        port->commandQueue().start();
    }

    RecordingSerialPort *port = nullptr;
    RfService rf;
    // The rigs have no account: every setting is the test's to write.
    SettingWrites writes{rf, [](const ProductInfo &) -> QCoro::Task<QSet<int>> {
        QSet<int> every;
        for (int index = 0; index < 1024; ++index)
            every.insert(index);
        co_return every;
    }};
};
