/*
 * Builds the alarm editor and moves an alarm's values through it. The constructor lays out the
 * widgets, connects them, copies the alarm into the editor's state with initState() and draws that
 * state with build(), in that order. Tone and volume live in _selectedTone and _volume and are
 * redrawn by build() after each change, while altitude and duration live only as text in their
 * fields and are read when a check, Save or Test needs them. Save checks both texts, hands a new
 * alarm to the callback and closes. Test sends the present tone, duration and volume through the
 * link runner, and m_testsPending ties the runner's answers back to this editor's own presses.
 */
#include "gui/widgets/alarmDetails.h"

#include "core/deviceLimits.h"
#include "core/units.h"
#include "gui/controls/announcement.h"
#include "gui/controls/comboBoxAccessible.h"
#include "gui/controls/theme.h"
#include "gui/link/linkRunner.h"
#include "gui/widgets/unsentChangesBox.h"

#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

// The limit is counted in whole seconds for the translator's plural forms, so it must be one.
constexpr int longestSeconds = static_cast<int>(DeviceLimits::longestEditorDurationSeconds);
// A limit of 2.5 would be cut to 2 above and stop the build here, rather than show a wrong limit
// in the message.
static_assert(longestSeconds == DeviceLimits::longestEditorDurationSeconds);

// Both the width of the dialog's content and the basis for measuring wrapped messages, so the room
// kept for them follows a change here.
constexpr int contentWidth = 400;
// As on the alarm page: a slowly storing altimeter needs up to two seconds; longer means something is stuck.
constexpr int offerStopAfterMs = 3000;

// A message's room is kept while it is hidden, as tall as the longest of its texts, so that the dialog keeps one size
// whether a message shows or not.
void keepRoomFor(QLabel *label, const QStringList &texts, int width)
{
    // The label must already have its final font, since the room is measured with it. Starting
    // from one line's spacing keeps a line free even when the texts are empty. The 10000 is only a
    // height generous enough not to limit the wrapped text; the width is what decides the result.
    const QFontMetrics metrics(label->font());
    int height = metrics.lineSpacing();
    for (const QString &text : texts) {
        height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height());
    }
    label->setFixedHeight(height);
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
}

// Makes a message label in the error colour that starts hidden; _showMessages() later fills it and
// decides whether it shows.
QLabel *makeErrorLabel(const QString &objectName, QWidget *parent)
{
    // No accessible name of its own: a screen reader then reads the label's text, which is the message.
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, dialogErrorColour(palette));
    label->setPalette(palette);
    label->hide();
    return label;
}

// A labelled text field with its unit after the text and its message under it.
QWidget *makeField(const QString &label, QLineEdit *field, const QString &unit, const QString &unitObjectName,
                   QLabel *error, QWidget *parent)
{
    // The field and the error label arrive as children of the dialog. Putting them in the box's
    // layouts makes them children of the box, which then owns them.
    auto *box = new QWidget(parent);
    auto *caption = new QLabel(label, box);
    caption->setBuddy(field);
    auto *unitLabel = new QLabel(unit, box);
    unitLabel->setObjectName(unitObjectName);
    field->setAccessibleName(label);
    // Only the starting description: _showMessages() rewrites it with the unit plus whatever
    // message applies.
    field->setAccessibleDescription(unit);

    auto *row = new QHBoxLayout;
    // Room for the focus ring, which stands outside the field, and a gap after it, so that the unit never touches it.
    row->setSpacing(10);
    row->addWidget(field, 1);
    row->addWidget(unitLabel);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption);
    column->addLayout(row);
    column->addWidget(error);
    return box;
}

} // namespace

