#pragma once

#include <QList>
#include <QToolButton>

#include <functional>
#include <optional>

class QMenu;

// The dashboard's column button: its menu offers the column counts that fit the window now,
// the chosen one ticked.
class ColumnButton : public QToolButton
{
    Q_OBJECT

public:
    struct Offer
    {
        QList<int> counts;
        std::optional<int> selected;
    };
    using OfferSource = std::function<Offer()>;

    explicit ColumnButton(OfferSource offer, QWidget *parent = nullptr);

    QMenu *columnMenu() const { return _menu; }

signals:
    void chosen(int count);

private:
    void rebuild();

    OfferSource _offer;
    QMenu *_menu;
};
