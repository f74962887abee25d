/*
 * Checks that need no widget on screen: which locale a list of preferred languages leads to, the
 * built-in translations, the shades derived from one colour, the width bands and the palette names
 * in style sheets. Each slot ending in _data fills a table, and Qt Test runs the slot of the same
 * name once per row. Only the translation test changes the application, because it installs a
 * language before it looks a text up.
 */
#include "interface/partials/app_header_bar.h"
#include "interface/theme/app_themes.h"
#include "interface/theme/breakpoints.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QTest>

class TestThemeAndTexts : public QObject
{
    Q_OBJECT

private slots:
    void localeResolution_data();
    void localeResolution();
    void translationsAreBuiltIn_data();
    void translationsAreBuiltIn();
    void swatch();
    void breakpoints_data();
    void breakpoints();
    void tileColours();
    void styleSheetNamesThePalette();
};

void TestThemeAndTexts::localeResolution_data()
{
    // The optional column keeps an absent list apart from an empty one; both end at nl_NL.
    QTest::addColumn<std::optional<QStringList>>("preferred");
    QTest::addColumn<QString>("locale");

    using Languages = std::optional<QStringList>;
    QTest::newRow("English-US then Dutch") << Languages(QStringList{"en-US", "nl"}) << "en_US";
    QTest::newRow("country kept") << Languages(QStringList{"en-GB"}) << "en_GB";
    // French is skipped, the next language in the list is taken, and its country stays: de-AT
    // becomes de_AT, not de_DE.
    QTest::newRow("French then German") << Languages(QStringList{"fr-FR", "de-AT"}) << "de_AT";
    QTest::newRow("French only") << Languages(QStringList{"fr"}) << "nl_NL";
    QTest::newRow("empty list") << Languages(QStringList{}) << "nl_NL";
    QTest::newRow("absent") << Languages() << "nl_NL";
}

void TestThemeAndTexts::localeResolution()
{
    QFETCH(std::optional<QStringList>, preferred);
    QFETCH(QString, locale);
    QCOMPARE(AppLocalizations::resolveLocale(preferred).name(), locale);
}

void TestThemeAndTexts::translationsAreBuiltIn_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("nl") << "nl" << "Er is geen dongel aangesloten.";
    QTest::newRow("de") << "de" << "Kein Dongle verbunden.";
    QTest::newRow("en") << "en" << "No dongle connected.";
}

void TestThemeAndTexts::translationsAreBuiltIn()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    // Install comes before the lookup. translate() hands back the source text when it finds no
    // translation, so the Dutch and German rows prove that their texts were loaded.
    AppLocalizations::install(QLocale(language));
    QCOMPARE(AppLocalizations::currentLanguage(), language);
    QCOMPARE(QCoreApplication::translate("DongleConnectPage", "No dongle connected."), text);
}

void TestThemeAndTexts::swatch()
{
    const QMap<int, QColor> swatch = Themes::createMaterialColor(ColorConstants::primary);
    QCOMPARE(swatch.keys(), (QList<int>{50, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
    // Shade 500 is the base colour itself, unchanged.
    QCOMPARE(swatch.value(500), QColor(0x1B, 0x2F, 0x7F));
    // 50: each channel moves 45 % of the way to 255; 900: 40 % of the way to 0.
    QCOMPARE(swatch.value(50), QColor(130, 141, 185));
    // Worked for red, 0x1B = 27: shade 50 is 27 + 0.45 × 228 = 129.6, rounded to 130; shade 900 is
    // 27 × 0.6 = 16.2, rounded to 16.
    QCOMPARE(swatch.value(900), QColor(16, 28, 76));
}

void TestThemeAndTexts::breakpoints_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("headerHeight");

    // Both sides of each limit: 450 is the last mobile width and 800 the last tablet width.
    QTest::newRow("390") << 390 << "MOBILE" << 55;
    QTest::newRow("450") << 450 << "MOBILE" << 55;
    QTest::newRow("451") << 451 << "TABLET" << 65;
    QTest::newRow("600") << 600 << "TABLET" << 65;
    QTest::newRow("800") << 800 << "TABLET" << 65;
    QTest::newRow("801") << 801 << "DESKTOP" << 105;
    QTest::newRow("1200") << 1200 << "DESKTOP" << 105;
}

void TestThemeAndTexts::breakpoints()
{
    QFETCH(int, width);
    QFETCH(QString, name);
    QFETCH(int, headerHeight);
    QCOMPARE(Breakpoints::name(width), name);
    QCOMPARE(Breakpoints::isMobile(width), name == "MOBILE");
    // Mobile counts as at most tablet too, so at 390 both this and isMobile() are true.
    QCOMPARE(Breakpoints::isAtMostTablet(width), name != "DESKTOP");
    QCOMPARE(AppHeaderBar::preferredHeightForWidth(width), headerHeight);
}

void TestThemeAndTexts::tileColours()
{
    QCOMPARE(Themes::tileColorForDeviceState(DeviceState::active).rgba(), 0xFF32CC00u);
    const QColor inactive = Themes::tileColorForDeviceState(DeviceState::inactive);
    QCOMPARE(inactive.alpha(), 90);
    // rgb() leaves the alpha out, so this compares the grey alone; the line above checks the alpha
    // of 90.
    QCOMPARE(inactive.rgb(), ColorConstants::grey.rgb());
    QCOMPARE(Themes::activeIconColor(), QColor(0, 0, 0, 120));
}

QTEST_MAIN(TestThemeAndTexts)
void TestThemeAndTexts::styleSheetNamesThePalette()
{
    // A name ends at the semicolon or space after it, and that character stays in the text.
    QCOMPARE(Themes::css(QStringLiteral("QLabel { color: @error; border: 1px solid @secondaryText; }"
                                        "QLabel:focus { border-color: @tertiary; background: @neutral; }")),
             QStringLiteral("QLabel { color: #B00020; border: 1px solid #5F5F5F; }"
                            "QLabel:focus { border-color: #2EC4C5; background: #E4E4E4; }"));
    // Text without a name stays as it is.
    QCOMPARE(Themes::css(QStringLiteral("color: black; font-size: 12px;")), QStringLiteral("color: black; font-size: 12px;"));
}

#include "tst_theme_and_texts.moc"
