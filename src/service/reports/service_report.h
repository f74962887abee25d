#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPageSize>
#include <QString>

#include <memory>
#include <optional>

class AccountService;
class QLocale;
class QTextDocument;
class UnitSession;

// One line of a report's table: a catalog name and what the unit reported, with its unit; "–"
// where the unit reported nothing.
struct ServiceReportLine
{
    QString name;
    QString value;
};

// What a service report tells of one unit.
struct ServiceReportUnit
{
    QString name;
    QString address; // as the tool shows it: "1A2B3C"
    QString radioAddress; // as captures write it: "06:666172"
    int hardwareType = 0;
    int softwareVersion = 0;
    int listVersion = 0;
    std::optional<QString> device; // the catalog device, once it is known
    std::optional<qint64> articleNumber;
    std::optional<QDate> date; // the unit's own
    QList<ServiceReportLine> settings;
    QList<ServiceReportLine> actualData;
};

// The record of a visit: who made it when, the units as they were, and the engineer's remarks.
struct ServiceReport
{
    QDateTime madeAt;
    // None when nobody is signed in.
    std::optional<QString> engineer;
    QString company;
    QString remarks;
    QList<ServiceReportUnit> units;
};

// Builds a service report from units' sessions and lays it out as a document to save or print.
namespace ServiceReports {

// The unit's identity and the session's visible settings and actual data at their reported
// values, named in the language (catalog terms, else the catalog name).
ServiceReportUnit unitOf(const UnitSession &session, const QString &languageCode);
// The report of these units as they are now, by the signed-in engineer (if any).
ServiceReport make(const AccountService &account, const QList<const UnitSession *> &sessions,
    const QString &languageCode, QString remarks);

// The report as HTML: every text from a unit, the catalog or the engineer is escaped.
QString html(const ServiceReport &report, const QLocale &locale);
std::unique_ptr<QTextDocument> document(const ServiceReport &report, const QLocale &locale);

// Letter where the locale measures in inches and feet the US way, else A4.
QPageSize pageSizeFor(const QLocale &locale);

// Writes the file in one step: an earlier file at the path stays as it was when it fails.
bool savePdf(const ServiceReport &report, const QLocale &locale, const QString &path, QString *error = nullptr);
bool saveHtml(const ServiceReport &report, const QLocale &locale, const QString &path, QString *error = nullptr);

} // namespace ServiceReports
