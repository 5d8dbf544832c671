#include "gui/myApp.h"

#include "core/backupStore.h"
#include "core/providers/alarmProvider.h"
#include "core/providers/serialPortProvider.h"
#include "core/savedSettings.h"
#include "core/settingsFileError.h"
#include "gui/appBar.h"
#include "gui/connect/connectScreen.h"
#include "gui/controls/closeOnlyTitleBar.h"
#include "gui/controls/focusRing.h"
#include "gui/controls/theme.h"
#include "gui/controls/windowSize.h"
#include "gui/link/altimeterSession.h"
#include "gui/link/linkRunner.h"
#include "gui/link/outcomeWording.h"
#include "gui/link/portWatch.h"
#include "gui/pages/homepage.h"
#include "gui/settingsFileActions.h"
#include "gui/widgets/alarmDetails.h"
#include "gui/widgets/unsentChangesBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

MyApp::MyApp(AlarmProvider &alarms, SerialPortProvider &link, QWidget *parent)
    : QWidget(parent), m_alarms(alarms), m_link(link), m_runner(new LinkRunner(link, this)),
      m_session(new AltimeterSession(alarms, *m_runner, this)), m_portWatch(new PortWatch(*m_runner, this)),
      m_screenStack(new QStackedWidget(this)),
      m_connectScreen(new ConnectScreen(
          alarms, *m_runner, *m_portWatch, [this]() { return _hasChangesToAskAbout(); }, m_screenStack)),
      m_settingsFiles(new SettingsFileActions(
          alarms, this, [this]() { return hasUnsentChanges(); }, this))
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(tr("Corvane Classic"));
    setMinimumSize(smallestWindowSize);
    if (const QScreen *shownOn = screen()) {
        const bool panelsUnseen = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        const QRect available = openingArea(shownOn->availableGeometry(), panelsUnseen);
        resize(openingWindowSize(available));
        // A window's position is that of its frame; a Wayland compositor places the window itself and ignores it.
        move(openingWindowPosition(available, size()));
    } else {
        resize(defaultWindowSize);
    }
    new FocusRingKeeper(this);
    // Through close(), so that quitting by the keys asks what closing the window asks.
    m_quitAction = new QAction(tr("Quit"), this);
    m_quitAction->setObjectName(QStringLiteral("quitAction"));
    // Spelt out: some desktops bind no key to the standard Quit.
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
    addAction(m_quitAction);

    m_routes.insert(QString::fromLatin1(homePageRoute),
                    {[this]() -> QWidget * { return new HomePage(m_alarms, *m_runner, *m_session, m_urlOpener); },
                     [this](QWidget *page) {
                         static_cast<HomePage *>(page)->startVisit(*m_portWatch, m_connectedPort);
                         auto *bar = page->parentWidget()->findChild<AppBar *>(QString(), Qt::FindDirectChildrenOnly);
                         if (bar && m_alarms.deviceSettings() && !m_connectedPort.isEmpty()) {
                             bar->showAltimeter(m_alarms.deviceSettings()->serialNumber, *m_portWatch, m_connectedPort);
                         }
                     },
                     [](QWidget *page) {
                         static_cast<HomePage *>(page)->endVisit();
                         if (auto *bar =
                                 page->parentWidget()->findChild<AppBar *>(QString(), Qt::FindDirectChildrenOnly)) {
                             bar->forgetAltimeter();
                         }
                     }});

    m_screenStack->setObjectName(QStringLiteral("screenStack"));
    m_screenStack->addWidget(m_connectScreen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screenStack);

    m_session->setBackUp([this](const DeviceSettings &held) {
        // Without a port nothing will be written, so nothing needs a way back.
        if (m_link.knowsAltimeter()) {
            BackupStore().save(SavedSettings::fromDeviceSettings(held, QDateTime::currentDateTime()));
        }
    });

    // An opened file is a step of the page's history, and its question can upload first.
    m_settingsFiles->setApply([this](const SavedSettings &saved, const QString &fileName) {
        if (HomePage *page = _homePage()) {
            page->applyOpenedFile(saved, fileName);
        } else {
            m_alarms.applySavedSettings(saved);
        }
    });
    const auto uploadThen = [this](const std::function<void()> &next) {
        // From the connect screen the page is hidden, but the alarm state still holds the changes it showed.
        const bool fromTheConnectScreen = _homePage() == nullptr;
        if (m_session->uploadThen(next) == AltimeterSession::Start::Started) {
            m_outcomeNeedsABox = fromTheConnectScreen;
        }
    };
    m_settingsFiles->setUploadThen(uploadThen);
    m_connectScreen->setUploadThen(uploadThen);
    m_settingsFiles->setAltimeterHolds([this]() { return _altimeterHolds(); });
    m_connectScreen->setAltimeterHolds([this]() { return _altimeterHolds(); });
    // Without the page there is no status line: an upload asked for from the connect screen that did not confirm
    // the settings says so in a box.
    connect(m_session, &AltimeterSession::reported, this, [this](const AltimeterSession::Report &report) {
        if (report.exchange != AltimeterSession::Report::Exchange::Upload ||
            !std::exchange(m_outcomeNeedsABox, false) || report.confirmedTheScreen) {
            return;
        }
        auto *box = new QMessageBox(QMessageBox::Warning, tr("Corvane Classic"),
                                    OutcomeWording::describe(report.outcome, OutcomeWording::Command::Upload),
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("uploadOutcomeBox"));
        keepOnlyTheCloseButton(box);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });

    connect(m_settingsFiles, &SettingsFileActions::saved, this, [this](const QString &path) {
        if (auto *page = m_screenStack->currentWidget()->findChild<HomePage *>()) {
            page->showSaved(path);
        }
    });

    connect(m_runner, &LinkRunner::busyChanged, this, [this](bool busy) {
        if (!busy) {
            _followTheEndedExchange();
        }
    });
    connect(m_runner, &LinkRunner::exchangeChanged, this, [this]() {
        if (m_runner->currentExchange() == LinkRunner::Exchange::Connect && m_builtScreens.isEmpty()) {
            // A round of events later, once the press that started Connect has been answered on screen.
            QTimer::singleShot(0, this, &MyApp::_buildScreens);
        }
    });

    connect(m_connectScreen, &ConnectScreen::connected, this, [this](const QString &portName) {
        m_connectedPort = portName;
        m_session->connected();
        m_changesLeftBehind = false;
        pushNamed(QString::fromLatin1(homePageRoute));
        // The list is what the user came for: with the focus there, a screen reader also says the page is open.
        if (QWidget *table = m_screenStack->currentWidget()->findChild<QWidget *>(QStringLiteral("alarmTable"))) {
            table->setFocus(Qt::OtherFocusReason);
        }
    });
}

