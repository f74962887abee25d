/*
 * Shows the settings of one unit in a table where they can be edited, copied, pasted, saved to a
 * file and compared with one. load() opens the session, subscribes to its settings, asks the unit
 * for them and then fills the model; a change of the account opens the session again and refills
 * the model. updateControls() works out the buttons and the header box from the model, the loader
 * and two flags, so code that changes one of these leads there instead of setting controls itself.
 * Steps that wait are coroutines, and those that use the page afterwards hold a QPointer to it.
 * close() ends the session's polling once and starts the service's settings polling again.
 */
#include "device_settings_overview.h"

#include "communication/rf_service.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/partials/file_picker.h"
#include "interface/partials/message_box.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/routes.h"
#include "models/settings.h"
#include "interface/screens/report/service_report_panel.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/copy_service.h"
#include "service/product_service.h"
#include "service/setting_writes.h"
#include "service/settings_files/settings_comparison.h"
#include "service/settings_files/settings_files.h"
#include "service/unit_session.h"
#include "setting_field.h"
#include "utils/detached_task.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QDir>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// Used for the rows and for placing the header box, which must agree or the box would not line up
// with the ticks below it.
constexpr int rowHeight = 55;

// The paste of the confirmation dialog, then its message; the dialog closes after it.
QCoro::Task<> pasteAndReport(CopyService &copies, std::shared_ptr<ProductInfo> target, QPointer<MessageArea> messages,
                             std::shared_ptr<QPointer<MessageBox>> box)
{
    // The task holds no pointer to the page, so the paste runs on when the page closes. The
    // message area and the dialog may be gone by the time it ends, which is why both are tested
    // after the wait.
    const SettingApplyCounts counts = SettingApplyCounts::of(co_await copies.paste(std::move(target)));
    if (messages) {
        // Only what the unit reported back counts as pasted; the rest is said, not hidden.
        QString text = DeviceSettingsOverview::tr("Pasted %1 settings").arg(counts.written);
        // With 5 written, 1 refused and 2 unanswered the text is "Pasted 5 settings; 1 refused, 2
        // without an answer", shown as an error. With both of the latter at zero the first part
        // stands alone as a plain message.
        if (counts.refused > 0 || counts.withoutAnswer > 0) {
            text += QStringLiteral("; ")
                + DeviceSettingsOverview::tr("%1 refused, %2 without an answer")
                      .arg(counts.refused)
                      .arg(counts.withoutAnswer);
            messages->showError(text, 8000);
        } else {
            messages->showMessage(text);
        }
    }
    // The outer pointer is shared with openPasteDialog(), which fills it once the dialog exists.
    // The inner one is null again if the dialog was closed during the paste.
    if (*box)
        (*box)->closeDialog();
}

} // namespace



