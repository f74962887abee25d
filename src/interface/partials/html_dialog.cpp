#include "html_dialog.h"

#include "interface/web_link.h"
#include "message_box.h"
#include "utils/detached_task.h"

#include <QCoreApplication>
#include <QLabel>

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
    text->setMinimumWidth(size.width() - 90); // the box's width, less its margins and a scroll bar

    MessageBox::Options options;
    options.title = title;
    options.dialogStyle = true;
    options.height = size.height();
    options.width = size.width();
    options.content = {text};
    options.buttons = {MessageBox::closingButton(QCoreApplication::translate("HtmlDialog", "Close"), 15)};
    runDetached(MessageBox::simpleShowDialog(context, new MessageBox(std::move(options)), true));
}
