#pragma once

#include <QLocale>
#include <QMap>
#include <QString>

#include <optional>

// A catalog text with one entry per language code. Dutch is the catalog's fallback language.
class LocalizedString
{
public:
    LocalizedString() = default;
    explicit LocalizedString(QMap<QString, QString> texts) : _texts(std::move(texts)) {}

    // A text whose only entry is Dutch.
    static LocalizedString fromString(const QString &text);

    // Parses the stored JSON object of texts. Text that is not JSON at all becomes the Dutch
    // entry (older catalogs stored plain text). JSON that is not an object of strings throws
    // std::invalid_argument.
    static LocalizedString fromJson(const QString &text);
    QString toJson() const;

    // The entry of the locale's language, else the Dutch entry, else "".
    QString get(const std::optional<QLocale> &locale = std::nullopt) const;
    QString get(const QString &languageCode) const;
    QString toString() const { return get(); }

    const QMap<QString, QString> &texts() const { return _texts; }
    bool isEmpty() const { return _texts.isEmpty(); }

    friend bool operator==(const LocalizedString &, const LocalizedString &) = default;

private:
    QMap<QString, QString> _texts;
};