// The loader is given updateControls() to call, which reads its count; load() and readSettings()
// therefore just count up and down to turn and stop the refresh control.
DeviceSettingsOverview::DeviceSettingsOverview(const AppContext &context, std::shared_ptr<DisplayProductInfo> shown,
                                               QWidget *parent)
    : OverviewPage(context, std::move(shown), parent)
    , _session(new UnitSession(product()->productInfo(), context.services.visibleCatalog(),
                               context.services.settingWrites(), context.services.products(),
                               PollingSubscription::Purpose::overview, PollingSubscription::State::live, this))
    , _loader([this] { updateControls(); })
    , _model(new SettingsTableModel(this->product()->productInfo(), this))
{
    setObjectName(QStringLiteral("settingsOverview"));
    const QColor iconColor = Themes::activeIconColor();
    _copy = controlButton(QStringLiteral("copy"), tr("Copy Settings"), QStringLiteral("copyButton"));
    connect(_copy, &QToolButton::clicked, this, &DeviceSettingsOverview::copySelected);
    _paste = controlButton(QStringLiteral("paste"), tr("Paste Settings"), QStringLiteral("pasteButton"));
    connect(_paste, &QToolButton::clicked, this, [this] { runDetached(openPasteDialog()); });
    _refresh = new RotatingIconButton(AppIcons::icon(QStringLiteral("refresh"), iconColor));
    _refresh->setObjectName(QStringLiteral("refreshButton"));
    _refresh->setToolTip(tr("Refresh"));
    _refresh->setAccessibleName(tr("Refresh"));
    connect(_refresh, &QToolButton::clicked, this, &DeviceSettingsOverview::refresh);
    _save = controlButton(QStringLiteral("save"), tr("Save to file…"), QStringLiteral("saveButton"));
    connect(_save, &QToolButton::clicked, this, &DeviceSettingsOverview::askWhereToSave);
    _compare = controlButton(QStringLiteral("compare"), tr("Compare with file…"), QStringLiteral("compareButton"));
    connect(_compare, &QToolButton::clicked, this, &DeviceSettingsOverview::askWhichToCompare);
    _report = controlButton(QStringLiteral("report"), tr("Service report…"), QStringLiteral("reportButton"));
    connect(_report, &QToolButton::clicked, this,
        [this] { ServiceReportPanel::show(this, this->context(), {product()->productInfo()}); });
    addControl(_copy);
    addControl(_paste);
    addControl(_save);
    addControl(_compare);
    addControl(_report);
    addControl(_refresh);

    connect(&context.services.account(), &AccountService::changed, this, [this] { runDetached(followAccount()); });
    setModel(_model);
    QTableView *view = table();
    view->setAccessibleName(tr("Settings"));
    QHeaderView *header = view->horizontalHeader();
    header->setSectionResizeMode(SettingsTableModel::tickColumn, QHeaderView::Fixed);
    header->resizeSection(SettingsTableModel::tickColumn, 44);
    header->setSectionResizeMode(SettingsTableModel::nameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(SettingsTableModel::valueColumn, QHeaderView::Stretch);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    // A click on a value edits it; from the keyboard F2 or typing a digit does.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The value column alone opens an editor on a click, so clicks on a tick or a name keep their
    // plain meaning.
    connect(view, &QTableView::clicked, view, [view](const QModelIndex &index) {
        if (index.column() == SettingsTableModel::valueColumn)
            view->edit(index);
    });

    // The delegate knows neither model nor session. It gets two functions: one gives the limits
    // for an editor, or nothing where the user may not write, and the other takes the number
    // entered.
    auto *delegate = new SettingFieldDelegate(
        [this](const QModelIndex &index) -> std::optional<SettingFieldDelegate::Limits> {
            // The view hands out indices of the filter model, while the settings model counts its
            // own rows. Without the mapping a filtered list would edit the wrong setting.
            const int row = filterModel()->mapToSource(index).row();
            const std::shared_ptr<SettingValue> value = _model->valueOf(row);
            // A setting the unit has not reported has no range to check a value against.
            if (!value || !_model->mayWrite(_model->settings().value(row)))
                return std::nullopt;
            // The present value is passed only when the unit marks it as available; otherwise the
            // editor gets the range and the step without one.
            return SettingFieldDelegate::Limits{value->lowest(), value->highest(), value->writeStep(),
                value->available ? std::optional(value->value) : std::nullopt, _model->settings().value(row).name};
        },
        [this](const QModelIndex &index, double number) {
            const int row = filterModel()->mapToSource(index).row();
            const std::shared_ptr<SettingValue> value = _model->valueOf(row);
            // Looked up again at the time of writing, because the list may have been refilled
            // since the editor was opened.
            const std::optional<UnitSetting> setting =
                _session->setting(int(_model->settings().value(row).index.value_or(-1)));
            if (!value || !setting)
                return;
            // Pending until the unit reports it; the model follows the setting's notifications.
            runDetached(setting->write(number));
        },
        this);
    view->setItemDelegateForColumn(SettingsTableModel::valueColumn, delegate);

    // A header has no place for widgets of its own, so the box is a child of its viewport and
    // placeHeaderCheckBox() moves it by hand.
    _all = new QCheckBox(header->viewport());
    _all->setObjectName(QStringLiteral("selectAll"));
    _all->setTristate(true);
    _all->setAccessibleName(tr("Select all settings"));
    // Any change of the box by the user, a click or a screen reader's toggle; the list's own
    // changes of it are made quietly.
    connect(_all, &QCheckBox::stateChanged, this, [this] {
        // Unticked: tick all shown; ticked or partly: clear them.
        const QList<int> rows = shownRows();
        // The state the box has just switched to is not used; the ticks decide. With one of three
        // shown rows ticked the result is false and the tick is cleared, and with none ticked all
        // three are selected. A read-only row has no entry, and value() gives false for it.
        const bool select = std::none_of(rows.begin(), rows.end(), [this](int row) {
            return _model->selection().value(int(_model->settings()[row].index.value_or(-1)));
        });
        _model->selectRows(rows, select);
    });
    // Lets eventFilter() see the viewport's resizes, after which the box has to be placed again.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, &DeviceSettingsOverview::placeHeaderCheckBox);
    connect(_model, &SettingsTableModel::selectionChanged, this, &DeviceSettingsOverview::updateControls);
    // Filtering changes which rows are shown, and the header box speaks for the shown rows only,
    // so it is counted again after each such change.
    connect(filterModel(), &QAbstractItemModel::layoutChanged, this, &DeviceSettingsOverview::updateControls);
    connect(filterModel(), &QAbstractItemModel::rowsRemoved, this, &DeviceSettingsOverview::updateControls);
    connect(filterModel(), &QAbstractItemModel::rowsInserted, this, &DeviceSettingsOverview::updateControls);
    // The paste condition is asked again as the unit's settings come in.
    product()->productInfo()->settings().addListener(this, [this](int) { runDetached(askCanPaste()); });
    // Sets the state before loading: nothing to copy or paste, and saving and comparing disabled.
    updateControls();
}

// For a page destroyed without a pop. If didPop() has already closed it, close() returns at its
// first test.
DeviceSettingsOverview::~DeviceSettingsOverview()
{
    close();
}

// Gives rows of the settings model, not of the filter: with the model's rows 4 and 7 shown, the
// list is 4, 7 and not 0, 1. Callers can use them directly on _model.
QList<int> DeviceSettingsOverview::shownRows() const
{
    QList<int> rows;
    for (int row = 0; row < filterModel()->rowCount(); ++row)
        rows.append(filterModel()->mapToSource(filterModel()->index(row, 0)).row());
    return rows;
}

void DeviceSettingsOverview::updateControls()
{
    _refresh->setRotating(_loader.count() >= 1);
    // Disabled while anything is being read, so a second request cannot be started by this button.
    _refresh->setEnabled(_loader.count() < 1);
    _copy->setVisible(!_model->selectedIndices().isEmpty());
    _paste->setVisible(_canPaste);
    _save->setEnabled(_loaded);
    _compare->setEnabled(_loaded);
    // The header box: ticked when every shown writable row is, clear when none is.
    int writable = 0;
    int ticked = 0;
    for (const int row : shownRows()) {
        const int index = int(_model->settings()[row].index.value_or(-1));
        // The selection has an entry, true or false, for each setting that can be ticked. A
        // missing entry means the row cannot be, so it must not count, or the box could never show
        // as fully ticked.
        if (!_model->selection().contains(index))
            continue;
        ++writable;
        ticked += _model->selection().value(index) ? 1 : 0;
    }
    _all->setEnabled(writable > 0);
    // Setting the state would send stateChanged, whose handler changes the selection and so leads
    // back here.
    const QSignalBlocker quiet(_all);
    // With 5 writable rows shown, 0 ticked gives clear, 5 gives ticked and 2 gives partly. Zero is
    // tested first so that a list without writable rows, 0 of 0, shows clear and not ticked.
    _all->setCheckState(ticked == 0 ? Qt::Unchecked : ticked == writable ? Qt::Checked : Qt::PartiallyChecked);
    placeHeaderCheckBox();
}

void DeviceSettingsOverview::placeHeaderCheckBox()
{
    // Above the ticks of the rows: where the view draws a row's check indicator.
    QHeaderView *header = table()->horizontalHeader();
    QStyleOptionViewItem item;
    item.initFrom(table());
    item.rect = QRect(0, 0, header->sectionSize(SettingsTableModel::tickColumn), rowHeight);
    item.features = QStyleOptionViewItem::HasCheckIndicator;
    // The style is asked where it would draw the indicator in a cell of this width and height,
    // since the place differs between styles.
    const QRect indicator = table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, table());
    const QSize size = _all->sizeHint();
    // Across, the box follows the rows' indicator; down, it is centred in the header: a header 40
    // high and a box 20 high give 10.
    _all->setGeometry(indicator.x(), (header->height() - size.height()) / 2, size.width(), size.height());
}

