#include "clear_button.h"

#include <QLineEdit>
#include <QToolButton>

void ClearButton::enable(QLineEdit *field)
{
    field->setClearButtonEnabled(true);
    // The field makes the button when the clear action is added, right away.
    for (QToolButton *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        button->setAccessibleName(tr("Clear"));
        button->setToolTip(tr("Clear"));
    }
}