MyApp::~MyApp()
{
    // The screens go first, while the runner and the watch they listen to are still there; then the runner stops
    // what it runs.
    delete m_screenStack;
    delete m_portWatch;
    delete m_runner;
}

bool MyApp::pushNamed(const QString &route)
{
    const auto found = m_routes.constFind(route);
    if (found == m_routes.constEnd()) {
        qWarning("No route named %s", qPrintable(route));
        return false;
    }
    const BuiltScreen built = _screenFor(route);
    // One page per route: pushed again while it shows, it would stand twice in the stack.
    if (m_screenStack->indexOf(built.screen) >= 0) {
        qWarning("The route %s is already shown", qPrintable(route));
        return false;
    }
    found->open(built.page);
    m_screenStack->addWidget(built.screen);
    m_screenStack->setCurrentWidget(built.screen);
    emit pageChanged();
    return true;
}

MyApp::BuiltScreen MyApp::_screenFor(const QString &route)
{
    const auto known = m_builtScreens.constFind(route);
    if (known != m_builtScreens.constEnd()) {
        return *known;
    }
    const Route found = m_routes.value(route);
    BuiltScreen built;
    built.screen = _makeAppBarScreen();
    built.page = found.build();
    _putPageOnScreen(built.screen, built.page);
    // Hidden among the stack's children, outside its pages until the push, at the size it will show at.
    built.screen->setParent(m_screenStack);
    built.screen->hide();
    built.screen->setGeometry(m_screenStack->rect());
    built.screen->ensurePolished();
    if (QLayout *layout = built.screen->layout()) {
        layout->activate();
    }
    // Until its first push the page waits as a left one does: nothing of an exchange is its to show.
    found.leave(built.page);
    m_builtScreens.insert(route, built);
    return built;
}

void MyApp::_buildScreens()
{
    for (auto route = m_routes.constBegin(); route != m_routes.constEnd(); ++route) {
        (void)_screenFor(route.key());
    }
}

void MyApp::pop()
{
    if (m_screenStack->count() <= 1) {
        return;
    }
    QWidget *top = m_screenStack->widget(m_screenStack->count() - 1);
    // Hidden, and still a child of the stack: the back control that asked for this lives inside it.
    m_screenStack->removeWidget(top);
    m_screenStack->setCurrentIndex(m_screenStack->count() - 1);
    for (auto built = m_builtScreens.constBegin(); built != m_builtScreens.constEnd(); ++built) {
        if (built->screen == top) {
            m_routes.value(built.key()).leave(built->page);
        }
    }
    emit pageChanged();
}

int MyApp::depth() const
{
    return m_screenStack->count();
}