bool DeviceSettingsOverview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table()->horizontalHeader()->viewport() && event->type() == QEvent::Resize)
        placeHeaderCheckBox();
    // The event is watched, not consumed: the base class decides whether it goes on to the
    // viewport.
    return OverviewPage::eventFilter(watched, event);
}

void DeviceSettingsOverview::opened()
{
    runDetached(load());
}

QCoro::Task<> DeviceSettingsOverview::load()
{
    QPointer<DeviceSettingsOverview> self(this);
    _loader.inc();
    const bool opened = co_await _session->openSettings();
    // Without a catalog the list stays empty and the refresh control keeps turning.
    if (!self || !opened)
        co_return;
    subscribe();
    // Works before the model is filled, because the indices come from the session. readSettings()
    // counts the loader up for itself.
    refresh();
    _model->setSettings(_session->settings(), _session->access());
    sayWhyEmpty(_session->settingsEmpty(), tr("None of this unit's settings are open to your access level."));
    // Set before the loader counts down, as that updates the controls, and Save and Compare are
    // enabled by this flag.
    _loaded = true;
    // Ends load()'s own share. While the request of refresh() still waits the count goes from 2 to
    // 1, so the control keeps turning until the unit has been read.
    _loader.dec();
    co_await askCanPaste();
}

