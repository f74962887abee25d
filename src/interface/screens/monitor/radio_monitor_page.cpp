/*
 * Shows the radio monitor's packets in a table behind a filter and writes the rows that pass it to
 * a file. The model comes from the app services, so pausing and clearing act on shared state,
 * while the filter is the page's own. Both text fields feed the filter directly, and the table and
 * saveTo() read through it, so a saved file holds the rows shown, in the same order. Two scroll
 * bar signals keep the newest row in sight as long as the user stays at the end.
 */
#include "radio_monitor_page.h"

#include "interface/theme/app_themes.h"
#include "communication/capture/packet_log_line.h"
#include "interface/partials/clear_button.h"
#include "interface/partials/app_header_bar.h"
#include "interface/partials/file_picker.h"
#include "radio_packet_filter.h"
#include "service/app_services.h"
#include "service/monitor/packet_description.h"
#include "service/monitor/radio_monitor_model.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    Themes::fillButton(made);
    made->setAccessibleName(text);
    return made;
}

// The hint serves as placeholder and as tooltip, so it can still be read once typed text has
// hidden the placeholder.
QLineEdit *filterField(const QString &name, const QString &hint, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    field->setAccessibleName(name);
    field->setToolTip(hint);
    ClearButton::enable(field);
    return field;
}

} // namespace

RadioMonitorPage::RadioMonitorPage(const AppContext &context, QWidget *parent)
    : QWidget(parent)
    , _model(context.services.radioMonitor())
    , _filter(new RadioPacketFilter(this))
{
    setObjectName(QStringLiteral("radioMonitorPage"));
    QVBoxLayout *column = AppHeaderBar::framePage(this, context);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(8);
    auto *title = new QLabel(tr("Radio monitor"), this);
    Themes::setTextStyle(title, Themes::TextStyle::headlineMedium);
    body->addWidget(title);

    auto *filters = new QHBoxLayout;
    _address = filterField(tr("Address filter"), tr("Address, as 32:155617 or 825FE1"), this);
    _class = filterField(tr("Class filter"), tr("Class, as 2411"), this);
    filters->addWidget(_address, 2);
    filters->addWidget(_class, 1);
    body->addLayout(filters);

    auto *actions = new QHBoxLayout;
    _pause = button(tr("Pause"), this);
    _clear = button(tr("Clear"), this);
    _save = button(tr("Save…"), this);
    actions->addWidget(_pause);
    actions->addWidget(_clear);
    actions->addWidget(_save);
    actions->addStretch(1);
    body->addLayout(actions);

    // The table sees only the filter, so its row numbers are the filter's and must be mapped
    // before they are used on the model.
    _filter->setSourceModel(&_model);
    _table = new QTableView(this);
    _table->setObjectName(QStringLiteral("radioMonitorTable"));
    _table->setAccessibleName(tr("Radio packets"));
    _table->setModel(_filter);
    _table->verticalHeader()->hide();
    // Rows of one height: a table of a hundred thousand rows lays out in no time.
    _table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Text height plus 8 pixels of room: a font 16 pixels high gives rows of 24.
    _table->verticalHeader()->setDefaultSectionSize(_table->fontMetrics().height() + 8);
    _table->setWordWrap(false);
    _table->setSelectionBehavior(QAbstractItemView::SelectRows);
    _table->setStyleSheet(Themes::css(QStringLiteral("QTableView { background: white; color: black; gridline-color: @neutral; }"
                                         "QHeaderView::section { background: white; color: black; font-weight: bold;"
                                         " border: none; border-bottom: 1px solid @neutral; padding: 4px; }")));
    QHeaderView *header = _table->horizontalHeader();
    header->setHighlightSections(false);
    header->setStretchLastSection(true);
    // Each column as wide as its header or its widest usual text, the payload taking the rest.
    const QFontMetrics metrics = _table->fontMetrics();
    const QFontMetrics bold = header->fontMetrics();
    // Widths are measured from sample texts and not from the rows, so they are right while the
    // table is still empty and do not shift as packets arrive.
    const QList<std::pair<int, QString>> samples {
        {RadioMonitorModel::time, QStringLiteral("00:00:00.000")},
        {RadioMonitorModel::direction, _model.tr("received (repeat)")},
        {RadioMonitorModel::rssi, QStringLiteral("-100")},
        {RadioMonitorModel::verb, QStringLiteral("RP")},
        {RadioMonitorModel::addresses, QStringLiteral("00:000000 00:000000 00:000000")},
        {RadioMonitorModel::messageClass, QStringLiteral("10E0 ") + PacketDescription::className(0x10E0)},
        {RadioMonitorModel::length, QStringLiteral("000")},
        {RadioMonitorModel::summary, QStringLiteral("index 000: 0000 of 0 to 0000, step 00, minutes")},
    };
    for (const auto &[section, sample] : samples) {
        const QString title = _model.headerData(section, Qt::Horizontal).toString();
        // The wider of sample and title counts, each measured in its own font, plus 24 pixels of
        // room: 90 for the sample and 70 for the title give 114.
        header->resizeSection(section, std::max(metrics.horizontalAdvance(sample), bold.horizontalAdvance(title)) + 24);
    }
    body->addWidget(_table, 1);

    _status = new QLabel(this);
    Themes::setTextStyle(_status, Themes::TextStyle::bodyMedium);
    _status->setWordWrap(true);
    _status->hide();
    body->addWidget(_status);
    column->addLayout(body, 1);

    connect(_address, &QLineEdit::textChanged, _filter, &RadioPacketFilter::setAddressText);
    connect(_class, &QLineEdit::textChanged, _filter, &RadioPacketFilter::setClassText);
    // The shared model may be paused already when the page opens, so the button's text is taken
    // from it.
    showPauseState();
    connect(_pause, &QPushButton::clicked, this, [this] {
        _model.setPaused(!_model.isPaused());
        showPauseState();
    });
    connect(_clear, &QPushButton::clicked, &_model, &RadioMonitorModel::clear);
    connect(_save, &QPushButton::clicked, this, &RadioMonitorPage::askWhereToSave);

    // Following the newest row, unless the user scrolled up to read: the view grows its range
    // after new rows, a moment later, and the end is kept in sight then.
    QScrollBar *scroll = _table->verticalScrollBar();
    // Any move of the bar decides anew: scrolling up from the end stops the following, and
    // returning to the end resumes it.
    connect(
        scroll, &QScrollBar::valueChanged, this, [this, scroll] { _following = scroll->value() >= scroll->maximum(); });
    // A growing range does not move the bar, so _following still tells where it stood before the
    // new rows. At 500 of 500 it is true, and a range grown to 520 moves the bar to 520; a reader
    // at 300 stays there.
    connect(scroll, &QScrollBar::rangeChanged, this, [this, scroll](int, int maximum) {
        if (_following)
            scroll->setValue(maximum);
    });
    _model.flush();
}