QWidget *MyApp::currentPage() const
{
    return m_screenStack->currentWidget();
}

bool MyApp::hasUnsentChanges() const
{
    return m_session->hasUnsentChanges();
}

bool MyApp::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && layout()) {
        // A page that needs more room than the usual smallest window (a larger font, a longer header) raises the
        // minimum, so that no size the user can set cuts a button or a title.
        setMinimumSize(smallestWindowSize.expandedTo(layout()->totalMinimumSize()));
    }
    return QWidget::event(event);
}

void MyApp::closeEvent(QCloseEvent *event)
{
    // Quitting with changes that never reached the altimeter would leave it sounding the old alarms while the
    // user believes otherwise.
    if (m_quitConfirmed) {
        event->accept();
        return;
    }
    if (_exchangeToAskAbout()) {
        event->ignore();
        askAboutExchangeUnderWay(
            this, QStringLiteral("quitDuringExchangeBox"), _waitQuestion(), _exchangeUnderWay(),
            tr("Wait for it to end, or cancel it and quit: a cancelled upload may leave the "
               "altimeter with the new settings, its old ones, or part of a frame."),
            m_runner->currentExchange() == LinkRunner::Exchange::Upload ? tr("Cancel the Upload and Quit")
                                                                        : tr("Cancel the Test and Quit"),
            QStringLiteral("cancelAndQuitButton"), [this]() { _cancelThen([this]() { close(); }); });
        return;
    }
    // An alarm typed into the open editor would be lost as silently as unsent settings.
    if (AlarmDetails *editor = _openEditor()) {
        event->ignore();
        _askBeforeDroppingTheEditor(editor);
        return;
    }
    if (!_hasChangesToAskAbout()) {
        event->accept();
        return;
    }
    event->ignore();
    _askBeforeQuitting();
}

void MyApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the window is on screen: the line the listing fills stays hidden until it answers, and the serial
    // library's loading and first listing, on the link's thread, would otherwise share the cores with the window's
    // own first showing.
    QTimer::singleShot(0, this, [this]() {
        if (isVisible() && !isMinimized()) {
            m_portWatch->start();
        }
    });
}

void MyApp::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_portWatch->stop();
}

void MyApp::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Nobody reads a minimised window's lines: listing for it would only cost.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            m_portWatch->stop();
        } else if (isVisible()) {
            m_portWatch->start();
        }
    }
}

AlarmDetails *MyApp::_openEditor() const
{
    // A closed editor may still wait for its deletion.
    for (AlarmDetails *editor : findChildren<AlarmDetails *>()) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

void MyApp::_askBeforeDroppingTheEditor(AlarmDetails *editor)
{
    // Over the editor, which the user is asked about, and modal to it.
    askBeforeDropping(editor, QStringLiteral("unsavedAlarmBox"), tr("Quit Without Saving the Alarm?"),
                      tr("The alarm in the alarm editor has not been saved."),
                      tr("If you quit now, what you entered in the alarm editor is lost."), tr("Quit Without Saving"),
                      QStringLiteral("quitWithoutSavingButton"), [this, editor = QPointer<AlarmDetails>(editor)]() {
                          if (editor) {
                              editor->reject();
                          }
                          // Closing again still asks about settings that never reached the altimeter.
                          QTimer::singleShot(0, this, &QWidget::close);
                      });
}

HomePage *MyApp::_homePage() const
{
    return m_screenStack->currentWidget()->findChild<HomePage *>();
}

void MyApp::_followTheEndedExchange()
{
    // A question about an exchange that has ended would ask about something that is no longer so: it goes, and the
    // question that now applies, if any, takes its place.
    const auto openBox = [this](const QString &name) {
        auto *box = findChild<QMessageBox *>(name);
        return box && box->isVisible() ? box : nullptr;
    };
    QMessageBox *leaving = openBox(QStringLiteral("leaveDuringExchangeBox"));
    QMessageBox *quitting = openBox(QStringLiteral("quitDuringExchangeBox"));
    if (!leaving && !quitting) {
        return;
    }
    for (QMessageBox *box : {leaving, quitting}) {
        if (box) {
            box->reject();
        }
    }
    if (!_hasChangesToAskAbout()) {
        return;
    }
    if (leaving) {
        _leavePage();
    } else if (!_openEditor()) {
        _askBeforeQuitting();
    }
}

bool MyApp::_exchangeToAskAbout() const
{
    const LinkRunner::Exchange exchange = m_runner->currentExchange();
    return exchange == LinkRunner::Exchange::Upload || exchange == LinkRunner::Exchange::Test;
}

QString MyApp::_exchangeUnderWay() const
{
    return m_runner->currentExchange() == LinkRunner::Exchange::Upload
               ? tr("An upload is under way: the altimeter has not yet confirmed the settings.")
               : tr("A test tone is under way.");
}

QString MyApp::_waitQuestion() const
{
    return m_runner->currentExchange() == LinkRunner::Exchange::Upload ? tr("Wait for the Upload?")
                                                                       : tr("Wait for the Test Tone?");
}

AltimeterHolds MyApp::_altimeterHolds() const
{
    return m_session->isUncertain() ? AltimeterHolds::Uncertain : AltimeterHolds::Known;
}

QString MyApp::_uncertainUpload() const
{
    return tr("The last upload was not confirmed: the altimeter may hold your changes, its earlier settings, or part "
              "of them.");
}

void MyApp::_cancelThen(const std::function<void()> &then)
{
    // The question may have stayed open while the exchange ended by itself: there is nothing left to cancel.
    if (!m_runner->isBusy()) {
        QTimer::singleShot(0, this, then);
        return;
    }
    // Once the cancelled exchange has delivered its outcome, and with it the closed port, to the page.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_runner, &LinkRunner::busyChanged, this, [connection, then](bool busy) {
        if (busy) {
            return;
        }
        QObject::disconnect(*connection);
        QTimer::singleShot(0, then);
    });
    m_runner->cancel();
}

