#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QToolButton>

#include <functional>

class QDialog;
class QFrame;

// The actions of a device tile: a round button that opens a panel titled "Actions" with one
// full-width entry per action; a menu below the button on wide windows, a bottom sheet on
// MOBILE. An entry closes the panel before its action runs.
class DeviceActionsButton : public QToolButton
{
    Q_OBJECT

public:
    struct MenuItem
    {
        QIcon icon;
        QString label;
        std::function<void()> onPressed;
    };

    static MenuItem buildMenuItem(QIcon icon, QString label, std::function<void()> onPressed)
    {
        return {std::move(icon), std::move(label), std::move(onPressed)};
    }

    DeviceActionsButton(QList<MenuItem> items, bool enabled = true, QWidget *parent = nullptr);
    ~DeviceActionsButton() override;

    // The entries the next opening of the panel shows.
    void setItems(QList<MenuItem> items) { _items = std::move(items); }
    const QList<MenuItem> &items() const { return _items; }

    bool isPanelOpen() const;
    // True while the open panel is the menu, false for the bottom sheet.
    bool isMenu() const { return _isMenu; }
    QWidget *panel() const;
    void closePanel();

protected:
    // Escape in the menu closes it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();
    QWidget *buildPanel(int width);

    QList<MenuItem> _items;
    QPointer<QFrame> _menu;
    QPointer<QDialog> _sheet;
    bool _isMenu = true;
};
