#pragma once

#include <QUrl>

// Opens a web address in the system's browser. Anything but a valid http or https address
// (a file, a script, a custom scheme from outside data) is refused and logged.
bool openWebLink(const QUrl &url);
// The same for a link of marked-up text; a text that is not a valid address is refused.
bool openWebLinkText(const QString &link);