void MyApp::_askBeforeQuitting()
{
    askAboutUnsentChanges(
        this, QStringLiteral("unsentChangesBox"), tr("Upload Your Changes Before Quitting?"),
        m_session->isUncertain() ? _uncertainUpload()
                                 : tr("If you quit now, the altimeter keeps its present settings and alarms."),
        tr("Quit Without Uploading"), QStringLiteral("quitWithoutUploadingButton"),
        [this]() {
            m_quitConfirmed = true;
            QTimer::singleShot(0, this, &QWidget::close);
        },
        [this](const std::function<void()> &) {
            // Once confirmed there is nothing left to ask about: closing again simply quits.
            m_session->uploadThen([this]() { close(); });
        },
        _altimeterHolds());
}

void MyApp::_leavePage()
{
    if (_exchangeToAskAbout()) {
        // Back would take away the only Cancel while the exchange may wait on a port that stopped taking bytes.
        askAboutExchangeUnderWay(
            this, QStringLiteral("leaveDuringExchangeBox"), _waitQuestion(), _exchangeUnderWay(),
            tr("Wait for it to end, or cancel it and go back: a cancelled upload may leave the "
               "altimeter with the new settings, its old ones, or part of a frame."),
            m_runner->currentExchange() == LinkRunner::Exchange::Upload ? tr("Cancel the Upload and Go Back")
                                                                        : tr("Cancel the Test and Go Back"),
            QStringLiteral("cancelAndGoBackButton"), [this]() { _cancelThen([this]() { _leavePage(); }); });
        return;
    }
    if (!_hasChangesToAskAbout()) {
        pop();
        return;
    }
    // Asked here, not at the next Connect: from the connect screen there is no way back to the changes, neither
    // to upload them nor to save them.
    askAboutUnsentChanges(
        this, QStringLiteral("leaveChangesBox"), tr("Upload Your Changes Before Going Back?"),
        m_session->isUncertain()
            ? _uncertainUpload()
            : tr("If you go back now, the next Connect shows what the altimeter holds in place of your changes."),
        tr("Leave Without Uploading"), QStringLiteral("leaveWithoutUploadingButton"),
        [this]() {
            m_changesLeftBehind = true;
            pop();
        },
        [this](const std::function<void()> &) { m_session->uploadThen([this]() { _leavePage(); }); },
        _altimeterHolds());
}

bool MyApp::_hasChangesToAskAbout() const
{
    return !m_changesLeftBehind && hasUnsentChanges();
}

QWidget *MyApp::_makeAppBarScreen()
{
    auto *screen = new QWidget;
    auto *appBar = new AppBar(screen);
    connect(appBar, &AppBar::backRequested, this, &MyApp::_leavePage);
    return screen;
}

void MyApp::_putPageOnScreen(QWidget *screen, QWidget *page)
{
    screen->setObjectName(page->objectName() + QStringLiteral("Screen"));
    auto *appBar = screen->findChild<AppBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (auto *homePage = qobject_cast<HomePage *>(page)) {
        appBar->addSettingsMenu(homePage->pageActions(), {m_settingsFiles->saveAction(), m_settingsFiles->openAction()},
                                m_quitAction);
        // On the screen as well as in the menu: the shortcuts act while this screen is shown, and only then.
        screen->addAction(m_settingsFiles->saveAction());
        screen->addAction(m_settingsFiles->openAction());
        screen->addActions(homePage->pageActions());
    }

    page->setParent(screen);
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addWidget(page, 1);
}
