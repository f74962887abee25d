#pragma once

#include "interface/app_context.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioMonitorModel;
class RadioPacketFilter;

// Every radio packet the tool sends and hears, newest last: filtered by address and class,
// paused and cleared, and saved as a capture of the shown rows. The table follows the newest
// row unless the user scrolled away from the end.
class RadioMonitorPage : public QWidget
{
    Q_OBJECT

public:
    explicit RadioMonitorPage(const AppContext &context, QWidget *parent = nullptr);

    QTableView *table() const { return _table; }
    QLineEdit *addressFilter() const { return _address; }
    QLineEdit *classFilter() const { return _class; }
    QPushButton *pauseButton() const { return _pause; }
    QPushButton *clearButton() const { return _clear; }
    QPushButton *saveButton() const { return _save; }
    RadioPacketFilter *filter() const { return _filter; }
    QString statusText() const;

    // Writes the rows shown now to a capture file; the number written, or an error.
    bool saveTo(const QString &path, QString *error = nullptr);

private:
    void askWhereToSave();
    void setStatus(const QString &text);
    void showPauseState();

    RadioMonitorModel &_model;
    RadioPacketFilter *_filter;
    QTableView *_table;
    QLineEdit *_address;
    QLineEdit *_class;
    QPushButton *_pause;
    QPushButton *_clear;
    QPushButton *_save;
    QLabel *_status;
    QPointer<QFileDialog> _dialog;
    bool _following = true;
};
