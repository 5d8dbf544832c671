/*
 * Checks BackupStore against real files in a temporary folder that init makes anew for every test.
 * save writes the settings to a file named by UTC time and serial number, returns its path and
 * then removes surplus old backups; backups() lists what is there, newest first. What was written
 * is read back through SettingsFile, and failures are expected as a SettingsFileError whose full
 * message is compared.
 */
#include "core/backupStore.h"
#include "core/settingsFile.h"
#include "core/settingsFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Serial number and time decide the file name. The altitude tells two otherwise equal backups
// apart, or makes the settings invalid.
SavedSettings settingsOf(std::int64_t serialNumber, const QDateTime &savedAt, std::int64_t altitude = 1000)
{
    SavedSettings settings;
    settings.alarms = {Alarm{altitude, 3, 128, true, 1500}};
    settings.serialNumber = serialNumber;
    settings.firmwareId = QByteArray::fromHex("01020304");
    settings.jumpCount = 300;
    settings.savedAt = savedAt;
    return settings;
}

// Given with an offset on purpose: 02:00 at +01:00 is 01:00 UTC, so a file named by the local time
// would start with T02 instead of T01.
const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-16T02:00:00.000+01:00"), Qt::ISODateWithMs);

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths) {
        names.append(QFileInfo(path).fileName());
    }
    return names;
}

} // namespace

class TestBackupStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void shouldWriteABackupThatOpensAsSavedNamedByTimeAndSerialNumber();
    void shouldNotOverwriteABackupOfTheSameMoment();
    void shouldKeepTheNewestTwentyOfEveryAltimeterTogether();
    void shouldKeepTheBackupJustMadeWhenTheClockWentBack();
    void shouldMakeItsFolder();
    void shouldReportAFolderThatCannotBeMade();
    void shouldLeaveNoFileForSettingsItRefuses();
    void shouldLieInTheApplicationsDataFolderByDefault();

private:
    // Optional so that init can replace it: QTemporaryDir cannot be copied, and emplace destroys
    // the former one, which deletes its folder.
    std::optional<QTemporaryDir> m_dir;
};

void TestBackupStore::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestBackupStore::shouldWriteABackupThatOpensAsSavedNamedByTimeAndSerialNumber()
{
    BackupStore store(m_dir->path());
    // An altitude the editor would refuse, as an altimeter can hold it.
    const SavedSettings settings = settingsOf(1234, start, 65535);

    const QString path = store.save(settings);

    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("2026-12-16T01-00-00.000Z-altimeter-1234.json"));
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_dir->path()).absolutePath());
    QCOMPARE(SettingsFile::read(path), settings);
    QCOMPARE(store.backups(), QStringList{path});
}

// Same time and serial number would give the same name, so the second save has to find another. It
// must also count as the newer one, as backups() lists it first.
void TestBackupStore::shouldNotOverwriteABackupOfTheSameMoment()
{
    BackupStore store(m_dir->path());

    const QString first = store.save(settingsOf(1234, start, 1000));
    const QString second = store.save(settingsOf(1234, start, 2000));

    QVERIFY(first != second);
    QCOMPARE(SettingsFile::read(first).alarms.first().altitude, 1000);
    QCOMPARE(SettingsFile::read(second).alarms.first().altitude, 2000);
    QCOMPARE(store.backups(), (QStringList{second, first}));
}

void TestBackupStore::shouldKeepTheNewestTwentyOfEveryAltimeterTogether()
{
    BackupStore store(m_dir->path());
    // Files of the user's own in the folder are none of the store's business.
    const QString own = QDir(m_dir->path()).filePath(QStringLiteral("wingsuit.json"));
    QVERIFY(QFile(own).open(QIODevice::WriteOnly));
    QStringList made;
    // Two altimeters in turn, the serial numbers sorting against the order of time.
    for (int i = 0; i < 23; ++i) {
        // Prepending keeps the newest first, as backups() does, so the first keptBackups entries
        // are those that must survive. The limit covers both altimeters together, not each by
        // itself.
        made.prepend(store.save(settingsOf(i % 2 == 0 ? 65535 : 7, start.addSecs(90 * i))));
    }

    QCOMPARE(namesOf(store.backups()), namesOf(made.mid(0, BackupStore::keptBackups)));
    // The one file more is wingsuit.json, which is neither counted nor removed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), BackupStore::keptBackups + 1);
    QVERIFY(QFile::exists(own));
}

void TestBackupStore::shouldKeepTheBackupJustMadeWhenTheClockWentBack()
{
    BackupStore store(m_dir->path());
    for (int i = 0; i < BackupStore::keptBackups; ++i) {
        (void)store.save(settingsOf(1234, start.addSecs(60 * i)));
    }

    // The folder is already full, and by its time this backup is the oldest of all. Trimming by
    // age alone would delete it right after writing, so the store may hold one more than the limit
    // here.
    const QString late = store.save(settingsOf(1234, start.addDays(-1)));

    QVERIFY(QFile::exists(late));
    QCOMPARE(store.backups().size(), BackupStore::keptBackups + 1);
}

void TestBackupStore::shouldMakeItsFolder()
{
    BackupStore store(QDir(m_dir->path()).filePath(QStringLiteral("data/backups")));

    const QString path = store.save(settingsOf(1234, start));

    QCOMPARE(QFileInfo(path).dir(), QDir(store.folder()));
    QCOMPARE(SettingsFile::read(path), settingsOf(1234, start));
}

void TestBackupStore::shouldReportAFolderThatCannotBeMade()
{
    const QString file = QDir(m_dir->path()).filePath(QStringLiteral("notAFolder"));
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    // A plain file stands where a parent folder would be needed, so making the folder fails
    // whatever rights the user has.
    BackupStore store(file + QStringLiteral("/backups"));

    QString message;
    try {
        (void)store.save(settingsOf(1234, start));
    } catch (const SettingsFileError &error) {
        message = error.message();
    }

    QCOMPARE(message, QStringLiteral("Cannot save a backup in \"%1/backups\": the folder cannot be made.").arg(file));
}

void TestBackupStore::shouldLeaveNoFileForSettingsItRefuses()
{
    BackupStore store(m_dir->path());
    const QString kept = store.save(settingsOf(1234, start));

    QString message;
    // 65536 is one above the highest altitude allowed. If nothing were thrown, the message would
    // stay empty and the comparison below would fail.
    try {
        (void)store.save(settingsOf(1234, start.addSecs(1), 65536));
    } catch (const SettingsFileError &error) {
        message = error.message();
    }

    QCOMPARE(message, QStringLiteral("Cannot save \"2026-12-16T01-00-01.000Z-altimeter-1234.json\": alarm 1: "
                                     "\"altitude\" must be between 0 and 65535 meters, not 65536."));
    // Hidden files are listed too, so a temporary file left behind by the refused save would show
    // up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(kept).fileName()});
}

void TestBackupStore::shouldLieInTheApplicationsDataFolderByDefault()
{
    // Test mode points the standard paths away from the user's real data. Both settings must come
    // before the store is made, since the application's name is part of the data folder's path.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Classic"));

    const BackupStore store;

    QCOMPARE(QFileInfo(store.folder()).dir(), QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

QTEST_GUILESS_MAIN(TestBackupStore)
#include "tst_backupstore.moc"
