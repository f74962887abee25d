#include "utils/private_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tool's own libraries are found beside the programs, in the build tree as installed.
class TestPrivateLibrary : public QObject
{
    Q_OBJECT

private slots:
    void entryPointsAreFoundOrTheReasonIsGiven_data();
    void entryPointsAreFoundOrTheReasonIsGiven();
    void damagedFilesAreNotLoaded_data();
    void damagedFilesAreNotLoaded();
};

namespace {

// The built HTTP library, where the tool finds it in the build tree.
QString builtLibrary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tervane-servicetool/")
           + PrivateLibrary::fileName(QStringLiteral("tervane_http"));
}

} // namespace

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

void TestPrivateLibrary::damagedFilesAreNotLoaded_data()
{
    QTest::addColumn<qint64>("keep"); // bytes of the built library kept; -1 for all
    QTest::addColumn<QByteArray>("instead"); // the file's bytes instead of the library's
    QTest::addColumn<QString>("why"); // "" when it loads

    QTest::newRow("whole") << qint64(-1) << QByteArray() << QString();
    QTest::newRow("cut to 4096 bytes") << qint64(4096) << QByteArray() << "is damaged: it is 4096 bytes long";
    QTest::newRow("cut in its header") << qint64(20) << QByteArray() << "is damaged: its header is cut short";
    QTest::newRow("empty") << qint64(0) << QByteArray() << "is damaged: it is not a library of this system";
    QTest::newRow("a text") << qint64(0) << QByteArray("not a library\n") << "is damaged: it is not a library";
}

// A cut library made the system's loader fault on memory past the file's end (SIGBUS) and end
// the tool at every start; it is now refused, with the reason, before it is mapped.
void TestPrivateLibrary::damagedFilesAreNotLoaded()
{
    QFETCH(qint64, keep);
    QFETCH(QByteArray, instead);
    QFETCH(QString, why);

    QFile built(builtLibrary());
    QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
    QByteArray bytes = keep < 0 ? built.readAll() : built.read(keep);
    if (!instead.isEmpty())
        bytes = instead;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Another name than the built one: the system would otherwise hand out the library it
    // already has loaded under that name.
    const QString name = QStringLiteral("tervane_http_copy_%1").arg(QTest::currentDataTag()).replace(' ', '_');
    QFile copy(folder.filePath(PrivateLibrary::fileName(name)));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QCOMPARE(copy.write(bytes), bytes.size());
    copy.close();

    QString error;
    const QFunctionPointer entry = PrivateLibrary::resolveIn({folder.path()}, name, "tervaneCreateHttpTransport", &error);
    QCOMPARE(entry != nullptr, why.isEmpty());
    QVERIFY2(error.contains(why), qPrintable(error));
    if (!why.isEmpty())
        QVERIFY2(error.startsWith(copy.fileName()), qPrintable(error));
    // A library without the entry point says so, not "Unknown error".
    if (why.isEmpty()) {
        QVERIFY(!PrivateLibrary::resolveIn({folder.path()}, name, "tervaneCreateNothing", &error));
        QVERIFY2(error.contains("has no entry point tervaneCreateNothing"), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(TestPrivateLibrary)
#include "tst_private_library.moc"
