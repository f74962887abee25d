#pragma once

#include "service/support_request_service.h"

#include <QAbstractButton>
#include <QPointer>

// The state of the support request in the navigation bar: an outlined button with the state's
// icon and "Stop support request", shown while a request is pending, open or closing. Pressing
// it while pending or open asks for confirmation and then stops the request. Values that do not
// reach the engineer, or are paused, change its icon and are said in its description.
class SupportRequestStatusWidget : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SupportRequestStatusWidget(SupportRequestService &service, QWidget *parent = nullptr);

    // The colour the state's icon is drawn in (invalid while hidden).
    QColor iconColor() const;
    QString iconName() const;
    // What the button adds when values do not reach the engineer or are not sent; "" while live.
    static QString flowText(SupportValueFlow flow);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void follow(SupportRequestStatus status);
    QCoro::Task<> askAndStop();

    QPointer<SupportRequestService> _service;
    bool _asking = false;
};
