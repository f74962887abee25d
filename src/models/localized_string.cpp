/*
 * Converts catalog texts between their stored JSON form and a map from language code to text, and
 * looks up the text for a language. Input that is not JSON is taken as one text in the fallback
 * language, which is also where lookups end when the wanted language has no entry.
 */
#include "localized_string.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <stdexcept>

namespace {
// Must have the form QLocale::languageToCode returns, since both serve as keys of the same map.
const QString fallbackLanguage = QStringLiteral("nl");
}

LocalizedString LocalizedString::fromString(const QString &text)
{
    return LocalizedString({{fallbackLanguage, text}});
}

LocalizedString LocalizedString::fromJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // QJsonDocument only takes objects and arrays; a bare JSON string, number or literal
        // is valid JSON all the same and is not an object of texts.
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + text.toUtf8() + "]");
        // The size check keeps ordinary text that happens to parse inside brackets. "12" becomes
        // one element and throws, while "1, 2" becomes two and is kept as text. Empty input gives
        // no element and becomes an empty fallback entry.
        if (!wrapped.isNull() && wrapped.array().size() == 1)
            throw std::invalid_argument("Localized text is JSON but not an object of texts");
        return fromString(text);
    }
    if (!document.isObject())
        throw std::invalid_argument("Localized text is JSON but not an object of texts");

    QMap<QString, QString> texts;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // One value of another kind rejects the whole object, not just that entry.
        if (!it.value().isString())
            throw std::invalid_argument("Localized text has a value that is not a text");
        texts.insert(it.key(), it.value().toString());
    }
    return LocalizedString(std::move(texts));
}

QString LocalizedString::toJson() const
{
    QJsonObject object;
    for (auto it = _texts.begin(); it != _texts.end(); ++it)
        object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString LocalizedString::get(const std::optional<QLocale> &locale) const
{
    // Only the language counts: a German locale for Austria looks up "de".
    if (locale)
        return get(QLocale::languageToCode(locale->language()));
    return _texts.value(fallbackLanguage);
}

QString LocalizedString::get(const QString &languageCode) const
{
    const auto it = _texts.constFind(languageCode);
    if (it != _texts.constEnd())
        return it.value();
    return _texts.value(fallbackLanguage);
}
