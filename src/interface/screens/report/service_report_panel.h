#pragma once

#include "interface/app_context.h"
#include "service/reports/service_report.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>

class ProductInfo;
class ProgressButton;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class UnitSession;

// A service report of one unit or of each unit of a combined dashboard before it is kept: it
// reads every setting and actual data item the user may see while it is open, asks for the
// engineer's remarks, and saves the report as PDF or HTML or prints it.
class ServiceReportPanel : public QWidget
{
    Q_OBJECT

public:
    ServiceReportPanel(const AppContext &context, QList<std::shared_ptr<ProductInfo>> units, QWidget *parent = nullptr);

    // Shows the panel as a dialog over the context's window.
    static void show(QWidget *over, const AppContext &context, QList<std::shared_ptr<ProductInfo>> units);

    QPlainTextEdit *remarksField() const { return _remarks; }
    QLabel *progressLabel() const { return _progress; }
    QList<QWidget *> buttons() const;
    // Every visible setting and actual data item of every unit has a reported value.
    bool isComplete() const { return _read == _wanted && _opened; }
    ServiceReport report() const;

    bool savePdf(const QString &path, QString *error = nullptr) const;
    bool saveHtml(const QString &path, QString *error = nullptr) const;
    // The report on the printer the print dialog set up.
    void print(QPrinter &printer) const;

signals:
    void progressChanged();

private:
    QCoro::Task<> open();
    static QList<int> missingSettings(const UnitSession &session);
    void pollWhatIsMissing(UnitSession &session);
    void countRead();
    enum class Keep { pdf, html, print };
    // Saves or prints the report, after asking whether to when values are still missing.
    QCoro::Task<> keepAfterAsking(Keep how);
    void askWhereToSave(bool pdf);
    void askWhereToPrint();

    AppContext _context;
    QList<UnitSession *> _sessions;
    // The sessions whose settings are all in: they read no more settings.
    QSet<const UnitSession *> _settled;
    QLabel *_progress;
    QPlainTextEdit *_remarks;
    ProgressButton *_pdf;
    ProgressButton *_html;
    ProgressButton *_print;
    bool _opened = false;
    bool _catalogUnreadable = false;
    int _wanted = 0;
    int _read = 0;
};