// Each widget is created with a Qt parent, which deletes it; the raw pointers only refer to them.
AlarmDetails::AlarmDetails(AlarmPtr alarm, bool isMetric, SaveCallback onSave, LinkRunner *linkRunner, QWidget *parent)
    : BarrierDialog(parent), alarm(std::move(alarm)), isMetric(isMetric), onSave(std::move(onSave)),
      m_linkRunner(linkRunner), _altitudeController(new QLineEdit(this)),
      m_altitudeError(makeErrorLabel(QStringLiteral("altitudeError"), this)), _durationController(new QLineEdit(this)),
      m_durationError(makeErrorLabel(QStringLiteral("durationError"), this)),
      m_decimalHint(makeErrorLabel(QStringLiteral("decimalHint"), this)), m_toneList(new QComboBox(this)),
      m_volumeSlider(new QSlider(Qt::Horizontal, this)), m_volumeValue(new QLabel(this)),
      m_testButton(new QPushButton(tr("Test"), this)), m_cancelButton(new QPushButton(tr("Cancel"), this)),
      m_saveButton(new QPushButton(tr("Save"), this)), m_testStatus(new QLabel(this)),
      m_stopTestButton(new QPushButton(tr("Stop Test"), this)), m_offerStop(new QTimer(this))
{
    // The parameter of the same name has been moved from by now, so the member has to be named
    // through this->. The check comes before the first use of the alarm, in _setUpToneList().
    if (!this->alarm) {
        throw std::invalid_argument("AlarmDetails needs an alarm to start from");
    }
    setObjectName(QStringLiteral("alarmDetails"));
    ComboBoxAccessible::install();
    setWindowTitle(tr("Alarm Details"));

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedWidth(contentWidth);

    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(makeHeading(tr("Alarm Details"), content));
    contentLayout->addSpacing(8);
    _addFields(contentLayout, content);
    _setUpToneList();
    contentLayout->addWidget(m_toneList);
    // On Linux a screen reader names a drop-down by the label it is the buddy of, not by its accessible name, and
    // says only the chosen tone otherwise; the layout shows no label for it, so an unseen one names it.
    auto *toneName = new QLabel(tr("Tone"), content);
    toneName->setObjectName(QStringLiteral("toneListName"));
    toneName->setBuddy(m_toneList);
    toneName->hide();
    contentLayout->addLayout(_makeVolumeRow(content));
    contentLayout->addSpacing(8);
    contentLayout->addLayout(_makeButtonRow());
    auto *testRow = new QHBoxLayout;
    // Two lines say what a Test came to; only a long account of a failure takes more.
    m_testStatus->setMinimumHeight(2 * m_testStatus->fontMetrics().lineSpacing());
    // Both keep their place in the layout while hidden, so the dialog does not jump when a Test
    // starts or when Stop Test appears.
    for (QWidget *kept : {static_cast<QWidget *>(m_testStatus), static_cast<QWidget *>(m_stopTestButton)}) {
        QSizePolicy policy = kept->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(policy);
    }
    testRow->addWidget(m_testStatus, 1);
    testRow->addWidget(m_stopTestButton, 0, Qt::AlignTop);
    contentLayout->addLayout(testRow);

    auto *layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized by hand, which is why
    // hidden messages have to keep their room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    _connectControls();
    initState();
    // The starting texts are read back from the fields rather than worked out from the alarm
    // again. hasUnsavedInput() compares text with text, so converting to feet or formatting the
    // duration never counts as an edit by itself.
    m_startingAltitude = _altitudeController->text();
    m_startingDuration = _durationController->text();
    // Needs the tone entries from _setUpToneList() and the values from initState(), so it comes
    // after both.
    build();
    _altitudeController->setFocus();
}

