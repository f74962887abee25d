/*
 * Builds a service report from live unit sessions and turns it into HTML, a text document or a
 * saved file. unitOf and make copy what they need into plain values first, so the later steps work
 * on a snapshot and no longer need the sessions. html is the single layout: document feeds it to
 * QTextDocument, savePdf prints that document, and saveHtml writes the same markup directly. Texts
 * stay raw in the report and are escaped only when placed in the markup.
 */
#include "service_report.h"

#include "communication/capture/packet_log_line.h"
#include "models/data_log.h"
#include "models/product_info.h"
#include "models/settings.h"
#include "service/account_service.h"
#include "service/app_version.h"
#include "service/settings_files/settings_comparison.h"
#include "service/unit_session.h"
#include "utils/number_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// Gives the free functions here a translation context, ServiceReports, as they have no QObject
// class to take one from.
struct ServiceReportTexts
{
    Q_DECLARE_TR_FUNCTIONS(ServiceReports)
};

QString tr(const char *text)
{
    return ServiceReportTexts::tr(text);
}

// The catalog's term in the language, else the catalog's own name.
QString catalogName(const LocalizedString &term, const QString &name, const QString &languageCode)
{
    const QString localized = term.get(languageCode);
    return localized.isEmpty() ? name : localized;
}

// An empty unit adds no trailing blank: "21.5" with "°C" gives "21.5 °C", and without a unit it
// stays "21.5".
QString withUnit(const QString &value, const QString &unit)
{
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A line of who, when and which unit: the label in a column of its own.
QString row(const QString &label, const QString &value)
{
    // Both texts go into one arg call, which fills the places in a single pass; with chained
    // calls, a "%2" inside the label would be taken for a place. The percent sign of the width is
    // followed by a quote, so arg leaves it alone.
    return QStringLiteral("<tr><td class=\"label\" width=\"32%\">%1</td><td>%2</td></tr>")
        .arg(escaped(label), escaped(value));
}

QString table(const QList<ServiceReportLine> &lines, const QString &nameHeader, const QString &valueHeader)
{
    QString html = QStringLiteral("<table class=\"values\" width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">"
                                  "<tr><th align=\"left\" width=\"60%\">%1</th><th align=\"left\">%2</th></tr>")
                       .arg(escaped(nameHeader), escaped(valueHeader));
    // Names and values are escaped here, so callers pass them raw; escaping them earlier as well
    // would show entities as text.
    for (const ServiceReportLine &line : lines)
        html += QStringLiteral("<tr><td width=\"60%\">%1</td><td>%2</td></tr>")
                    .arg(escaped(line.name), escaped(line.value));
    return html + QStringLiteral("</table>");
}

QString unitSection(const ServiceReportUnit &unit, const QLocale &locale)
{
    const QString unknown = NumberText::notAvailable();
    QString html
        = QStringLiteral("<h2>%1</h2><table class=\"identity\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">")
              .arg(escaped(unit.name));
    html += row(tr("Address"), unit.address);
    html += row(tr("Radio address"), unit.radioAddress);
    html += row(tr("Hardware type"), QString::number(unit.hardwareType));
    html += row(tr("Software version"), QString::number(unit.softwareVersion));
    html += row(tr("List version"), QString::number(unit.listVersion));
    // Unknown details still get a row with the not-available text, so the identity table has the
    // same rows for each unit.
    html += row(tr("Catalog device"), unit.device.value_or(unknown));
    html += row(tr("Article number"), unit.articleNumber ? QString::number(*unit.articleNumber) : unknown);
    html += row(tr("Unit date"), unit.date ? locale.toString(*unit.date, QLocale::ShortFormat) : unknown);
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h3>%1</h3>").arg(escaped(tr("Settings")));
    html += unit.settings.isEmpty() ? QStringLiteral("<p>%1</p>").arg(escaped(tr("No settings to show.")))
                                    : table(unit.settings, tr("Setting"), tr("Value"));
    html += QStringLiteral("<h3>%1</h3>").arg(escaped(tr("Actual data")));
    html += unit.actualData.isEmpty() ? QStringLiteral("<p>%1</p>").arg(escaped(tr("No actual data to show.")))
                                      : table(unit.actualData, tr("Measurement"), tr("Value"));
    return html;
}

void setError(QString *error, const QString &text)
{
    // Callers may pass no error target; the header defaults it to null.
    if (error)
        *error = text;
}

} // namespace

namespace ServiceReports {

ServiceReportUnit unitOf(const UnitSession &session, const QString &languageCode)
{
    // The session must have a unit, as the pointer is dereferenced at once.
    const ProductInfo &product = *session.unit();
    ServiceReportUnit unit;
    unit.name = product.name();
    unit.address = product.identifier();
    unit.radioAddress = PacketLogLine::addressText(product.address());
    unit.hardwareType = product.hardwareType();
    unit.softwareVersion = product.softwareVersion();
    unit.listVersion = product.listVersion();
    if (const std::optional<Device> device = SettingsComparison::knownDevice(product)) {
        unit.device = device->name;
        unit.articleNumber = device->articleNumber;
    }
    unit.date = product.date();

    for (const Setting &setting : session.settings()) {
        // Without an index a catalog record can't be matched to a reported value, so it gets no
        // line.
        if (!setting.index)
            continue;
        const std::shared_ptr<SettingValue> value = product.settings().value(int(*setting.index));
        QString text = NumberText::notAvailable();
        // A missing, uninitialized or unavailable value keeps the not-available text, and no unit
        // is added to it. The value's own unit goes before the catalog's suffix.
        if (value && value->initialized && value->available)
            text = withUnit(value->text(), value->unit.isEmpty() ? setting.suffix.value_or(QString()) : value->unit);
        unit.settings.append({catalogName(setting.term, setting.name, languageCode), text});
    }
    const QHash<int, QString> &measured = product.dataLog().formattedValues();
    for (const ActualData &item : session.actualData()) {
        if (!item.index)
            continue;
        const auto value = measured.constFind(int(*item.index));
        // The data log can hold the not-available text itself; treating it like a missing entry
        // keeps the suffix from following it.
        const bool known = value != measured.cend() && *value != NumberText::notAvailable();
        unit.actualData.append({catalogName(item.term, item.name, languageCode),
            known ? withUnit(*value, item.suffix.value_or(QString())) : NumberText::notAvailable()});
    }
    return unit;
}

ServiceReport make(const AccountService &account, const QList<const UnitSession *> &sessions,
    const QString &languageCode, QString remarks)
{
    ServiceReport report;
    report.madeAt = QDateTime::currentDateTime();
    // When signed out, engineer stays none and company empty; html then writes "not signed in" and
    // no company row.
    if (account.isSignedIn()) {
        report.engineer = account.email();
        report.company = account.company();
    }
    report.remarks = std::move(remarks);
    // Units keep the order of the sessions, which is also their order in the layout. The pointers
    // must not be null.
    for (const UnitSession *session : sessions)
        report.units.append(unitOf(*session, languageCode));
    return report;
}

QString html(const ServiceReport &report, const QLocale &locale)
{
    // QTextDocument supports only a subset of HTML and CSS, so markup added here must stay within
    // it to show in the PDF as well as in a saved HTML file.
    QString html
        = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title><style>"
                         "body { font-family: sans-serif; font-size: 10pt; }"
                         "h1 { font-size: 18pt; } h2 { font-size: 14pt; margin-top: 14pt; } h3 { font-size: 11pt; }"
                         "td.label { font-weight: bold; padding-right: 12pt; }"
                         "table.values th { border-bottom: 1px solid #888; }"
                         "table.values td { border-bottom: 1px solid #ddd; }"
                         "</style></head><body>")
              .arg(escaped(tr("Service report")));
    html += QStringLiteral("<h1>%1</h1><table class=\"identity\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">")
                .arg(escaped(tr("Service report")));
    html += row(tr("Date"), locale.toString(report.madeAt, QLocale::ShortFormat));
    html += row(tr("Engineer"), report.engineer.value_or(tr("not signed in")));
    if (report.engineer && !report.company.isEmpty())
        html += row(tr("Company"), report.company);
    html += QStringLiteral("</table>");
    for (qsizetype i = 0; i < report.units.size(); ++i) {
        // Every further unit of a combined dashboard on a page of its own.
        if (i > 0)
            html += QStringLiteral("<div style=\"page-break-before: always\"></div>");
        html += unitSection(report.units[i], locale);
    }
    html += QStringLiteral("<h2>%1</h2>").arg(escaped(tr("Remarks")));
    const QString remarks = report.remarks.trimmed();
    // Escaping must come before newlines become break tags, or those tags would be escaped too and
    // show as text.
    html += QStringLiteral("<p>%1</p>")
                .arg(remarks.isEmpty() ? escaped(tr("No remarks."))
                                       : escaped(remarks).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    const QString version = AppVersion::read().value_or(QString());
    // Without a version the sentence ends in a blank, which trimmed takes off.
    html += QStringLiteral("<p style=\"color: #666; font-size: 8pt;\">%1</p>")
                .arg(escaped(tr("Made with Tervane Servicetool %1").arg(version).trimmed()));
    return html + QStringLiteral("</body></html>");
}

std::unique_ptr<QTextDocument> document(const ServiceReport &report, const QLocale &locale)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html(report, locale));
    document->setMetaInformation(QTextDocument::DocumentTitle, tr("Service report"));
    return document;
}

QPageSize pageSizeFor(const QLocale &locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

bool savePdf(const ServiceReport &report, const QLocale &locale, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit; returning
    // without a commit discards the temporary one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    {
        // The writer lives in its own block so that it is gone before commit closes the file it
        // writes to.
        QPdfWriter writer(&file);
        // Size and margins must be set before printing: the document has no page size of its own,
        // so print splits it into pages to suit the writer.
        writer.setPageSize(pageSizeFor(locale));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(tr("Service report"));
        writer.setCreator(QStringLiteral("Tervane Servicetool"));
        const std::unique_ptr<QTextDocument> laidOut = document(report, locale);
        laidOut->print(&writer);
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool saveHtml(const ServiceReport &report, const QLocale &locale, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    // The result of write needs no check here: QSaveFile remembers a failed write, and commit then
    // returns false.
    file.write(html(report, locale).toUtf8());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

} // namespace ServiceReports
