#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;

// Picks between a minimum and a maximum of items from a list of labels; gives the ticked
// positions. Once the maximum is ticked the other rows cannot be ticked.
class MultiSelectDialog : public QDialog
{
    Q_OBJECT

public:
    MultiSelectDialog(const QString &title, const QStringList &labels, const QList<int> &selected, int minimum,
                      int maximum, QWidget *parent = nullptr);

    QList<int> selection() const;
    bool isMessageShown() const;
    QCheckBox *row(int index) const { return _rows.value(index); }
    // OK: closes with the selection when enough are ticked, otherwise shows the red message.
    void confirm();

private:
    void enforceMaximum();

    QList<QCheckBox *> _rows;
    QLabel *_message;
    int _minimum;
    int _maximum;
};

// A bordered box showing the chosen labels (or a hint) that opens a MultiSelectDialog.
class MultiSelectDropdown : public QWidget
{
    Q_OBJECT

public:
    MultiSelectDropdown(const QStringList &labels, const QString &hint, int minimum, int maximum,
                        QWidget *parent = nullptr);

    QList<int> selection() const { return _selection; }
    QString shownText() const;
    void open();

signals:
    void selectionChanged(const QList<int> &selection);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList _labels;
    QString _hint;
    int _minimum;
    int _maximum;
    QList<int> _selection;
    QLabel *_text;
};