QCoro::Task<> DeviceSettingsOverview::followAccount()
{
    // A list still loading takes the level of its own start; one loaded is opened again for the
    // level of now: what it shows, and the editors only where the user may write. The values
    // read so far stay; the polling reads what becomes visible.
    if (!_loaded)
        co_return;
    QPointer<DeviceSettingsOverview> self(this);
    const bool opened = co_await _session->openSettings();
    if (!self || !opened)
        co_return;
    // Opening the session again may have changed which settings it holds, so the polling is given
    // the indices anew.
    subscribe();
    _model->setSettings(_session->settings(), _session->access());
    sayWhyEmpty(_session->settingsEmpty(), tr("None of this unit's settings are open to your access level."));
    co_await askCanPaste();
}

QCoro::Task<> DeviceSettingsOverview::askCanPaste()
{
    // Setting notifications can come in quick succession, and each one asks. A call made while an
    // answer is pending returns at once, so one question runs at a time.
    if (_askingPaste)
        co_return;
    _askingPaste = true;
    QPointer<DeviceSettingsOverview> self(this);
    const bool can = co_await context().services.copies().canPaste(product()->productInfo());
    if (!self)
        co_return;
    _askingPaste = false;
    // updateControls() walks through all shown rows, so it is spared when the answer is the same
    // as before.
    if (can != _canPaste) {
        _canPaste = can;
        updateControls();
    }
}

void DeviceSettingsOverview::subscribe()
{
    // Covers all settings of the session, whatever the filter shows at the moment.
    _session->polling().poll(product()->productInfo(), _session->settingIndices(), false);
}

void DeviceSettingsOverview::refresh()
{
    runDetached(readSettings());
}

QCoro::Task<> DeviceSettingsOverview::readSettings()
{
    // The loader belongs to this screen, which may close while the unit is asked.
    QPointer<DeviceSettingsOverview> self(this);
    _loader.inc();
    // Local copies live in the coroutine until the request ends, so the unit can be read to the
    // end even if the page goes away meanwhile.
    const std::shared_ptr<ProductInfo> info = product()->productInfo();
    const QList<int> indices = _session->settingIndices();
    co_await context().services.rf().polling().requestSetting(info, indices);
    // The counterpart of inc() above. Without it the refresh control would turn on and stay
    // disabled.
    if (self)
        _loader.dec();
}

void DeviceSettingsOverview::copySelected()
{
    // The ticked settings are copied even when the filter hides some of them, as the selection is
    // kept in the model and not in the view.
    const QList<int> indices = _model->selectedIndices();
    context().services.copies().copy(product()->productInfo(), indices);
    context().messages.showMessage(tr("Copied %1 settings").arg(indices.size()));
    // The copy just made may be one that this very unit can take, so the paste button is decided
    // again.
    runDetached(askCanPaste());
}

