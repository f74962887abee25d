// Types a filter into the settings list one key at a time, for lists of 100, 1,000 and 10,000
// rows, and prints the time each key takes to narrow the list (what the user waits for).
#include "interface/screens/overview/overview_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <cstdio>

namespace {

const QStringList names{"Exhaust fan speed", "Supply fan speed", "Bypass temperature", "Filter interval",
                        "Frost protection temperature", "Preheater power", "Unit variant", "Timer"};

// Rows like the settings list's: a tick, a name with a number, a value; the index as its role.
QStandardItemModel *settings(int count, QObject *parent)
{
    auto *model = new QStandardItemModel(count, 3, parent);
    for (int row = 0; row < count; ++row) {
        model->setData(model->index(row, 0), QString::number(row), OverviewFilterModel::indexRole);
        model->setData(model->index(row, 1), QStringLiteral("%1 %2").arg(names[row % names.size()]).arg(row / 8));
        model->setData(model->index(row, 2), QString::number(row * 0.5, 'f', 1));
    }
    return model;
}

double microsecondsPerKey(int count)
{
    QObject owner;
    OverviewFilterModel filter;
    filter.setSourceModel(settings(count, &owner));
    const QString typed = QStringLiteral("frost protection");
    const int rounds = std::max(1, 20000 / count);
    qint64 shown = 0;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        // The view asks for the rows after each key; the proxy filters only then.
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            filter.setFilterText(typed.left(length));
            shown += filter.rowCount();
        }
        filter.setFilterText(QString());
        shown += filter.rowCount();
    }
    if (shown < 0)
        std::puts("");
    return double(timer.nsecsElapsed()) / 1000.0 / (rounds * (typed.size() + 1));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    for (const int count : {100, 1000, 10000})
        std::printf("%6d rows: %9.1f us per key\n", count, microsecondsPerKey(count));
    return 0;
}
