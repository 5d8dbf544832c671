/*
 * Checks the .ts files in the translations folder: that the expected set is there, that they cover
 * the current sources, and that a translated text keeps the tokens of its source text. The two
 * data-driven tests share one row per file, and both read a file through readEntries() into a flat
 * list. The coverage test works on a temporary copy that lupdate refreshes, so the files in the
 * folder stay as they are; the token test reads them in place. Offending entries are gathered
 * first and reported together in one failure.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One message of a .ts file. The file names a context once for a group of messages; here it is
// repeated in each entry, so that an entry can be reported by itself.
struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished", or empty when done
};

// Walks the XML once and adds an entry at each translation element, so a message without one
// yields nothing. A file that cannot be read or parsed ends the run through qFatal.
QList<Entry> readEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    QList<Entry> entries;
    QString context;
    Entry entry;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting afresh keeps the texts of the previous message out of this one; the context
            // is that of the last name element read.
            entry = Entry{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural translation nests one element per form; by default readElementText() treats
            // child elements as an error.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            entries.append(entry);
        }
    }
    // atEnd() is also true after a parse error, so without this a broken file would pass for a
    // short one.
    if (xml.hasError()) {
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    }
    return entries;
}

QString describe(const Entry &entry)
{
    return QStringLiteral("%1: \"%2\"").arg(entry.context, entry.source);
}

// Placeholders, numbers with their decimal point, and units in brackets: what the tool writes, not the translator.
QStringList tokens(const QString &text, const QRegularExpression &pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        found.append(match.captured());
    }
    // Sorted because a translation may need another word order: "%1 of %2" and "%2: %1" give the
    // same list. Duplicates stay, so losing one of two equal tokens still shows.
    found.sort();
    return found;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void shouldHaveATranslationFileForEachLanguage();
    void shouldTranslateEveryTextOfTheSources_data();
    void shouldTranslateEveryTextOfTheSources();
    void shouldKeepWhatTheToolFillsIn_data();
    void shouldKeepWhatTheToolFillsIn();

private:
    static void addRowPerFile();
};

// Gives both data functions the same rows, so a new .ts file is covered by both tests.
void TestTranslations::addRowPerFile()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(CORVANE_TRANSLATIONS_DIR));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
    }
}

void TestTranslations::shouldHaveATranslationFileForEachLanguage()
{
    const QDir folder(QStringLiteral(CORVANE_TRANSLATIONS_DIR));
    // QDir::Name fixes the order, so the lists can be compared whole; a new language has to be
    // added here in its sorted place.
    QCOMPARE(folder.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name),
             QStringList({QStringLiteral("corvane_de.ts"), QStringLiteral("corvane_fr.ts")}));
}

void TestTranslations::shouldTranslateEveryTextOfTheSources_data()
{
    addRowPerFile();
}

// lupdate runs over the sources the build translates, into a copy of the file: a text added to the sources comes
// in unfinished, a text gone from them stays as vanished or obsolete, and what the file already lacked shows too.
void TestTranslations::shouldTranslateEveryTextOfTheSources()
{
    QFETCH(QString, path);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString copy = folder.filePath(QFileInfo(path).fileName());
    QVERIFY(QFile::copy(path, copy));

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The @ makes lupdate take its list of sources from the named file.
    lupdate.start(QStringLiteral(CORVANE_LUPDATE),
                  {QStringLiteral("@" CORVANE_TRANSLATED_SOURCES), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-ts"), copy});
    // Also false when lupdate cannot be started or runs beyond two minutes; errorString() then
    // tells which.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, lupdate.readAll().constData());

    const QList<Entry> entries = readEntries(copy);
    // An empty list would leave nothing to complain about below, and the test would pass.
    QVERIFY(!entries.isEmpty());
    QStringList untranslated;
    for (const Entry &entry : entries) {
        // A finished entry has no type, yet its text may still be empty, so both are looked at.
        if (!entry.type.isEmpty() || entry.translation.isEmpty()) {
            untranslated.append(QStringLiteral("%1 (%2)").arg(
                describe(entry), entry.type.isEmpty() ? QStringLiteral("empty") : entry.type));
        }
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 entries need work; refresh with `cmake --build build --target "
                                       "update_translations` and translate them:\n%2")
                            .arg(untranslated.size())
                            .arg(untranslated.join(QLatin1Char('\n')))));
}

void TestTranslations::shouldKeepWhatTheToolFillsIn_data()
{
    addRowPerFile();
}

// A translation that lost "%1", or wrote 1.0 as 1,0, would show the user a wrong number or none.
void TestTranslations::shouldKeepWhatTheToolFillsIn()
{
    QFETCH(QString, path);
    static const QRegularExpression placeholders(QStringLiteral("%L?\\d"));
    // The lookbehind leaves out the digits of placeholders and of words. "1.0" is one token, while
    // "1,0" gives "1" and "0", so the two lists differ.
    static const QRegularExpression numbers(QStringLiteral("(?<![%\\w])\\d+(\\.\\d+)?"));
    // A unit counts when it is the whole text, when it stands in brackets, or as seconds after a
    // number or placeholder, as in "5 s" and "%1 s".
    static const QRegularExpression units(QStringLiteral("^(m|ft)$|\\((m|ft)\\)|\\b\\d+ s\\b|%\\d s\\b"));
    QStringList wrong;
    for (const Entry &entry : readEntries(path)) {
        for (const QRegularExpression *pattern : {&placeholders, &numbers, &units}) {
            if (tokens(entry.source, *pattern) != tokens(entry.translation, *pattern)) {
                wrong.append(QStringLiteral("%1 -> \"%2\"").arg(describe(entry), entry.translation));
                // One line per entry is enough, even if several patterns differ.
                break;
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)

#include "tst_translations.moc"