void AlarmDetails::_addFields(QVBoxLayout *contentLayout, QWidget *content)
{
    _altitudeController->setObjectName(QStringLiteral("altitudeField"));
    _durationController->setObjectName(QStringLiteral("durationField"));
    QWidget *altitudeBox = makeField(tr("Altitude"), _altitudeController, _altitudeUnit(),
                                     QStringLiteral("altitudeUnit"), m_altitudeError, content);
    QWidget *durationBox = makeField(tr("Duration"), _durationController, tr("seconds"), QStringLiteral("durationUnit"),
                                     m_durationError, content);
    // The box's layout is the column made in makeField(), so the hint lands directly under the
    // duration's message.
    durationBox->layout()->addWidget(m_decimalHint);
    const int messageWidth = contentWidth - _altitudeController->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The validators supply the texts to measure, so the room follows the translation and the unit
    // in use. An empty text asks for the "valid number" message and -100000 for the range message,
    // as it is below 0 in metres and in feet alike. value_or covers a probe that brings no
    // message.
    keepRoomFor(m_altitudeError,
                {_validateAltitude(QString()).value_or(QString()),
                 _validateAltitude(QStringLiteral("-100000")).value_or(QString())},
                messageWidth);
    keepRoomFor(
        m_durationError,
        {_validateDuration(QString()).value_or(QString()), _validateDuration(QStringLiteral("0")).value_or(QString())},
        messageWidth);
    keepRoomFor(m_decimalHint, {tr("Use a point: %1").arg(QStringLiteral("10.5"))}, messageWidth);

    // Equal unit widths keep the two text fields the same length.
    auto *altitudeUnit = altitudeBox->findChild<QLabel *>(QStringLiteral("altitudeUnit"));
    auto *durationUnit = durationBox->findChild<QLabel *>(QStringLiteral("durationUnit"));
    const int unitWidth = std::max(altitudeUnit->sizeHint().width(), durationUnit->sizeHint().width());
    altitudeUnit->setMinimumWidth(unitWidth);
    durationUnit->setMinimumWidth(unitWidth);
    contentLayout->addWidget(altitudeBox);
    contentLayout->addWidget(durationBox);
}

void AlarmDetails::_setUpToneList()
{
    m_toneList->setObjectName(QStringLiteral("toneList"));
    m_toneList->setAccessibleName(tr("Tone"));
    m_toneList->setToolTip(tr("Tone"));
    m_toneList->setAccessibleDescription(tr("Which of the altimeter's tones, %1 to %2, the alarm plays")
                                             .arg(DeviceLimits::lowestEditorTone)
                                             .arg(DeviceLimits::highestEditorTone));
    for (std::int64_t tone = DeviceLimits::lowestEditorTone; tone <= DeviceLimits::highestEditorTone; ++tone) {
        // The tone is kept as item data because the index need not equal it: with a stored tone of
        // -1 put in front, tone 0 sits at index 1. build() and _chooseTone() therefore go through
        // the data, with the same integer type.
        m_toneList->addItem(QString::number(tone), QVariant::fromValue<qlonglong>(tone));
    }
    // A tone read from the altimeter can lie outside 0 to 7; show it as its own entry, in number order, so that
    // it is visible and kept unless the user picks another.
    if (this->alarm->tone < DeviceLimits::lowestEditorTone || this->alarm->tone > DeviceLimits::highestEditorTone) {
        // A tone below the range goes to the front and one above it to the end: with entries 0 to
        // 7 the count is 8, so a tone of 9 becomes index 8.
        const int position = this->alarm->tone < DeviceLimits::lowestEditorTone ? 0 : m_toneList->count();
        m_toneList->insertItem(position, QString::number(this->alarm->tone),
                               QVariant::fromValue<qlonglong>(this->alarm->tone));
    }
}

QHBoxLayout *AlarmDetails::_makeVolumeRow(QWidget *content)
{
    auto *volumeCaption = new QLabel(tr("Volume: "), content);
    m_volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_volumeSlider->setAccessibleName(tr("Volume"));
    m_volumeSlider->setToolTip(tr("How loud the alarm sounds, from 0 to %1").arg(DeviceLimits::highestFrameVolume));
    m_volumeSlider->setAccessibleDescription(m_volumeSlider->toolTip());
    m_volumeSlider->setRange(0, int(DeviceLimits::highestFrameVolume));
    m_volumeSlider->setSingleStep(1);
    m_volumeSlider->setPageStep(16);
    volumeCaption->setBuddy(m_volumeSlider);
    m_volumeValue->setObjectName(QStringLiteral("volumeValue"));
    m_volumeValue->setAccessibleName(tr("Volume value"));
    m_volumeValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for four digits, so the slider beside it keeps its length while the number goes from 9
    // to 10 to 100.
    m_volumeValue->setMinimumWidth(m_volumeValue->fontMetrics().horizontalAdvance(QStringLiteral("2555")));
    auto *volumeRow = new QHBoxLayout;
    volumeRow->addWidget(volumeCaption);
    volumeRow->addWidget(m_volumeSlider, 1);
    volumeRow->addWidget(m_volumeValue);
    return volumeRow;
}

