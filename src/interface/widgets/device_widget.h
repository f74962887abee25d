#pragma once

#include "interface/delegates/device_action_delegate.h"
#include "models/display_device.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;

// The picture card of one unit: its catalog picture, signal strength, the hardware
// information button and the action buttons (close, identify, info).
class DeviceWidget : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        std::shared_ptr<DisplayDevice> device;
        DeviceActionDelegate *delegate = nullptr;
        QColor background;
        bool showIdentifierAndName = false;
        bool showCloseButton = false;
        // Where the catalog's pictures are kept.
        QString picturesDir;
    };

    static constexpr int buttonColumnWidth = 30;
    static constexpr int buttonHeight = 24;
    // The signal bars' band at the top of the card, and the picture's distance from the edges.
    static constexpr int signalBandHeight = 40;
    static constexpr int pictureInset = 8;
    // How long a note stays on the card.
    static constexpr int noteMs = 4000;

    explicit DeviceWidget(Options options, QWidget *parent = nullptr);
    ~DeviceWidget() override;

    const std::shared_ptr<DisplayDevice> &device() const { return _options.device; }
    // Shows another view of the unit (the lists are rebuilt as the radio changes).
    void setDevice(std::shared_ptr<DisplayDevice> device, const QColor &background);

    bool hasPicture() const { return !_picturePath.isEmpty(); }
    // The file name of the picture shown, if any.
    const std::optional<QString> &pictureName() const { return _pictureName; }

    static QString signalPictureFor(SignalStrength strength);
    QString signalPicture() const { return signalPictureFor(_options.device->signalStrength()); }
    // Of every icon on a card of this background (drawn over the white tile): dark on light
    // cards, white on dark ones, at least 3:1 against the background either way.
    static QColor iconColorOn(const QColor &background);
    // Where the picture goes: clear of the signal bars above and the button column beside it.
    static QRectF pictureArea(const QSize &cardSize);
    // Space around the action buttons: what the column leaves, shared out, kept to 0..10.
    static int buttonGap(int availableHeight, int actionButtonCount);
    // Visible action buttons, top to bottom.
    QList<QToolButton *> actionButtons() const;
    QToolButton *hardwareButton() const { return _hardwareButton; }

    // Asks the unit to show itself; the button is busy until the request went out, then the
    // card says whether it did.
    void identify();
    // The short message the card shows (after identify), empty when none.
    QString note() const;
    // What the card says in place of a picture about a unit the catalog lacks, empty otherwise.
    QString catalogNote() const;

signals:
    // The unit's product changed what the card shows (its device, its catalog state).
    void productChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void followProduct();
    void loadPicture();
    void takePicture(const QString &imageName);
    void updateButtons();
    void layOutButtons();
    void drawPicture(QPainter &painter, const QRectF &area) const;
    void drawIdentifierAndName(QPainter &painter) const;
    QCoro::Task<> identifyAndTell();
    void showNote(const QString &text);

    Options _options;
    // The picture file shown (drawn through the shared picture cache), empty when none.
    QString _picturePath;
    std::optional<QString> _pictureName;
    // The image name the last load was for: a missing file is not looked for on every redraw.
    std::optional<QString> _loadedFor;
    QMetaObject::Connection _productConnection;
    QToolButton *_hardwareButton;
    // Only on the pages that remove units: a list of many cards pays for every widget in it.
    QToolButton *_closeButton = nullptr;
    QToolButton *_identifyButton;
    QToolButton *_infoButton;
    // Made when the card first has something to say.
    QLabel *_note = nullptr;
    QTimer _noteTimer;
};
