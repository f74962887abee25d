/*
 * Stacks a spinner above a centred, wrapping label and fills its own background, so that whatever
 * lies behind the widget does not show through.
 */
#include "loading_indicator.h"

#include "spinner.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

LoadingIndicator::LoadingIndicator(const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(new Spinner(32), 0, Qt::AlignHCenter);
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 14px;"));
    label->setWordWrap(true);
    column->addWidget(label);
    // The name is set on the widget as a whole, not just its label.
    setAccessibleName(text);
}

void LoadingIndicator::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
