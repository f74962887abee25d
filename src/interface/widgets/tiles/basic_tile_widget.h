#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Contextable;
class FittedLabel;
class QLabel;
class QToolButton;
class TileActionDelegate;

// The frame every dashboard tile is drawn in: a white card with the title at the top, the
// content in the middle, a close button at the top right and, for the tiles of one item, a
// picture at the top left and a bar at the bottom with an icon, an edit and an info button.
// Its parts grow with the tile's height in three bands.
class BasicTileWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int inset = 6;

    enum class Band { small, medium, large };
    struct Measures
    {
        int picture;
        int title;
        int bottomBar;
        int closeWidth;
        int closeHeightBasic;
        int closeHeightUnit;
        int icon;
        int button;
    };
    static Band bandFor(qreal height);
    static Measures measuresOf(Band band);

    struct Options
    {
        QString title;
        std::optional<QString> info;        // HTML shown by the info button
        std::optional<QString> icon;        // name of an icon of the icon set
        TileActionDelegate *delegate = nullptr;
        Contextable *contextable = nullptr; // the tile widget that owns this frame
        // Given by the unit tiles: their frame has no picture, icon or bottom bar.
        std::optional<QString> unitState;
        std::function<void()> editAction;   // the edit button, when given
        QWidget *content = nullptr;
    };

    explicit BasicTileWidget(Options options, QWidget *parent = nullptr);

    // The picture at the top left, an SVG file drawn in the active icon colour; "" for none.
    void setPictureFile(const QString &path);
    bool hasPicture() const { return !_pictureFile.isEmpty(); }

    const QString &title() const { return _options.title; }
    bool isUnitTile() const { return _options.unitState.has_value(); }
    QToolButton *closeButton() const { return _close; }
    QToolButton *editButton() const { return _edit; }
    QToolButton *infoButton() const { return _info; }
    Band band() const { return bandFor(height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *makeButton(const QString &icon, const QString &tip);
    void showInfo();
    void layOut();

    Options _options;
    FittedLabel *_title;
    QLabel *_picture = nullptr;
    QLabel *_icon = nullptr;
    QToolButton *_close;
    QToolButton *_edit = nullptr;
    QToolButton *_info = nullptr;
    QString _pictureFile;
};
