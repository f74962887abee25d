/*
 * Writes a small catalog through the real repositories, so that code reading the store finds it as
 * it would a synchronized one. The constructor stores the board and the list version; addSetting()
 * and addData() then store an item together with a second row that places it at an index of that
 * list version. unit() makes products with the same hardware type and list version, which ties
 * them to this catalog. Each write is awaited, so a test can read right after a call.
 */
#pragma once

#include "await_task.h"
#include "models/localized_string.h"
#include "models/product_info.h"
#include "storage/repositories.h"
#include "storage/store_service.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// A catalog of one control board and list version in a fresh database, filled item by item, and
// units of that board.
struct CatalogFixture
{
    static constexpr int hardwareType = 18;
    static constexpr int listVersion = 1;

    // Must stand before the store, whose path it provides; in reverse order, the store is
    // destroyed before the directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<StoreService> store{
        std::make_unique<StoreService>(StoreService::databasePathIn(dir.path()))};

    CatalogFixture()
    {
        ControlBoard board;
        board.id = 1;
        board.name = QStringLiteral("Board");
        board.hardwareType = hardwareType;
        awaitTask(ControlBoardRepository(*store).insertOrUpdate(board));
        ListVersion version;
        version.id = 1;
        version.version = listVersion;
        // Refers to the board stored above by its id.
        version.controlBoardId = 1;
        awaitTask(ListVersionRepository(*store).insertOrUpdate(version));
    }
    ~CatalogFixture() { awaitTask(store->dispose()); }

    static LocalizedString texts(QMap<QString, QString> byLanguage) { return LocalizedString(std::move(byLanguage)); }

    Setting addSetting(int index, QString readAccess, QString writeAccess, LocalizedString term = {},
                       std::optional<QString> suffix = std::nullopt, LocalizedString description = {})
    {
        Setting setting;
        // The id follows from the index, so index 4 gives 1004, and a repeated index writes to the
        // same ids again.
        setting.id = 1000 + index;
        setting.name = QStringLiteral("setting_%1").arg(index);
        setting.readAccess = std::move(readAccess);
        setting.writeAccess = std::move(writeAccess);
        setting.term = std::move(term);
        setting.suffix = std::move(suffix);
        setting.description = std::move(description);
        awaitTask(SettingRepository(*store).insertOrUpdate(setting));
        SettingListVersion place;
        place.id = setting.id;
        place.settingId = setting.id;
        place.listVersionId = 1;
        place.settingIndex = index;
        awaitTask(SettingListVersionRepository(*store).insertOrUpdate(place));
        // The index belongs to the placing row, so it is set on the returned copy only after the
        // setting itself was stored.
        setting.index = index;
        return setting;
    }

    ActualData addData(int index, QString readAccess, LocalizedString term = {},
                       std::optional<QString> suffix = std::nullopt, LocalizedString description = {})
    {
        ActualData item;
        // Numbered like the settings but from 2000, so data 1 gets id 2001.
        item.id = 2000 + index;
        item.name = QStringLiteral("data_%1").arg(index);
        item.readAccess = std::move(readAccess);
        item.term = std::move(term);
        item.suffix = std::move(suffix);
        item.description = std::move(description);
        awaitTask(ActualDataRepository(*store).insertOrUpdate(item));
        ActualDataListVersion place;
        place.id = item.id;
        place.actualDataId = item.id;
        place.listVersionId = 1;
        place.actualDataIndex = index;
        awaitTask(ActualDataListVersionRepository(*store).insertOrUpdate(place));
        item.index = index;
        return item;
    }

    // A unit of the catalog's board, not matched to a catalog device.
    static std::shared_ptr<ProductInfo> unit(qint64 address, int type = hardwareType)
    {
        // Passing another type makes a unit whose board is not the one stored here.
        return std::make_shared<ProductInfo>(DeviceAddress(address), 0x11, type, 1, listVersion,
                                             LocalizedString::fromString(QStringLiteral("Unit")), -50, std::nullopt);
    }
};
