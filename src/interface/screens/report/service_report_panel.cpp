/*
 * Lays out a progress line, a remarks field and three output buttons, and opens one session per
 * unit to gather the values of the report. The constructor starts open(), which prepares the
 * sessions one after another and sets what each polls. After that, a change of a setting or of a
 * data log leads to countRead(), which recounts everything, refreshes the progress text and keeps
 * the two counts isComplete() compares. A button goes through keepAfterAsking() to the file picker
 * or the print dialog, and the report is made only once the path or the printer is settled.
 */
#include "service_report_panel.h"

#include "interface/message_area.h"
#include "interface/partials/file_picker.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "l10n/app_localizations.h"
#include "models/data_log.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/app_services.h"
#include "service/unit_session.h"
#include "utils/detached_task.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QVBoxLayout>

ServiceReportPanel::ServiceReportPanel(
    const AppContext &context, QList<std::shared_ptr<ProductInfo>> units, QWidget *parent)
    : QWidget(parent)
    , _context(context)
{
    setObjectName(QStringLiteral("serviceReport"));
    auto *column = new QVBoxLayout(this);
    // Apart from the title above and the buttons below.
    column->setContentsMargins(0, 12, 0, 16);
    column->setSpacing(6);
    _progress = new QLabel(tr("Reading the catalog…"));
    _progress->setObjectName(QStringLiteral("reportProgress"));
    _progress->setWordWrap(true);
    column->addWidget(_progress);
    auto *remarksLabel = new QLabel(tr("Remarks"));
    remarksLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(remarksLabel);
    _remarks = new QPlainTextEdit;
    _remarks->setObjectName(QStringLiteral("reportRemarks"));
    _remarks->setAccessibleName(tr("Remarks"));
    _remarks->setAccessibleDescription(tr("What you did and found, printed at the end of the report"));
    _remarks->setPlaceholderText(tr("What you did and found"));
    // Tab moves on to the next control instead of typing a tab character into the remarks.
    _remarks->setTabChangesFocus(true);
    _remarks->setMinimumHeight(90);
    remarksLabel->setBuddy(_remarks);
    column->addWidget(_remarks, 1);

    // Each asks first when values are still missing; the question is a dialog of its own, so the
    // button does not spin while it is open.
    _pdf = new ProgressButton(tr("Save as PDF…"), [this]() -> QCoro::Task<> {
        runDetached(keepAfterAsking(Keep::pdf));
        co_return;
    });
    _pdf->setObjectName(QStringLiteral("reportPdfButton"));
    _html = new ProgressButton(tr("Save as HTML…"), [this]() -> QCoro::Task<> {
        runDetached(keepAfterAsking(Keep::html));
        co_return;
    });
    _html->setObjectName(QStringLiteral("reportHtmlButton"));
    _print = new ProgressButton(tr("Print…"), [this]() -> QCoro::Task<> {
        runDetached(keepAfterAsking(Keep::print));
        co_return;
    });
    _print->setObjectName(QStringLiteral("reportPrintButton"));

    for (const std::shared_ptr<ProductInfo> &unit : units) {
        auto *session = new UnitSession(unit, context.services.visibleCatalog(), context.services.settingWrites(),
            context.services.products(), PollingSubscription::Purpose::overview, PollingSubscription::State::live,
            this);
        _sessions.append(session);
        // Which setting changed does not matter, as the count starts over each time. Changes that
        // arrive before open() has finished are ignored by countRead(); the call at the end of
        // open() makes up for them.
        unit->settings().addListener(this, [this](int) { countRead(); });
        connect(&unit->dataLog(), &DataLog::changed, this, &ServiceReportPanel::countRead);
    }
    // Started last: the coroutine runs inside this constructor up to its first suspension and
    // needs the label and the full list of sessions. With no units it runs to its end here.
    runDetached(open());
}

void ServiceReportPanel::show(QWidget *over, const AppContext &context, QList<std::shared_ptr<ProductInfo>> units)
{
    auto *panel = new ServiceReportPanel(context, std::move(units));
    MessageBox::Options options;
    options.title = tr("Service report");
    options.dialogStyle = true;
    options.closeControl = true;
    options.width = 560;
    options.content = {panel};
    // The remarks take the box's width.
    options.crossAlignment = Qt::Alignment();
    options.buttons = panel->buttons();
    auto *box = new MessageBox(std::move(options));
    box->setAccessibleName(tr("Service report"));
    runDetached(MessageBox::simpleShowDialog(over, box));
}

