/*
 * Gives a page its background, header and message box, and splits the spare height 1 to 2, so that
 * of 300 spare pixels 100 lie above the box and 200 below.
 */
#include "sync_page_frame.h"

#include "interface/partials/app_header_bar_simple.h"
#include "interface/partials/message_box.h"
#include "interface/theme/app_themes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

void buildDialogPage(QWidget *page, MessageBox *box)
{
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, ColorConstants::primary);
    page->setPalette(background);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppHeaderBarSimple(page));
    column->addStretch(1);
    // Makes the page the owner of the box, which is deleted with it.
    box->setParent(page);
    // On a narrow window the box keeps a margin to the window's sides.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(10, 0, 10, 0);
    row->addWidget(box, 0, Qt::AlignHCenter);
    column->addLayout(row);
    column->addStretch(2);
}