QCoro::Task<> DeviceSettingsOverview::openPasteDialog()
{
    QPointer<DeviceSettingsOverview> self(this);
    CopyService &copies = context().services.copies();
    const QString source = copies.sourceProduct() ? copies.sourceProduct()->name() : QStringLiteral("?");
    const std::shared_ptr<ProductInfo> target = product()->productInfo();
    const int count = co_await copies.countPasteableSettings(target);
    // Counting takes a while, and the user may have left the page by then. The dialog must not
    // open over some other screen.
    if (!self || !context().navigator.contains(this))
        co_return;
    MessageBox::Options options;
    options.title = tr("Paste settings");
    options.text = tr("Are you sure you want to paste %1 setting from %2?").arg(count).arg(source);
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    // The button's action can outlast this page, so it takes what it needs with it, and the
    // message area as a pointer that turns null when the area is gone.
    QPointer<MessageArea> messages = &context().messages;
    // The button needs the dialog to close it, yet the dialog is built from options that already
    // contain the button. Both share this empty holder, which is filled once the dialog exists,
    // before the user can press the button.
    auto holder = std::make_shared<QPointer<MessageBox>>();
    auto *paste = new ProgressButton(tr("Paste Settings"), [&copies, target, messages, holder] {
        return pasteAndReport(copies, target, messages, holder);
    });
    paste->setObjectName(QStringLiteral("confirmPaste"));
    options.buttons = {MessageBox::closingButton(tr("Close"), 15), paste};
    auto *box = new MessageBox(std::move(options));
    *holder = box;
    co_await MessageBox::simpleShowDialog(this, box, true);
}

// Reached from didPop() and from the destructor. The test lets the first call do the work, so
// startSettings() is not called a second time for one page.
void DeviceSettingsOverview::close()
{
    if (_session->polling().isEnded())
        return;
    _session->polling().end();
    context().services.rf().polling().startSettings();
}

void DeviceSettingsOverview::didPop()
{
    close();
}

void DeviceSettingsOverview::didPopNext()
{
    // A page not yet loaded is subscribed by load() when that finishes, and polling that has been
    // ended is not revived.
    if (!_loaded || _session->polling().isEnded())
        return;
    // A page of this kind starts the settings polling as it closes, so one that lay on top may
    // have left it running. It is stopped before this page's own subscription takes over.
    context().services.rf().polling().stopSettings();
    subscribe();
    refresh();
    runDetached(askCanPaste());
}

// Takes every setting of the model, neither just the ticked ones nor just those the filter shows.
SettingsFile DeviceSettingsOverview::settingsFile() const
{
    return SettingsFiles::build(*product()->productInfo(), _model->settings());
}

// Reports success to the user itself, while a failure is left to the caller, with the reason in
// error.
bool DeviceSettingsOverview::saveToFile(const QString &path, QString *error)
{
    const SettingsFile file = settingsFile();
    if (!SettingsFiles::save(file, path, error))
        return false;
    context().messages.showMessage(
        tr("%1 settings saved to %2").arg(file.settings.size()).arg(QDir::toNativeSeparators(path)));
    return true;
}

// A setting counts once the unit has given it a value. One without an index, one missing from the
// table and one whose entry is not initialized all count as outstanding.
qsizetype DeviceSettingsOverview::reportedCount() const
{
    const Settings &table = product()->productInfo()->settings();
    return std::count_if(_model->settings().cbegin(), _model->settings().cend(), [&table](const Setting &setting) {
        const std::shared_ptr<SettingValue> value = setting.index ? table.value(int(*setting.index)) : nullptr;
        return value && value->initialized;
    });
}

// True means go on. The texts are taken by value because the coroutine waits for the dialog, by
// which time a caller's temporaries are gone. The consequence is a clause that continues the
// sentence after "and".
QCoro::Task<bool> DeviceSettingsOverview::goOnWithMissing(QString consequence, QString goOnLabel)
{
    const qsizetype total = _model->settings().size();
    const qsizetype reported = reportedCount();
    // A complete list passes without a question, and so does an empty one, as 0 of 0 is complete.
    // With 37 of 40 reported the dialog names 3 as missing.
    if (reported >= total)
        co_return true;
    co_return co_await MessageBox::confirm(this, tr("Not every setting is in yet"),
        tr("The unit has reported %1 of %2 settings; %3 are still missing, and %4. Cancel to wait until all are in.")
            .arg(reported)
            .arg(total)
            .arg(total - reported)
            .arg(consequence),
        {}, goOnLabel);
}

