#pragma once

#include "settings_files/settings_applier.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

class AccountService;
class ProductInfo;
class RfService;
class StoreService;

// The one way a setting is written to a unit, from a tile, the settings list, a paste or a
// settings file: each value is checked against the access of the user signed in at that moment
// (the level the backend gave, against the catalog's write level of the setting), then against
// the unit's range and step, sent, and shown as pending until the unit reports that setting
// again; only the unit's report changes the value shown. A write the unit did not take is told
// to whoever shows messages.
class SettingWrites : public QObject
{
    Q_OBJECT

public:
    // Which settings of a unit's list the user may write at this moment.
    using Permission = std::function<QCoro::Task<QSet<int>>(const ProductInfo &product)>;

    // How a single write is named to the user when the unit does not take it: the setting as the
    // user reads it ("" for "Setting <index>") and a value as the user reads it (a number with
    // its unit, a function's name; "" for a value it has no words for). Without a text, the
    // number alone.
    struct Naming
    {
        QString setting;
        std::function<QString(double)> text;
    };
    // What the user is told of a single write that was not taken.
    struct NotTaken
    {
        QString setting;
        QString asked;
        QString held; // "" where the unit holds no value or none it has words for
        SettingApplyOutcome outcome = SettingApplyOutcome::notSent;
    };

    SettingWrites(RfService &rf, Permission permitted, QObject *parent = nullptr);

    // The permission of the user signed in: the level the account holds now, against the
    // catalog's write level of each setting.
    static Permission signedInUser(AccountService &account, StoreService &store);

    // One setting; writable: the screen offered the user to write it (refused before sending
    // otherwise, as is a setting the user may not write now).
    QCoro::Task<SettingApplyOutcome> write(std::shared_ptr<ProductInfo> product, int index, double value,
                                           bool writable = true, Naming naming = {});
    // Several, one after another; every request gets an outcome. A request not taken leaves its
    // refusal in the unit's table (Settings::refusedWrite) for the views of the setting.
    QCoro::Task<QHash<int, SettingApplyOutcome>> writeAll(std::shared_ptr<ProductInfo> product,
                                                          QList<SettingApplyRequest> requests);

    // For tests: how long the unit's reports are waited for after the writes.
    void setAnswerTimeout(std::chrono::milliseconds timeout) { _answerTimeout = timeout; }

    // The text of an outcome for the user ("Refused by the unit", "No answer", ...).
    static QString outcomeText(SettingApplyOutcome outcome);

signals:
    // A single write that ended otherwise than written (refused before sending, by the unit, or
    // without an answer); not one that a later write of the same setting replaced.
    void notTaken(const SettingWrites::NotTaken &notTaken);

private:
    // A setting of one unit: the product's address in memory and the setting's index.
    using Key = QPair<quintptr, int>;

    RfService &_rf;
    Permission _permitted;
    // The newest write of every setting that is still waiting for the unit's report.
    QHash<Key, quint64> _newest;
    quint64 _writesStarted = 0;
    std::chrono::milliseconds _answerTimeout = SettingsApplier::defaultAnswerTimeout;
};
