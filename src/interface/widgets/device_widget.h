#pragma once

#include "interface/delegates/device_action_delegate.h"
#include "models/display_device.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <QCoroTask>

#include <array>
#include <memory>
#include <optional>

class QAccessibleEvent;
class QLabel;

// The picture card of one unit: its catalog picture, signal strength, the hardware
// information button and the action buttons (close, identify, info).
//
// The card draws and operates its buttons itself rather than holding a widget for each: a list
// shows dozens of cards, and every widget made costs its own memory (several KB more under a
// style sheet), shown or not. Tab moves through the buttons like through widgets
// (the card is one stop in the focus chain, with a stop per button inside it), Space or Enter
// presses the one in focus, and a screen reader finds each as a push button of the card
// (DeviceWidgetAccessible).
class DeviceWidget : public QWidget
{
    Q_OBJECT

public:
    // The card's buttons, in the order they stand and are tabbed to: the hardware button at the
    // top of the right-hand column, the others at its bottom.
    enum class Action { hardware, close, identify, info };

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
    // The buttons shown, top to bottom; bottomActions leaves out the hardware button.
    QList<Action> shownActions() const;
    QList<Action> bottomActions() const;
    // Where a shown button stands on the card; empty for one not shown.
    QRect actionRect(Action action) const;
    // What the button does, named after the unit: its tooltip and its accessible name.
    QString actionName(Action action) const;
    bool isActionEnabled(Action action) const;
    // The button keyboard focus is on, while the card has focus.
    std::optional<Action> focusedAction() const;
    // Does what a click on the button does, if it is shown and enabled.
    void trigger(Action action);
    // Gives the card keyboard focus on the button.
    void focusAction(Action action);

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
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct ActionButton
    {
        QString icon;
        QString name;
        QRect rect;
        bool shown = false;
        bool enabled = true;
    };
    ActionButton &button(Action action) { return _actions[static_cast<std::size_t>(action)]; }
    const ActionButton &button(Action action) const { return _actions[static_cast<std::size_t>(action)]; }
    std::optional<Action> actionAt(QPoint point) const;
    void setActionEnabled(Action action, bool enabled);
    // Sends a screen reader an event about one of the buttons (its focus, name or state).
    void tellAssistiveTechnology(Action action, QAccessibleEvent &event);
    void tellFocus(Action action);
    void setFocusedAction(std::optional<Action> action);
    // Moves a mark (hover, focus) to another button or none, repainting both; false if it
    // stood there already.
    bool moveMark(std::optional<Action> &mark, std::optional<Action> to);
    void drawActions(QPainter &painter) const;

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
    std::array<ActionButton, 4> _actions;
    std::optional<Action> _pressed;
    std::optional<Action> _hovered;
    std::optional<Action> _focused;
    // Made when the card first has something to say.
    QLabel *_note = nullptr;
    QTimer _noteTimer;
};
