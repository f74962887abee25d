#include "html_dialog.h"

#include "interface/web_link.h"
#include "message_box.h"
#include "utils/detached_task.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace {

// What the box needs around its text: the top margin, the title, the button with its gap and
// the bottom margin, with room to spare for a larger font.
constexpr int chromeHeight = 200;
// The box keeps this far from the window's edges.
constexpr int windowMargin = 16;
// The box's side margins and a scroll bar.
constexpr int sideSpace = 90;

} // namespace

void showHtmlDialog(QWidget *context, const QString &title, const QString &html, QSize size)
{
    auto *text = new QLabel(html);
    text->setObjectName(QStringLiteral("htmlText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The text comes from the catalog: only web addresses are handed to the browser.
    text->setOpenExternalLinks(false);
    QObject::connect(text, &QLabel::linkActivated, text, [](const QString &link) { openWebLinkText(link); });

    // At most the given size and never wider or taller than the window; no taller than the
    // text needs, so a short description does not sit in an empty box. A longer one scrolls.
    const QSize window = context ? context->window()->size() - QSize(2 * windowMargin, 2 * windowMargin) : size;
    const int width = std::max(sideSpace + 100, std::min(size.width(), window.width()));
    text->setMinimumWidth(width - sideSpace);
    const int needed = text->heightForWidth(width - sideSpace) + chromeHeight;
    const int height = std::max(chromeHeight + 40, std::min({size.height(), window.height(), needed}));

    MessageBox::Options options;
    options.title = title;
    options.dialogStyle = true;
    options.height = height;
    options.width = width;
    options.content = {text};
    options.buttons = {MessageBox::closingButton(QCoreApplication::translate("HtmlDialog", "Close"), 15)};
    runDetached(MessageBox::simpleShowDialog(context, new MessageBox(std::move(options)), true));
}