// Prepares more than the row it returns: the Test status, Stop Test and its timer are set up here
// too, but the constructor places the two widgets in a row of their own below.
QHBoxLayout *AlarmDetails::_makeButtonRow()
{
    m_testButton->setObjectName(QStringLiteral("testButton"));
    m_testButton->setAccessibleDescription(tr("Let the altimeter play the tone"));
    // Return is Save, also right after a Test pressed with Space left the focus on Test.
    m_testButton->setAutoDefault(false);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFlat(true);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    // Enter in a field saves, through the same checks as a click.
    m_saveButton->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_testButton);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_saveButton);

    m_testStatus->setObjectName(QStringLiteral("testStatus"));
    m_testStatus->setWordWrap(true);
    m_testStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An outcome text is shown character by character; a "<" in it is not taken as the start of
    // markup.
    m_testStatus->setTextFormat(Qt::PlainText);
    m_testStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_testStatus->hide();
    m_stopTestButton->setObjectName(QStringLiteral("stopTestButton"));
    m_stopTestButton->setAutoDefault(false);
    m_stopTestButton->setToolTip(tr("Stop waiting for the altimeter and close its port"));
    m_stopTestButton->hide();
    // Fires once per start; _test() starts it again when a later Test needs it.
    m_offerStop->setSingleShot(true);
    m_offerStop->setInterval(offerStopAfterMs);
    return buttonRow;
}

