/*
 * Builds a unit's settings and live-value model from a JSON resource keyed by hardware type and
 * list version, and flattens the live-value types into one byte per index.
 */
#include "unit_model.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray UnitModel::dataTypes() const
{
    QByteArray types;
    if (actualData.isEmpty())
        return types;
    // Runs to the highest key so that a byte's position is its index: with keys 0 and 2, index 1
    // gets the default type 0x00.
    for (int index = 0; index <= actualData.lastKey(); ++index)
        types.append(static_cast<char>(actualData.value(index).type));
    return types;
}

UnitModel UnitModel::of(int hardwareType, int listVersion)
{
    // Parsed on the first call only. An unreadable file or unknown key gives an empty model, and a
    // missing field becomes 0 instead of the struct's default.
    static const QJsonObject models = [] {
        QFile file(QStringLiteral(":/catalog/unit_model.json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    const QJsonObject entry = models.value(QStringLiteral("%1:%2").arg(hardwareType).arg(listVersion)).toObject();
    UnitModel model;
    const QJsonObject settings = entry.value(QStringLiteral("settings")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const QJsonObject s = it.value().toObject();
        model.settings.insert(it.key().toInt(),
                              {s.value("type").toInt(), s.value("min").toDouble(), s.value("max").toDouble(),
                               s.value("step").toDouble(), s.value("default").toDouble(), s.value("unit").toInt()});
    }
    const QJsonObject data = entry.value(QStringLiteral("actualData")).toObject();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QJsonObject d = it.value().toObject();
        model.actualData.insert(it.key().toInt(),
                                {d.value("type").toInt(), d.value("min").toDouble(), d.value("max").toDouble()});
    }
    return model;
}
