#pragma once

#include "core/alarm.h"
#include "core/providers/uploadOutcome.h"
#include "gui/widgets/barrierDialog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class LinkRunner;

// The alarm editor: altitude, duration, tone and volume of one alarm. It changes nothing by itself; a saved alarm
// leaves it only through onSave, right before it closes. Open it with open(); it deletes itself when it closes.
class AlarmDetails : public BarrierDialog
{
    Q_OBJECT

public:
    using SaveCallback = std::function<void(const AlarmPtr &)>;

    // alarm: the values to start from. isMetric: altitudes in metres, else in feet. linkRunner: what Test plays
    // the tone through, off the GUI thread; null sends nothing. Test waits while it runs anything else.
    explicit AlarmDetails(AlarmPtr alarm, bool isMetric, SaveCallback onSave, LinkRunner *linkRunner,
                          QWidget *parent = nullptr);

    // What the last Test came to, in the user's words, shown under the buttons while the editor hides the page.
    void showTestOutcome(const QString &text, bool failed);
    // Whether anything on screen differs from the alarm the editor started from.
    [[nodiscard]] bool hasUnsavedInput() const;

signals:
    // What a Test came to, for the page to show; not emitted when the editor has closed meanwhile.
    void testFinished(const UploadOutcome &outcome);

protected:
    // A press on the window behind never drops typed values without asking.
    void dismissByPressOutside() override;

private:
    struct Messages
    {
        std::optional<QString> altitude;
        std::optional<QString> duration;
    };

    // The constructor's parts: the two text fields with their units and messages, the tone list, the volume slider
    // with its value, the buttons with the Test outcome under them, and what each control does.
    void _addFields(QVBoxLayout *contentLayout, QWidget *content);
    void _setUpToneList();
    [[nodiscard]] QHBoxLayout *_makeVolumeRow(QWidget *content);
    [[nodiscard]] QHBoxLayout *_makeButtonRow();
    void _connectControls();

    void initState();
    // Shows the present state and runs both checks, as the dialog does when it opens, after each move of the
    // slider and after each choice of a tone. Typing does not come here.
    void build();
    void _showMessages();
    [[nodiscard]] Messages _checkFields() const;
    [[nodiscard]] std::optional<QString> _validateAltitude(const QString &text) const;
    [[nodiscard]] std::optional<QString> _validateDuration(const QString &text) const;
    [[nodiscard]] QString _altitudeUnit() const;
    void _save();
    void _test();
    void _stopTest();
    void _showTestProgress(const QString &text);
    void _testEnded(const UploadOutcome &outcome);
    void _chooseTone(int index);
    void _showVolumeTip();

    const AlarmPtr alarm;
    const bool isMetric;
    const SaveCallback onSave;
    LinkRunner *const m_linkRunner;
    // This editor's Tests on their way to the altimeter: a second press waits its turn behind the first.
    int m_testsPending = 0;

    QLineEdit *const _altitudeController;
    QLabel *const m_altitudeError;
    QLineEdit *const _durationController;
    QLabel *const m_durationError;
    // Under the duration's message, when a comma stands where the tool reads a point.
    QLabel *const m_decimalHint;
    QComboBox *const m_toneList;
    QSlider *const m_volumeSlider;
    QLabel *const m_volumeValue;
    QPushButton *const m_testButton;
    QPushButton *const m_cancelButton;
    QPushButton *const m_saveButton;
    QLabel *const m_testStatus;
    // Offered once a Test has taken long: a port that stopped taking bytes would otherwise hold it for good.
    QPushButton *const m_stopTestButton;
    QTimer *const m_offerStop;
    QString m_startingAltitude;
    QString m_startingDuration;

    double _volume = 0;
    std::int64_t _selectedTone = 0;
    // A field shows what the last Save found for it, if anything, else what the last drawing found.
    Messages m_drawMessages;
    Messages m_saveMessages;
};
