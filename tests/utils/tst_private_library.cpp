/*
 * Checks that PrivateLibrary::resolve gives either an entry point or an error text, never both and
 * never neither, for the cases in the table. The entry points are only compared with null and not
 * called, so their real signatures do not matter here.
 */
#include "utils/private_library.h"

#include <QTest>

// The tool's own libraries are found beside the programs, in the build tree as installed.
class TestPrivateLibrary : public QObject
{
    Q_OBJECT

private slots:
    void entryPointsAreFoundOrTheReasonIsGiven_data();
    void entryPointsAreFoundOrTheReasonIsGiven();
};

void TestPrivateLibrary::entryPointsAreFoundOrTheReasonIsGiven_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<bool>("found");
    QTest::newRow("the HTTP library") << QStringLiteral("tervane_http") << QByteArray("tervaneCreateHttpTransport")
                                      << true;
    QTest::newRow("the chart library") << QStringLiteral("tervane_trend_chart") << QByteArray("tervaneCreateTrendView")
                                       << true;
    QTest::newRow("no such library") << QStringLiteral("tervane_nothing") << QByteArray("tervaneCreateHttpTransport")
                                     << false;
    // This library is the one the first row finds, so here it is the lookup of the symbol that has
    // to fail and give the reason.
    QTest::newRow("no such entry point") << QStringLiteral("tervane_http") << QByteArray("tervaneCreateNothing")
                                         << false;
}

void TestPrivateLibrary::entryPointsAreFoundOrTheReasonIsGiven()
{
    QFETCH(QString, library);
    QFETCH(QByteArray, symbol);
    QFETCH(bool, found);

    QString error;
    const QFunctionPointer entry = PrivateLibrary::resolve(library, symbol.constData(), &error);
    QCOMPARE(entry != nullptr, found);
    // Together with the line above, a null result without a reason fails the row.
    QCOMPARE(error.isEmpty(), found);
}

QTEST_GUILESS_MAIN(TestPrivateLibrary)
#include "tst_private_library.moc"
