#include "device_detail.h"

#include "interface/partials/app_header_bar.h"

#include <QLabel>
#include <QVBoxLayout>

DeviceDetail::DeviceDetail(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products,
                           QWidget *parent)
    : QWidget(parent), _products(std::move(products))
{
    setObjectName(QStringLiteral("deviceDetail"));
    setAutoFillBackground(true);
    setMinimumSize(320, 320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new AppHeaderBar(context, true, false, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(72, 30, 72, 30);
    body->setSpacing(12);
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        auto *line = new QLabel(QStringLiteral("%1 (%2)").arg(product->name(), product->identifier()));
        line->setObjectName(QStringLiteral("productLine"));
        line->setTextFormat(Qt::PlainText);
        line->setStyleSheet(QStringLiteral("color: black; font-size: 24px; font-weight: bold;"));
        body->addWidget(line);
    }
    column->addLayout(body);
    column->addStretch(1);
}
