/*
 * Stacks a spinner and a wrapped text between two equal stretches, which keeps the pair centred at
 * any height, and repeats the label's text as the accessible name so that assistive tools get the
 * same words.
 */
#include "loading_devices_widget.h"

#include "interface/partials/spinner.h"

#include <QLabel>
#include <QVBoxLayout>

LoadingDevicesWidget::LoadingDevicesWidget(bool several, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->addStretch(1);
    column->addWidget(new Spinner, 0, Qt::AlignHCenter);
    auto *label = new QLabel(text(several));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(1);
    setAccessibleName(label->text());
}

QString LoadingDevicesWidget::text(bool several)
{
    return several ? tr("Loading devices, please wait") : tr("Loading device, please wait");
}
