#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// Reading a PDF the tool wrote back with poppler's tools (poppler-utils, from scripts/bootstrap).
namespace PdfTools {

// What the program printed; a text that says so when it did not run or failed.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text in reading order, each table row on a line.
inline QString text(const QString &path)
{
    // Ligatures ("fi") come out as one character: read them as the letters they are.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// The first page as `name`.png beside the test, to look at.
inline void firstPagePicture(const QString &path, const QString &name)
{
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-singlefile"), path,
            QDir::current().filePath(name)});
}

} // namespace PdfTools