void DeviceSettingsOverview::askWhereToSave()
{
    runDetached(saveAfterAsking());
}

QCoro::Task<> DeviceSettingsOverview::saveAfterAsking()
{
    // A backup that lacks settings is not one the user should take for whole: said, and saved
    // only when the user wants the part that is in.
    QPointer<DeviceSettingsOverview> self(this);
    // This number is for the button's label. The file is built later, when the path is known, so
    // settings that arrive in between are saved too.
    const qsizetype reported = reportedCount();
    const bool whole = co_await goOnWithMissing(
        tr("a file saved now lacks them"), tr("Save %1 settings").arg(reported));
    if (!self || !whole)
        co_return;
    // The path comes back through a callback after this coroutine has ended, so the callback holds
    // the guarded pointer and tests it before using the page.
    FilePicker::ask(this, FilePicker::Purpose::save, tr("Save settings"), FilePicker::settingsFilesFilter(),
        QStringLiteral("json"), [self](const QString &path) {
            if (!self)
                return;
            QString error;
            if (!self->saveToFile(path, &error))
                runDetached(self->showFileError(tr("The settings could not be saved: %1").arg(error)));
        });
}

void DeviceSettingsOverview::askWhichToCompare()
{
    FilePicker::ask(this, FilePicker::Purpose::open, tr("Compare with file"), FilePicker::settingsFilesFilter(),
        QStringLiteral("json"), [this](const QString &path) { runDetached(compareWithFile(path)); });
}

// The path is a copy, since the coroutine goes on after the picker's callback has returned.
QCoro::Task<> DeviceSettingsOverview::compareWithFile(QString path)
{
    QPointer<DeviceSettingsOverview> self(this);
    QString error;
    // Read first, so an unreadable file is reported before the user is asked anything about
    // missing settings.
    const std::optional<SettingsFile> file = SettingsFiles::load(path, &error);
    if (!file) {
        co_await showFileError(tr("%1 cannot be compared: %2").arg(QDir::toNativeSeparators(path), error));
        co_return;
    }
    // A comparison with settings not in yet would show them as differing for no reason.
    const bool whole = co_await goOnWithMissing(tr("the comparison shows them as not read"), tr("Compare anyway"));
    if (!self || !whole)
        co_return;
    const std::shared_ptr<ProductInfo> info = product()->productInfo();
    // Two reasons can make the file doubtful: it does not match the unit, or that cannot be
    // determined. The second is asked only when the first finds nothing, so the user gets one
    // question at most.
    std::optional<QString> mismatch = SettingsComparison::mismatch(*file, *info);
    if (!mismatch)
        mismatch = SettingsComparison::undetermined(*file, *info);
    if (mismatch) {
        const bool accepted = co_await MessageBox::confirm(this, tr("Another kind of unit"), *mismatch);
        if (!self || !accepted)
            co_return;
    }
    // The page may still exist and yet have left the stack while the questions were open. The
    // comparison is then dropped instead of appearing over another screen.
    if (!context().navigator.contains(this))
        co_return;
    QList<SettingsComparisonRow> rows
        = SettingsComparison::compare(*file, _model->settings(), _model->access(), info->settings());
    // An accepted mismatch goes along to the comparison page; it is empty when the file fits the
    // unit.
    context().navigator.push(Routes::settingsComparison(context(), product(), std::move(rows), mismatch));
}

// The text is taken by value because one caller starts this detached with a temporary, which would
// be gone while the dialog is still open.
QCoro::Task<> DeviceSettingsOverview::showFileError(QString text)
{
    MessageBox::Options options;
    options.title = tr("Settings file");
    options.text = std::move(text);
    options.dialogStyle = true;
    options.width = 450;
    options.buttons = {MessageBox::closingButton(tr("Close"), 15)};
    co_await MessageBox::simpleShowDialog(this, new MessageBox(std::move(options)), true);
}