// The buttons are made without a parent and are not in the panel's layout: the caller has to place
// them, as show() does through the box's options.
QList<QWidget *> ServiceReportPanel::buttons() const
{
    return {_print, _html, _pdf};
}

QCoro::Task<> ServiceReportPanel::open()
{
    // The panel can be closed while a read is awaited. No member, the session list included, may
    // be touched after a co_await until this pointer has been checked.
    QPointer<ServiceReportPanel> self(this);
    bool readable = true;
    for (UnitSession *session : _sessions) {
        const bool settings = co_await session->openSettings();
        if (!self)
            co_return;
        const bool data = co_await session->openActualData();
        if (!self)
            co_return;
        // One failed read keeps this false for good, but the remaining units are still opened, so
        // the report holds what could be read.
        readable = readable && settings && data;
        // Needs both lists of the session, so it follows both reads. This unit's polling starts
        // before the next unit is opened.
        pollWhatIsMissing(*session);
    }
    // Set only after the last unit: until then both counts are 0, and isComplete() would otherwise
    // take 0 of 0 for a whole report.
    _opened = true;
    _catalogUnreadable = !readable;
    countRead();
}

QList<int> ServiceReportPanel::missingSettings(const UnitSession &session)
{
    QList<int> missing;
    for (const int index : session.settingIndices()) {
        const std::shared_ptr<SettingValue> value = session.unit()->settings().value(index);
        // An entry alone does not count as read; its value must also be initialized.
        if (!value || !value->initialized)
            missing.append(index);
    }
    return missing;
}

void ServiceReportPanel::pollWhatIsMissing(UnitSession &session)
{
    // The report takes the values as the tool knows them: only those the unit has not reported
    // are read, and none once all are in. The actual data stay live, for a current snapshot.
    session.polling().poll(session.unit(), missingSettings(session), !session.actualData().isEmpty());
}

void ServiceReportPanel::countRead()
{
    if (!_opened)
        return;
    // Both counts are built anew on each call, so a value reported twice is not counted twice. A
    // unit with 10 settings, 3 of them missing, and 4 indexed data items, 2 of them measured, adds
    // 7 + 2 = 9 to read and 10 + 4 = 14 to wanted.
    int wanted = 0;
    int read = 0;
    for (UnitSession *session : std::as_const(_sessions)) {
        const ProductInfo &unit = *session->unit();
        const qsizetype missing = missingSettings(*session).size();
        read += int(session->settingIndices().size() - missing);
        // Runs once per session, when its last setting comes in: polling is then set again with an
        // empty list of settings, which leaves the actual data. A session without settings had an
        // empty list from the start and needs no change.
        if (missing == 0 && !session->settingIndices().isEmpty() && !_settled.contains(session)) {
            _settled.insert(session);
            pollWhatIsMissing(*session);
        }
        const QHash<int, QString> &measured = unit.dataLog().formattedValues();
        for (const ActualData &item : session->actualData()) {
            // Measured values are looked up by index, so an item without one could never count as
            // read and would keep the report incomplete forever.
            if (!item.index)
                continue;
            read += measured.contains(int(*item.index)) ? 1 : 0;
            ++wanted;
        }
        wanted += int(session->settingIndices().size());
    }
    _wanted = wanted;
    _read = read;
    // Put before either text below: even with an unreadable catalog, all the values that were
    // found can be in.
    const QString catalog = _catalogUnreadable
        ? tr("The catalog cannot be read: the report lists only what could be read of it.") + QLatin1Char(' ')
        : QString();
    _progress->setText(catalog
        + (read < wanted ? tr("Reading the values: %1 of %2. Until then, a value not read yet shows as \u2013.")
                               .arg(read)
                               .arg(wanted)
                         : tr("All %1 values read.").arg(wanted)));
    // Emitted after the counts are stored, so a slot that calls isComplete() gets the new answer.
    emit progressChanged();
}

