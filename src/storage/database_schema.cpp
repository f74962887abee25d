/*
 * Decides which SQL statements a new or an older database file needs, and runs them. A new file
 * gets its tables from create; an older one gets only the steps it lacks from migrate. Both go
 * through SqlStatements::exec, which throws at the first failure. Neither opens a transaction nor
 * stores the version number: StoreService::Connection::open does both around the call, so a failed
 * upgrade is rolled back as a whole.
 */
#include "database_schema.h"

#include "sql_statements.h"

#include <QStringList>

namespace DatabaseSchema {

namespace {

// Run in list order, so each table follows those its foreign keys name. The unique constraints let
// a control board have each version number once, and a list version hold each setting or actual
// data entry once.
const QStringList catalogTables = {
    QStringLiteral("CREATE TABLE control_board ("
                   "id integer not null constraint id primary key autoincrement, "
                   "name TEXT not null, "
                   "hardware_type integer not null)"),
    QStringLiteral("CREATE TABLE device ("
                   "id integer not null constraint id primary key autoincrement, "
                   "name TEXT not null, "
                   "image TEXT, "
                   "description TEXT, "
                   "article_number integer, "
                   "article_number_setting_index integer, "
                   "type_setting_index1 integer, "
                   "type_setting_value1 integer, "
                   "type_setting_index2 integer, "
                   "type_setting_value2 integer, "
                   "control_board_id integer not null, "
                   "default_tiles TEXT, "
                   "constraint device_control_board_id_fk foreign key (control_board_id) references control_board)"),
    QStringLiteral("CREATE TABLE list_version ("
                   "id integer not null constraint id primary key autoincrement, "
                   "version integer not null, "
                   "finalized integer default 0 not null, "
                   "control_board_id integer not null, "
                   "constraint list_version_control_board_id_fk foreign key (control_board_id) references control_board, "
                   "constraint unique_version_control_board unique (version, control_board_id))"),
    QStringLiteral("CREATE TABLE setting ("
                   "id integer not null constraint id primary key autoincrement, "
                   "name TEXT not null, "
                   "read_access TEXT not null, "
                   "write_access TEXT not null, "
                   "description TEXT, "
                   "term TEXT not null, "
                   "suffix TEXT, "
                   "icon TEXT)"),
    QStringLiteral("CREATE TABLE setting_list_version ("
                   "id integer not null constraint id primary key autoincrement, "
                   "setting_id integer not null, "
                   "list_version_id integer not null, "
                   "setting_index integer not null, "
                   "setting_tag TEXT default null, "
                   "constraint setting_list_version_setting_id_fk foreign key (setting_id) references setting, "
                   "constraint setting_list_version_list_version_id_fk foreign key (list_version_id) references list_version, "
                   "constraint unique_setting_list_version unique (setting_id, list_version_id))"),
    QStringLiteral("CREATE TABLE actual_data ("
                   "id integer not null constraint id primary key autoincrement, "
                   "name TEXT not null, "
                   "read_access TEXT not null, "
                   "description TEXT, "
                   "term TEXT not null, "
                   "suffix TEXT, "
                   "icon TEXT)"),
    QStringLiteral("CREATE TABLE actual_data_list_version ("
                   "id integer not null constraint id primary key autoincrement, "
                   "actual_data_id integer not null, "
                   "list_version_id integer not null, "
                   "actual_data_index integer not null, "
                   "constraint actual_data_list_version_actual_data_id_fk foreign key (actual_data_id) references actual_data, "
                   "constraint actual_data_list_version_list_version_id_fk foreign key (list_version_id) references list_version, "
                   "constraint unique_actual_data_list_version unique (actual_data_id, list_version_id))"),
};

// The shape without device_address. Adding that column here would make the ALTER that create runs
// next fail on a duplicate name.
const QString createConnectedDevice = QStringLiteral(
    "CREATE TABLE connected_device ("
    "id integer not null constraint id primary key autoincrement, "
    "name TEXT, "
    "identifier TEXT not null, "
    "added_at integer not null, "
    "last_seen_at integer not null, "
    "last_connected_at integer, "
    "associated_device_id integer, "
    "constraint associated_device_id_fk foreign key (associated_device_id) references device)");

// Neither added column is NOT NULL, so SQLite accepts them without a default, and rows already
// stored read NULL there.
const QString addDeviceAddress = QStringLiteral("ALTER TABLE connected_device ADD COLUMN device_address integer");
const QString addDefaultTiles = QStringLiteral("ALTER TABLE device ADD COLUMN default_tiles TEXT");

bool hasColumn(QSqlDatabase &db, const QString &table, const QString &column)
{
    const auto rows = SqlStatements::select(
        db, QStringLiteral("SELECT COUNT(*) AS CNTREC FROM pragma_table_info(?) WHERE name = ?"), {table, column});
    return !rows.isEmpty() && rows.constFirst().value(QStringLiteral("CNTREC")).toInt() == 1;
}

} // namespace

void create(QSqlDatabase &db, int newVersion)
{
    for (const QString &statement : catalogTables)
        SqlStatements::exec(db, statement);
    if (newVersion > 1)
        SqlStatements::exec(db, createConnectedDevice);
    // Must follow the CREATE above, since it alters that table.
    if (newVersion > 2)
        SqlStatements::exec(db, addDeviceAddress);
}

// Several steps can run in one call: from 1 to 4 all three apply, from 2 to 4 the last two, from 3
// to 4 only default_tiles.
void migrate(QSqlDatabase &db, int oldVersion, int newVersion)
{
    if (oldVersion == 1 && newVersion > 1)
        SqlStatements::exec(db, createConnectedDevice);
    // SQLite fails on adding a column that exists, hence the lookup. A version 1 file has the
    // table only because of the step above.
    if (oldVersion < 3 && newVersion >= 3 && !hasColumn(db, QStringLiteral("connected_device"), QStringLiteral("device_address")))
        SqlStatements::exec(db, addDeviceAddress);
    // create puts default_tiles into device whatever version it is given, so a file made as
    // version 3 can already have the column.
    if (oldVersion < 4 && newVersion >= 4 && !hasColumn(db, QStringLiteral("device"), QStringLiteral("default_tiles")))
        SqlStatements::exec(db, addDefaultTiles);
}

} // namespace DatabaseSchema
