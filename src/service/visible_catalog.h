#pragma once

#include "models/persisted/actual_data.h"
#include "models/persisted/setting.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class AccountService;
class ProductInfo;
class StoreService;

// The catalog items of a unit's list that the signed-in user may see: the access level of the
// account is applied here, once, for every list that shows them.
class VisibleCatalog
{
public:
    // Why a unit's list has nothing to show.
    enum class Empty {
        no,
        listNotInCatalog, // the catalog has no such list for the unit's type and list version
        hiddenByAccess,   // the list is there, none of it open to the user's level
    };

    template<class Item>
    struct Items
    {
        QString access; // the user's level they were chosen for
        QList<Item> items;
        Empty empty = Empty::no;
    };

    VisibleCatalog(AccountService &account, StoreService &store) : _account(account), _store(store) {}

    // None when the catalog cannot be read.
    QCoro::Task<std::optional<Items<Setting>>> settingsOf(const ProductInfo &unit);
    QCoro::Task<std::optional<Items<ActualData>>> actualDataOf(const ProductInfo &unit);

private:
    template<class Item, class Repository>
    QCoro::Task<std::optional<Items<Item>>> itemsOf(const ProductInfo &unit);

    AccountService &_account;
    StoreService &_store;
};