// Made afresh on each call from the sessions and the remarks as they are now, so values that come
// in while a file is being chosen are still included.
ServiceReport ServiceReportPanel::report() const
{
    // A list of plain pointers does not convert to a list of const pointers, so it is copied item
    // by item.
    QList<const UnitSession *> sessions;
    for (const UnitSession *session : _sessions)
        sessions.append(session);
    return ServiceReports::make(
        _context.services.account(), sessions, AppLocalizations::currentLanguage(), _remarks->toPlainText());
}

bool ServiceReportPanel::savePdf(const QString &path, QString *error) const
{
    return ServiceReports::savePdf(report(), QLocale(), path, error);
}

bool ServiceReportPanel::saveHtml(const QString &path, QString *error) const
{
    return ServiceReports::saveHtml(report(), QLocale(), path, error);
}

void ServiceReportPanel::print(QPrinter &printer) const
{
    ServiceReports::document(report(), QLocale())->print(&printer);
}

QCoro::Task<> ServiceReportPanel::keepAfterAsking(Keep how)
{
    // A report with values not read yet shows them as dashes: one the engineer should not take
    // for whole. Said, and made only when the engineer wants it so.
    if (!isComplete()) {
        QPointer<ServiceReportPanel> self(this);
        const int wanted = _wanted;
        const int read = _read;
        // With 9 of 14 values in, the first text names 5 as missing. Before open() has finished
        // the counts are still 0, so the second text gives no numbers.
        const QString text = _opened
            ? tr("%1 of %2 values are in; the %3 still missing show as \u2013 in a report made now. Cancel to wait "
                 "until all are in.")
                  .arg(read)
                  .arg(wanted)
                  .arg(wanted - read)
            : tr("The values are not read yet; they show as \u2013 in a report made now. Cancel to wait until they "
                 "are in.");
        // Named: GCC 12 destroys a conditional's temporary in a co_await expression twice.
        const QString goOnLabel = how == Keep::print ? tr("Print anyway") : tr("Save anyway");
        const bool goOn = co_await MessageBox::confirm(this, tr("Not every value is in yet"), text, {}, goOnLabel);
        // The answer decides alone, without a new count: values that came in during the question
        // simply appear in the report.
        if (!self || !goOn)
            co_return;
    }
    if (how == Keep::print)
        askWhereToPrint();
    else
        askWhereToSave(how == Keep::pdf);
}

void ServiceReportPanel::askWhereToSave(bool pdf)
{
    const QString filter = pdf ? tr("PDF documents (*.pdf)") : tr("Web pages (*.html)");
    const QString suffix = pdf ? QStringLiteral("pdf") : QStringLiteral("html");
    // The path can arrive after the panel is gone; the callback then saves nothing and shows no
    // message.
    QPointer<ServiceReportPanel> self(this);
    FilePicker::ask(
        this, FilePicker::Purpose::save, tr("Save service report"), filter, suffix, [self, pdf](const QString &path) {
            if (!self)
                return;
            QString error;
            const bool saved = pdf ? self->savePdf(path, &error) : self->saveHtml(path, &error);
            if (saved)
                self->_context.messages.showMessage(
                    tr("Service report saved to %1").arg(QDir::toNativeSeparators(path)));
            else
                self->_context.messages.showError(tr("The service report could not be saved: %1").arg(error), 8000);
        });
}

void ServiceReportPanel::askWhereToPrint()
{
    // The printer outlives the dialog's run: it prints when the user accepts, on a later turn.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(ServiceReports::pageSizeFor(QLocale()));
    printer->setDocName(tr("Service report"));
    auto *dialog = new QPrintDialog(printer.get(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(tr("Print service report"));
    QPointer<ServiceReportPanel> self(this);
    // The dialog holds only a bare pointer to the printer. The copy captured here keeps the
    // printer alive after this function returns, and is released with the connection when the
    // dialog is deleted.
    connect(dialog, &QDialog::accepted, dialog, [self, printer] {
        if (!self)
            return;
        self->print(*printer);
    });
    // Returns at once, unlike exec(), so printing has to start from the accepted signal above.
    dialog->open();
}
