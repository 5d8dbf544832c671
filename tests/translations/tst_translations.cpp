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

struct Entry
{
    QString context;
    QString source;
    QStringList forms; // one translation, or one per plural form of a text counted with %n
    QString type;      // "unfinished", "obsolete", "vanished", or empty when done
    bool numerus = false;
};

// The English file is not a translation: it holds only the plural forms, so lupdate keeps it to the counted texts.
bool isPluralsOnly(const QString &path)
{
    return QFileInfo(path).fileName() == QLatin1String("corvane_en.ts");
}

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
            entry =
                Entry{context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            if (entry.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("numerusform")) {
                        entry.forms.append(xml.readElementText());
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            } else {
                entry.forms = QStringList{xml.readElementText()};
            }
            entries.append(entry);
        }
    }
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
    void shouldWriteEnglishPluralsAsTheSources();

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
    QCOMPARE(folder.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name),
             QStringList(
                 {QStringLiteral("corvane_de.ts"), QStringLiteral("corvane_en.ts"), QStringLiteral("corvane_fr.ts")}));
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

    QStringList arguments{QStringLiteral("@" CORVANE_TRANSLATED_SOURCES), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-ts"), copy};
    if (isPluralsOnly(path)) {
        arguments.prepend(QStringLiteral("-pluralonly"));
    }
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(CORVANE_LUPDATE), arguments);
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, lupdate.readAll().constData());

    const QList<Entry> entries = readEntries(copy);
    QVERIFY(!entries.isEmpty());
    QStringList untranslated;
    for (const Entry &entry : entries) {
        if (!entry.type.isEmpty() || entry.forms.isEmpty() || entry.forms.contains(QString())) {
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

// A translation that lost "%1" or "%n", or wrote 1.0 as 1,0, would show the user a wrong number or none. Each plural
// form shows the count, French's singular for 0 as for 1.
void TestTranslations::shouldKeepWhatTheToolFillsIn()
{
    QFETCH(QString, path);
    static const QRegularExpression placeholders(QStringLiteral("%L?[\\dn]"));
    static const QRegularExpression numbers(QStringLiteral("(?<![%\\w])\\d+(\\.\\d+)?"));
    static const QRegularExpression units(QStringLiteral("^(m|ft)$|\\((m|ft)\\)|\\b\\d+ s\\b|%\\d s\\b"));
    QStringList wrong;
    for (const Entry &entry : readEntries(path)) {
        for (const QString &form : entry.forms) {
            for (const QRegularExpression *pattern : {&placeholders, &numbers, &units}) {
                if (tokens(entry.source, *pattern) != tokens(form, *pattern)) {
                    wrong.append(QStringLiteral("%1 -> \"%2\"").arg(describe(entry), form));
                    break;
                }
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// A counted text is written as its English plural, which a program that loads no translation shows: the English
// file's plural form must read the same, or the text would change with the count from 2 on.
void TestTranslations::shouldWriteEnglishPluralsAsTheSources()
{
    const QList<Entry> entries =
        readEntries(QDir(QStringLiteral(CORVANE_TRANSLATIONS_DIR)).filePath(QStringLiteral("corvane_en.ts")));
    QVERIFY(!entries.isEmpty());
    QStringList wrong;
    for (const Entry &entry : entries) {
        if (!entry.numerus || entry.forms.size() != 2 || entry.forms.last() != entry.source) {
            wrong.append(
                QStringLiteral("%1 -> \"%2\"").arg(describe(entry), entry.forms.join(QStringLiteral("\" / \""))));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)

#include "tst_translations.moc"
