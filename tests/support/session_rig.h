#pragma once

#include "service/prefs_wrapper.h"
#include "service/product_service.h"
#include "service/token_vault.h"
#include "service/unit_session.h"
#include "service/visible_catalog.h"
#include "support/recorded_radio.h"
#include "support/signed_in.h"

#include <QTemporaryDir>

#include <memory>

// What a unit's session needs without the whole application: preferences in a folder of their
// own, an account to sign in, the visible catalog over a catalog's store, and a radio that
// records what it sends and answers nothing. One per test function.
struct SessionRig
{
    explicit SessionRig(StoreService &store)
        : prefs(PrefsWrapper::filePathIn(dir.path()), vault)
        , account(prefs)
        , visible(account.account(), store)
    {
    }

    std::unique_ptr<UnitSession> session(const std::shared_ptr<ProductInfo> &unit)
    {
        return std::make_unique<UnitSession>(
            unit, visible, radio.writes, products, PollingSubscription::Purpose::overview);
    }

    QTemporaryDir dir;
    TokenVault vault {QStringLiteral("Tervane Servicetool tests")};
    PrefsWrapper prefs;
    TestAccount account;
    VisibleCatalog visible;
    ProductService products;
    RecordedRadio radio {products};
};
