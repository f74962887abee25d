#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class FittedLabel;

// Texts drawn at one common size: the largest at which every text of the group fits its box.
// Each label reports the size it would fit on its own when it paints; when the smallest of
// those changes, the others are redrawn at the new common size.
class TextSizeGroup : public QObject
{
    Q_OBJECT

public:
    explicit TextSizeGroup(QObject *parent = nullptr) : QObject(parent) {}

    // The size `label` draws at, given the size it would fit alone.
    qreal sizeFor(FittedLabel *label, qreal ownSize);
    // A label that is hidden or gone no longer holds the others back.
    void forget(FittedLabel *label);
    // The common size now; 0 before any label has painted.
    qreal commonSize() const;

private:
    void updateOthers(FittedLabel *except);

    struct Member
    {
        QPointer<FittedLabel> label; // gone labels are skipped, then dropped
        qreal size = 0;             // the size it fits alone
    };
    QHash<FittedLabel *, Member> _members;
};
