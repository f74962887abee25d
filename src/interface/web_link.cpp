/*
 * Hands web addresses to the system's browser after checking scheme and host; link text is parsed
 * strictly first, then passes the same check.
 */
#include "web_link.h"

#include "utils/logging.h"

#include <QDesktopServices>

bool openWebLink(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        Logger(QStringLiteral("WebLink")).warning(QStringLiteral("Not opening a link that is not a web address"));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool openWebLinkText(const QString &link)
{
    return openWebLink(QUrl(link, QUrl::StrictMode));
}