QString RadioMonitorPage::statusText() const
{
    return _status->text();
}

// The button names what pressing it does.
void RadioMonitorPage::showPauseState()
{
    const QString text = _model.isPaused() ? tr("Resume") : tr("Pause");
    _pause->setText(text);
    _pause->setAccessibleName(text);
}

// An empty text hides the label, so it takes no room in the layout.
void RadioMonitorPage::setStatus(const QString &text)
{
    _status->setText(text);
    _status->setVisible(!text.isEmpty());
}

void RadioMonitorPage::askWhereToSave()
{
    // While a picker is open, a second press of the button does nothing.
    if (_dialog)
        return;
    _dialog = FilePicker::ask(this, FilePicker::Purpose::save, tr("Save packets"),
                              tr("Packet captures (*.log *.txt);;All files (*)"), QStringLiteral("log"),
                              [this](const QString &path) {
                                  QString error;
                                  // Only the failure is reported here, as saveTo() sets the status
                                  // itself when it succeeds.
                                  if (!saveTo(path, &error))
                                      setStatus(tr("The packets could not be saved: %1").arg(error));
                              });
}

// Returns false when the file cannot be opened or committed and then puts the reason into error,
// which may be null if the caller does not want it.
bool RadioMonitorPage::saveTo(const QString &path, QString *error)
{
    // Written whole or not at all: a half-written capture would mislead whoever reads it.
    QSaveFile file(path);
    // Opening leaves an existing file at the path as it is; the new content takes its place only
    // at commit(). Text mode turns each newline into the platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const int rows = _filter->rowCount();
    for (int row = 0; row < rows; ++row) {
        // The model is asked by its own row numbers: if the filter hides the model's rows 0 and 1,
        // its row 0 stands for the model's row 2.
        const int source = _filter->mapToSource(_filter->index(row, 0)).row();
        const QByteArray line
            = PacketLogLine::format(_model.entry(source), _model.record(source).bytes).toUtf8() + '\n';
        // The result is not tested for each line, because QSaveFile remembers a failed write.
        file.write(line);
    }
    // Also returns false if one of the writes above failed, and the file at the path then keeps
    // its old content.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    setStatus(tr("Saved %n packets to %1.", nullptr, rows).arg(QDir::toNativeSeparators(path)));
    return true;
}