void AlarmDetails::_connectControls()
{
    // activated comes only from a choice by the user. A signal that also follows setCurrentIndex()
    // would come back here from build() itself.
    connect(m_toneList, &QComboBox::activated, this, &AlarmDetails::_chooseTone);
    connect(m_volumeSlider, &QSlider::valueChanged, this, [this](int value) {
        // Has to be stored before build(), which writes _volume back to the slider and would
        // otherwise undo the move.
        _volume = value;
        build();
        // The slider also moves by keys and wheel; the tip follows only while the handle is held,
        // because sliderReleased is what hides it.
        if (m_volumeSlider->isSliderDown()) {
            _showVolumeTip();
        }
    });
    connect(m_volumeSlider, &QSlider::sliderPressed, this, &AlarmDetails::_showVolumeTip);
    connect(m_volumeSlider, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
    connect(m_testButton, &QPushButton::clicked, this, &AlarmDetails::_test);
    connect(m_stopTestButton, &QPushButton::clicked, this, &AlarmDetails::_stopTest);
    connect(m_offerStop, &QTimer::timeout, m_stopTestButton, &QWidget::show);
    if (m_linkRunner) {
        // The Test button stays enabled whatever runs on the link, so that it keeps the focus: a press while this
        // editor's Test runs waits its turn, a press during another exchange says why it cannot.
        connect(m_linkRunner, &LinkRunner::testFinished, this, &AlarmDetails::_testEnded);
    }
    connect(m_cancelButton, &QPushButton::clicked, this, &AlarmDetails::reject);
    connect(m_saveButton, &QPushButton::clicked, this, &AlarmDetails::_save);
}

// Copies the alarm into the fields and members without drawing tone or volume; build() has to
// follow.
void AlarmDetails::initState()
{
    _volume = static_cast<double>(alarm->volume);
    _altitudeController->setText(QString::number(Units::displayAltitude(alarm->altitude, isMetric)));
    _durationController->setText(Units::formatDuration(alarm->duration));
    _selectedTone = alarm->tone;
}

void AlarmDetails::build()
{
    {
        // Without the blocker, setValue() would call the valueChanged handler, which calls build()
        // again and replaces _volume with the slider's value. The slider holds its value within
        // its range, so a stored volume above the range would be lost just by opening the editor;
        // this way it stays in _volume until the user moves the slider.
        const QSignalBlocker blocker(m_volumeSlider);
        m_volumeSlider->setValue(static_cast<int>(std::lround(_volume)));
    }
    m_volumeValue->setText(QString::number(std::llround(_volume)));
    // findData() gives -1 for an unknown tone, which would leave the list without a choice.
    // _setUpToneList() prevents that by adding an entry for a starting tone outside the usual
    // range.
    m_toneList->setCurrentIndex(m_toneList->findData(QVariant::fromValue<qlonglong>(_selectedTone)));
    m_drawMessages = _checkFields();
    _showMessages();
}

// Draws the messages for both fields from the stored results; it runs no check itself, so
// m_drawMessages or m_saveMessages has to be set first.
void AlarmDetails::_showMessages()
{
    const auto show = [](QLabel *label, QLineEdit *field, const QString &unit, const std::optional<QString> &saved,
                         const std::optional<QString> &drawn) {
        const std::optional<QString> &message = saved ? saved : drawn;
        label->setText(message.value_or(QString()));
        label->setVisible(message.has_value());
        // A screen reader on the field hears what is wrong with it, not only the unit.
        field->setAccessibleDescription(message ? unit + QStringLiteral(". ") + *message : unit);
    };
    show(m_altitudeError, _altitudeController, _altitudeUnit(), m_saveMessages.altitude, m_drawMessages.altitude);
    show(m_durationError, _durationController, tr("seconds"), m_saveMessages.duration, m_drawMessages.duration);
    // A desktop that writes 2,5 gets its own way of writing refused with no word on why: say how the tool reads it.
    // The comma is never taken as a point behind the user's back.
    const QString typed = _durationController->text().trimmed();
    // Works on a copy, so the field's text stays as typed. "12,5" has one comma and reads as a
    // number once it is "12.5", so the hint shows "Use a point: 12.5"; "1,2,3" has two commas and
    // gets no hint.
    QString withPoint = typed;
    withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
    // isVisible() is false until the dialog itself is on screen, so the build() in the constructor
    // never shows the hint.
    const bool commaForPoint = m_durationError->isVisible() && typed.count(QLatin1Char(',')) == 1 &&
                               Units::parseRealNumber(withPoint).has_value();
    m_decimalHint->setText(commaForPoint ? tr("Use a point: %1").arg(withPoint) : QString());
    m_decimalHint->setVisible(commaForPoint);
    if (commaForPoint) {
        // Appending cannot pile up over several calls, because show() above has just set the
        // description afresh.
        _durationController->setAccessibleDescription(_durationController->accessibleDescription() +
                                                      QStringLiteral(". ") + m_decimalHint->text());
    }
}

AlarmDetails::Messages AlarmDetails::_checkFields() const
{
    return {_validateAltitude(_altitudeController->text()), _validateDuration(_durationController->text())};
}

// Gives no value when the altitude is acceptable, else the message to show. The limit is held in
// metres, so feet are converted first, with the same conversion _save() uses; what is checked is
// therefore exactly what would be saved.
std::optional<QString> AlarmDetails::_validateAltitude(const QString &text) const
{
    const std::optional<std::int64_t> number = Units::parseWholeNumber(text);
    if (!number) {
        return tr("Please enter a valid number");
    }
    const std::int64_t metres = isMetric ? *number : Units::metresFromFeet(*number);
    if (metres >= 0 && metres <= DeviceLimits::highestEditorAltitude) {
        return std::nullopt;
    }
    if (isMetric) {
        return tr("Altitude must be between 0 and %n meters", nullptr,
                  static_cast<int>(DeviceLimits::highestEditorAltitude));
    }
    // The limit is turned into feet for the text only; the comparison above was made in metres.
    return tr("Altitude must be between 0 and %n feet", nullptr,
              static_cast<int>(Units::displayAltitude(DeviceLimits::highestEditorAltitude, false)));
}

// Gives no value when the duration is acceptable. 0.0001 seconds is above 0 but only a tenth of a
// millisecond, so the last condition refuses it. An empty optional is not equal to 0, so that
// condition catches only a real zero.
std::optional<QString> AlarmDetails::_validateDuration(const QString &text) const
{
    const std::optional<double> seconds = Units::parseRealNumber(text);
    if (!seconds) {
        return tr("Please enter a valid number");
    }
    // A duration that rounds to 0 ms is as silent as 0 itself.
    if (*seconds <= 0 || *seconds > DeviceLimits::longestEditorDurationSeconds ||
        Units::millisecondsFromSeconds(*seconds) == 0) {
        return tr("Duration must be between 0 and %n seconds", nullptr, longestSeconds);
    }
    return std::nullopt;
}

QString AlarmDetails::_altitudeUnit() const
{
    return isMetric ? tr("meters") : tr("feet");
}

void AlarmDetails::_chooseTone(int index)
{
    // Read from the entry's data, not from the index, which shifts when a tone below the range
    // stands in front.
    _selectedTone = m_toneList->itemData(index).toLongLong();
    build();
}

// Checks again because typing triggers no check, so the stored messages may belong to older text.
// When both fields are wrong, both messages show and the focus goes to the altitude. Nothing
// reaches the callback unless both pass.
void AlarmDetails::_save()
{
    m_saveMessages = _checkFields();
    _showMessages();
    if (m_saveMessages.altitude) {
        _altitudeController->setFocus();
        return;
    }
    if (m_saveMessages.duration) {
        _durationController->setFocus();
        return;
    }

    // Both checks passed, so both readers give a value and the milliseconds fit.
    const std::int64_t typedAltitude = Units::parseWholeNumber(_altitudeController->text()).value_or(0);
    const std::int64_t altitude = isMetric ? typedAltitude : Units::metresFromFeet(typedAltitude);
    const double seconds = Units::parseRealNumber(_durationController->text()).value_or(0);
    const std::int64_t duration = Units::millisecondsFromSeconds(seconds).value_or(0);
    // Tone and volume are not checked: the controls limit what the user can pick, and a starting
    // value outside their range is passed on as it was. The alarm the editor started from stays as
    // it is.
    const AlarmPtr saved = makeAlarm(altitude, _selectedTone, std::llround(_volume), duration);
    if (onSave) {
        // Called before accept(), while the editor is still open. An empty callback is skipped and
        // the dialog closes all the same.
        onSave(saved);
    }
    accept();
}

// Sends what is on screen without saving it. The altitude is not looked at, since a Test uses only
// tone, duration and volume. The duration's bounds are those of a frame, not those of Save: 0 ms
// passes here, though _validateDuration() refuses it.
void AlarmDetails::_test()
{
    if (!m_linkRunner) {
        return;
    }
    const std::optional<double> seconds = Units::parseRealNumber(_durationController->text());
    // Infinity and NaN are stopped before the conversion to whole milliseconds.
    if (!seconds || !std::isfinite(*seconds)) {
        return;
    }
    const std::optional<std::int64_t> duration = Units::millisecondsFromSeconds(*seconds);
    if (!duration || *duration < 0 || *duration > DeviceLimits::longestFrameDuration) {
        return;
    }
    // With a Test of this editor pending, a busy runner is expected and the press goes on to queue
    // behind it. Only with none pending does busy mean some other exchange, and then the press is
    // not counted.
    if (m_testsPending == 0 && m_linkRunner->isBusy()) {
        const bool upload = m_linkRunner->currentExchange() == LinkRunner::Exchange::Upload;
        _showTestProgress(upload ? tr("The altimeter is busy with an upload. Press Test again once it has ended.")
                                 : tr("The altimeter is busy. Press Test again once it is done."));
        return;
    }
    // Counted before the runner is called, because _testEnded() ignores any result that arrives
    // while the count is 0.
    ++m_testsPending;
    _showTestProgress(tr("Sending the test tone…"));
    // A further press does not restart the wait: with presses at 0 and 2 seconds, Stop Test
    // appears at 3 seconds if a Test is still pending, not at 5.
    if (!m_offerStop->isActive() && !m_stopTestButton->isVisible()) {
        m_offerStop->start();
    }
    m_linkRunner->testAlarm(_selectedTone, *duration, std::llround(_volume));
}

// Only asks the runner to cancel. The count, the timer and the button are left to _testEnded(),
// which puts them in order when the result arrives.
void AlarmDetails::_stopTest()
{
    if (m_testsPending == 0 || !m_linkRunner) {
        return;
    }
    _showTestProgress(tr("Stopping the test tone…"));
    m_linkRunner->cancel();
}

void AlarmDetails::_showTestProgress(const QString &text)
{
    QPalette palette = m_testStatus->palette();
    // An earlier failure may have left the label in the error colour, so the dialog's own text
    // colour is put back.
    palette.setColor(QPalette::WindowText, this->palette().color(QPalette::WindowText));
    m_testStatus->setPalette(palette);
    m_testStatus->setText(text);
    m_testStatus->setAccessibleName(text);
    m_testStatus->show();
}

// Runs for each testFinished of the runner, including a result this editor did not ask for; a
// count of 0 tells those apart and drops them. Timer and button are cleared only when the last
// pending Test ends, so with two queued, Stop Test stays available for the second.
void AlarmDetails::_testEnded(const UploadOutcome &outcome)
{
    if (m_testsPending == 0) {
        return;
    }
    if (--m_testsPending == 0) {
        m_offerStop->stop();
        // The focus stays in the button row rather than going to whatever follows a hidden button.
        if (m_stopTestButton->hasFocus()) {
            m_testButton->setFocus();
        }
        m_stopTestButton->hide();
    }
    // Comes last, so a receiver finds the count and the buttons already settled when it calls
    // showTestOutcome().
    emit testFinished(outcome);
}

// The fields are compared as text, so 10.50 typed over 10.5 counts as a change, and typing the old
// text again takes it back. The volume is rounded as in _save(), so the comparison is with the
// number that would be saved.
bool AlarmDetails::hasUnsavedInput() const
{
    return _altitudeController->text() != m_startingAltitude || _durationController->text() != m_startingDuration ||
           _selectedTone != alarm->tone || std::llround(_volume) != alarm->volume;
}

// BarrierDialog calls this once it has taken a press on the window behind. Unchanged values close
// at once; changed ones lead to a question, with reject() handed over as the action that closes.
// The Cancel button is connected to reject() directly and does not ask.
void AlarmDetails::dismissByPressOutside()
{
    if (!hasUnsavedInput()) {
        reject();
        return;
    }
    askBeforeDropping(this, QStringLiteral("dropAlarmBox"), tr("Close the Editor Without Saving?"),
                      tr("The alarm in the alarm editor has not been saved."),
                      tr("If you close the alarm editor now, what you entered is lost."), tr("Close Without Saving"),
                      QStringLiteral("closeWithoutSavingButton"), [this]() { reject(); });
}

// Places the tip at the slider's handle. The style knows where the handle is, but needs an option
// describing the slider; QSlider's own method for filling one is protected, so it is filled by
// hand here.
void AlarmDetails::_showVolumeTip()
{
    QStyleOptionSlider option;
    option.initFrom(m_volumeSlider);
    option.orientation = m_volumeSlider->orientation();
    option.minimum = m_volumeSlider->minimum();
    option.maximum = m_volumeSlider->maximum();
    option.sliderPosition = m_volumeSlider->sliderPosition();
    option.sliderValue = m_volumeSlider->value();
    option.upsideDown = false;
    const QRect handle =
        m_volumeSlider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_volumeSlider);
    // The handle's rectangle is in the slider's coordinates, while a tooltip is placed in screen
    // coordinates. The text comes from _volume, so the valueChanged handler has to store the new
    // value before calling this.
    QToolTip::showText(m_volumeSlider->mapToGlobal(handle.topLeft()), QString::number(std::llround(_volume)),
                       m_volumeSlider);
}

void AlarmDetails::showTestOutcome(const QString &text, bool failed)
{
    QPalette palette = m_testStatus->palette();
    palette.setColor(QPalette::WindowText,
                     failed ? dialogErrorColour(palette) : this->palette().color(QPalette::WindowText));
    m_testStatus->setPalette(palette);
    m_testStatus->setText(text);
    m_testStatus->setAccessibleName(text);
    m_testStatus->show();
    if (failed) {
        // Only a failure is announced as an alert; a success just changes the label. The text is
        // set and shown first, so a screen reader that reacts finds the new message.
        announceChange(m_testStatus, QAccessible::Alert);
    }
}
