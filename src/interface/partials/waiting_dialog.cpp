/*
 * Centres a loading indicator in a white box over the dimmed window and refuses the Escape key and
 * close events. WindowBarrier does the dimming, the covering of the window and the focus handling.
 */
#include "waiting_dialog.h"

#include "loading_indicator.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The white box with corners of radius 8 around the indicator.
class RoundedBox : public QWidget
{
public:
    explicit RoundedBox(QWidget *content)
    {
        // The layout makes this box the parent of the content, which is then deleted along with
        // it.
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(content);
        setMinimumWidth(280); // the text stays on one line
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, Qt::white);
    }
};

} // namespace

WaitingDialog::WaitingDialog(QWidget *window, const QString &text) : WindowBarrier(window), _text(text)
{
    setObjectName(QStringLiteral("waitingDialog"));
    setAccessibleName(text);
    auto *layout = new QVBoxLayout(this);
    // The alignment keeps the box at its own size in the middle; without it the layout would
    // stretch it over the window.
    layout->addWidget(new RoundedBox(new LoadingIndicator(text)), 0, Qt::AlignCenter);
}

void WaitingDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog takes Escape as reject(), which would end the wait, so the key is stopped before it
    // gets there.
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // going back does not end the wait
        return;
    }
    QDialog::keyPressEvent(event);
}

void WaitingDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
