/*
 * Feeds a table of typed texts to SettingField::validate and compares the message it returns with
 * the expected one; an empty message means the text was accepted. Each row carries the text, both
 * bounds and the step, so a new case needs only a new row.
 */
#include "interface/screens/overview/setting_field.h"

#include <QTest>

#include <limits>

// What the setting editor accepts, and the message for what it refuses.
class TestSettingField : public QObject
{
    Q_OBJECT

private slots:
    void validation_data();
    void validation();
};

void TestSettingField::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("message");

    const QString number = "Please enter a valid number";
    QTest::newRow("comma") << "12,5" << 10.0 << 30.0 << 0.5 << number;
    // 1000 lies within 0 to 2000 and on the step, so only the separator can be the reason for
    // refusing this one.
    QTest::newRow("grouped") << "1,000" << 0.0 << 2000.0 << 1.0 << number;
    QTest::newRow("letters") << "abc" << 10.0 << 30.0 << 0.5 << number;
    QTest::newRow("empty") << "" << 10.0 << 30.0 << 0.5 << number;
    QTest::newRow("infinite") << "inf" << 10.0 << 30.0 << 0.5 << number;
    QTest::newRow("above") << "31" << 10.0 << 30.0 << 0.5 << "Please enter a number between 10.0 and 30.0";
    QTest::newRow("below") << "9.5" << 10.0 << 30.0 << 0.5 << "Please enter a number between 10.0 and 30.0";
    // 20.25 is within the bounds but is 40.5 steps of 0.5, so the step alone refuses it.
    QTest::newRow("off the step") << "20.25" << 10.0 << 30.0 << 0.5 << "Please enter a number that is a multiple of 0.5";
    // 0.1 has no exact binary form, so the remainder of 20.1 by 0.1 is not exactly zero; the step
    // check has to allow for rounding.
    QTest::newRow("a binary fraction on the step") << "20.1" << 10.0 << 30.0 << 0.1 << "";
    QTest::newRow("white space around") << " 21 " << 10.0 << 30.0 << 0.5 << "";
    QTest::newRow("the maximum") << "30" << 10.0 << 30.0 << 0.5 << "";
    QTest::newRow("negative") << "-2.5" << -5.0 << 5.0 << 0.01 << "";
    // A bound the unit did not give is none.
    constexpr double none = std::numeric_limits<double>::infinity();
    QTest::newRow("no upper bound") << "5000" << 10.0 << none << 1.0 << "";
    // With one bound infinite the message names only the finite one, rather than printing a range
    // up to infinity.
    QTest::newRow("below, no upper bound") << "9" << 10.0 << none << 1.0 << "Please enter a number of at least 10.0";
    QTest::newRow("above, no lower bound") << "31" << -none << 30.0 << 1.0 << "Please enter a number of at most 30.0";
}

void TestSettingField::validation()
{
    QFETCH(QString, text);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(QString, message);
    QCOMPARE(SettingField::validate(text, minimum, maximum, step), message);
}

QTEST_MAIN(TestSettingField)
#include "tst_setting_field.moc"
