#include "gui/pages/settingsPanel.h"

#include "core/deviceSettings.h"
#include "core/settingsChanges.h"
#include "gui/controls/comboBoxAccessible.h"
#include "gui/controls/toggleSwitch.h"
#include "gui/pages/pageGap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// The room between the panel's lines at the usual window size. A shorter window takes it back before anything else.
constexpr int panelGap = 14;
// The panel's lines stand this far apart at the smallest window, and the full gap plus this at the usual size.
constexpr int panelGapKept = 4;

QHBoxLayout *centredLine(QWidget *widget)
{
    auto *line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(widget);
    line->addStretch();
    return line;
}

QLabel *panelLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QString formatFirmwareId(const QByteArray &firmwareId)
{
    return QString::fromLatin1(firmwareId.toHex()).toUpper();
}

} // namespace

SettingsPanel::SettingsPanel(QWidget *parent)
    : QWidget(parent), m_serialNumber(panelLabel("serialNumberLabel", this)),
      m_firmwareId(panelLabel("firmwareIdLabel", this)), m_metricUnits(new ToggleSwitch(this)),
      m_climbBeeps(new ToggleSwitch(this)), m_hardDeckSpeed(new QComboBox(this)),
      m_jumpCount(panelLabel("jumpCountLabel", this)), m_metricMark(new QLabel(this)), m_climbMark(new QLabel(this)),
      m_speedMark(new QLabel(this))
{
    setObjectName(QStringLiteral("settingsPanel"));
    ComboBoxAccessible::install();
    setStyleSheet(QStringLiteral("#settingsPanel QLabel { color: white; font-size: 17px; }"
                                 "#settingsPanel QComboBox { font-size: 15px; }"));

    auto *metricLabel = new QLabel(tr("Metric Units: "), this);
    auto *climbLabel = new QLabel(tr("Climb Beeps: "), this);
    auto *speedLabel = new QLabel(tr("Hard Deck Speed: "), this);
    m_metricUnits->setObjectName(QStringLiteral("metricUnitsSwitch"));
    m_metricUnits->setAccessibleName(tr("Metric Units"));
    m_climbBeeps->setObjectName(QStringLiteral("climbBeepsSwitch"));
    m_climbBeeps->setAccessibleName(tr("Climb Beeps"));
    m_hardDeckSpeed->setObjectName(QStringLiteral("hardDeckSpeedCombo"));
    m_hardDeckSpeed->setAccessibleName(tr("Hard Deck Speed"));
    m_hardDeckSpeed->addItems({tr("Low"), tr("High")});
    m_hardDeckSpeed->setMinimumSize(110, 32);
    // What each option is, where it changes no layout: on a pointer's hover and in what a screen reader adds to the
    // name. Each is one of the altimeter's own settings, which only Upload changes on the altimeter.
    const std::pair<QLabel *, QWidget *> explained[] = {
        {metricLabel, m_metricUnits}, {climbLabel, m_climbBeeps}, {speedLabel, m_hardDeckSpeed}};
    const QString explanations[] = {
        tr("On: altitudes in metres. Off: in feet. Upload sends the choice to the altimeter."),
        tr("Whether the altimeter sounds its climb beeps. Upload sends the choice to the altimeter."),
        tr("The altimeter's hard deck speed setting, Low or High. Upload sends the choice to the altimeter."),
    };
    for (std::size_t at = 0; at < std::size(explained); ++at) {
        explained[at].first->setToolTip(explanations[at]);
        explained[at].second->setToolTip(explanations[at]);
        explained[at].second->setAccessibleDescription(explanations[at]);
    }
    metricLabel->setBuddy(m_metricUnits);
    climbLabel->setBuddy(m_climbBeeps);
    speedLabel->setBuddy(m_hardDeckSpeed);

    connect(m_metricUnits, &ToggleSwitch::toggled, this, &SettingsPanel::metricUnitsToggled);
    connect(m_climbBeeps, &ToggleSwitch::toggled, this, &SettingsPanel::climbBeepsToggled);
    connect(m_hardDeckSpeed, &QComboBox::activated, this, [this](int index) { emit hardDeckSpeedChosen(index == 1); });

    for (const auto &[mark, name] : {std::pair<QLabel *, const char *>{m_metricMark, "metricUnitsMark"},
                                     {m_climbMark, "climbBeepsMark"},
                                     {m_speedMark, "hardDeckSpeedMark"}}) {
        // A shape, not only a colour, that says "changed"; its name says it to a screen reader.
        mark->setObjectName(QLatin1String(name));
        mark->setText(QStringLiteral("\u25CF"));
        mark->setToolTip(tr("Changed, not on the altimeter yet"));
        mark->setAccessibleName(tr("Changed, not on the altimeter yet"));
        // Its room is kept while it is hidden, so that the line does not shift when it shows.
        QSizePolicy policy = mark->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(policy);
        mark->hide();
    }

    auto *panelLayout = new QVBoxLayout(this);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // No spacing of its own: each gap keeps a little room, and gives the rest to a short window.
    panelLayout->setSpacing(0);
    panelLayout->addStretch();
    panelLayout->addLayout(centredLine(m_serialNumber));
    addPageGap(panelLayout, panelGap + 2 * panelGapKept, panelGapKept);
    panelLayout->addLayout(centredLine(m_firmwareId));

    // The three options share columns, centred together: their labels end, and their controls begin, at one line
    // whatever the language makes of the labels' lengths. Each option's mark follows its control.
    auto *options = new QGridLayout;
    options->setHorizontalSpacing(10);
    options->setVerticalSpacing(0);
    const std::tuple<QLabel *, QWidget *, QLabel *> optionLines[] = {{metricLabel, m_metricUnits, m_metricMark},
                                                                     {climbLabel, m_climbBeeps, m_climbMark},
                                                                     {speedLabel, m_hardDeckSpeed, m_speedMark}};
    int row = 0;
    for (const auto &[label, control, mark] : optionLines) {
        auto *gap = new QVBoxLayout;
        gap->setSpacing(0);
        addPageGap(gap, panelGap + 2 * panelGapKept, panelGapKept);
        options->addLayout(gap, row++, 0, 1, 3);
        options->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        options->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        options->addWidget(mark, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
    }
    auto *optionsLine = new QHBoxLayout;
    optionsLine->addStretch();
    optionsLine->addLayout(options);
    optionsLine->addStretch();
    panelLayout->addLayout(optionsLine);

    addPageGap(panelLayout, panelGap + 2 * panelGapKept, panelGapKept);
    panelLayout->addLayout(centredLine(m_jumpCount));
    panelLayout->addStretch();
}

void SettingsPanel::showSettings(const DeviceSettings *settings)
{
    m_serialNumber->setText(tr("Serial Number: ") + (settings ? QString::number(settings->serialNumber) : tr("N/A")));
    m_firmwareId->setText(tr("Firmware ID: ") + (settings ? formatFirmwareId(settings->firmwareId) : tr("N/A")));
    // Without settings toggling does nothing and notifies nobody, so a switch is put back here as well.
    {
        const QSignalBlocker metricBlocker(m_metricUnits);
        const QSignalBlocker climbBlocker(m_climbBeeps);
        m_metricUnits->setChecked(settings ? settings->metricUnits : true);
        m_climbBeeps->setChecked(settings ? settings->climbBeeps : false);
    }
    m_hardDeckSpeed->setCurrentIndex(settings && settings->hardDeckSpeedHigh ? 1 : 0);
    m_jumpCount->setText(tr("Jump Count: ") + (settings ? QString::number(settings->jumpCount) : tr("N/A")));
}

void SettingsPanel::markUnsent(const SettingsChanges &changes)
{
    const auto markOption = [&changes](QLabel *mark, QWidget *control, OptionChange::Option option) {
        const bool changed = std::any_of(changes.options.cbegin(), changes.options.cend(),
                                         [option](const OptionChange &change) { return change.option == option; });
        mark->setVisible(changed);
        // The control's tooltip says what the option is; a change not yet uploaded is said after it.
        control->setAccessibleDescription(changed ? control->toolTip() + QLatin1Char(' ') +
                                                        tr("Changed, not on the altimeter yet")
                                                  : control->toolTip());
    };
    markOption(m_metricMark, m_metricUnits, OptionChange::Option::MetricUnits);
    markOption(m_climbMark, m_climbBeeps, OptionChange::Option::ClimbBeeps);
    markOption(m_speedMark, m_hardDeckSpeed, OptionChange::Option::HardDeckSpeed);
}
