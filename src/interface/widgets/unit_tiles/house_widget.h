#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class FittedLabel;
class TextSizeGroup;
class TintedPicture;
class WidgetContext;

// One icon with the value of an actual-data index beside it (none: the icon alone).
struct HouseValue
{
    QString icon;                // resource path of the picture
    std::optional<int> index;    // actual-data index of the value
    bool boxed = false;          // drawn on a white box, where it sits on the house's lines
};

// The house picture of a unit tile with its live values over it: the outside temperature at the
// top left, the air flows inside the house at the lower left and the inside climate at the right.
class HouseWidget : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString picture;
        std::optional<HouseValue> outsideTemperature;
        QList<HouseValue> flows;   // top to bottom
        QList<HouseValue> climate; // top to bottom
        const WidgetContext *context = nullptr;
        TextSizeGroup *valueSizes = nullptr;
    };

    explicit HouseWidget(Options options, QWidget *parent = nullptr);

    // Reads every value anew.
    void refresh();
    // The value texts, top to bottom (outside temperature, flows, climate), each after the
    // catalog's name of its value: "Outdoor temperature: 7.3 °C".
    QStringList spokenTexts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Row;

    Options _options;
    TintedPicture *_picture;
    Row *_outside = nullptr;
    QList<Row *> _flows;
    QList<Row *> _climate;
};
