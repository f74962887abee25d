#pragma once

#include "interface/partials/progress_button.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The texts of every label below root, in the order Qt finds them.
inline QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// The progress button below root with this text; none when there is none.
inline ProgressButton *buttonLabelled(const QWidget *root, const QString &text)
{
    for (ProgressButton *button : root->findChildren<ProgressButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
