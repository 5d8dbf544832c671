#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class ToggleSwitch;
struct DeviceSettings;
struct SettingsChanges;

// The alarm page's settings panel: serial number, firmware ID, the switches of the altimeter's three options and
// its jump count, each option with a mark that shows while the altimeter does not hold it. It shows what it is given
// and tells what the user chose; the page decides what a choice does.
class SettingsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPanel(QWidget *parent = nullptr);

    // settings: null without an altimeter, which shows "N/A" and the switches' defaults. The switches are set with
    // their signals blocked, so that only the user's changes are told.
    void showSettings(const DeviceSettings *settings);
    // Marks each option that differs from what the altimeter holds.
    void markUnsent(const SettingsChanges &changes);

signals:
    // toggled, not clicked: a screen reader's Toggle action changes a switch without a click, and a switch must never
    // show a flag the altimeter would not get.
    void metricUnitsToggled();
    void climbBeepsToggled();
    void hardDeckSpeedChosen(bool high);

private:
    QLabel *const m_serialNumber;
    QLabel *const m_firmwareId;
    ToggleSwitch *const m_metricUnits;
    ToggleSwitch *const m_climbBeeps;
    QComboBox *const m_hardDeckSpeed;
    QLabel *const m_jumpCount;
    QLabel *const m_metricMark;
    QLabel *const m_climbMark;
    QLabel *const m_speedMark;
};
