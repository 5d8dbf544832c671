#include "core/providers/altimeterRecord.h"
#include "settingsMessage.h"

#include <QTest>

// What the window knows the altimeter holds, through Connects and the outcomes of uploads.
class TestAltimeterRecord : public QObject
{
    Q_OBJECT

private slots:
    void shouldKnowNothingBeforeTheFirstConnect();
    void shouldFollowOnlyWhatTheAltimeterConfirmed_data();
    void shouldFollowOnlyWhatTheAltimeterConfirmed();
    void shouldCountNothingUnsentAfterARefusedReplyWasDecoded();
};

namespace {

const QByteArray readAtConnect = TestMessage::settingsMessage({}, TestMessage::altitudes({3000, 1000}));
const QByteArray uploaded = TestMessage::settingsMessage({}, TestMessage::altitudes({2500}));
// A frame is the message and its 8-byte MAC; the record keeps the message.
const QByteArray uploadedFrame = uploaded + QByteArray(8, '\x5a');

} // namespace

void TestAltimeterRecord::shouldKnowNothingBeforeTheFirstConnect()
{
    const AltimeterRecord record;
    QVERIFY(!record.settings());
    QVERIFY(!record.isUncertain());
}

void TestAltimeterRecord::shouldFollowOnlyWhatTheAltimeterConfirmed_data()
{
    using Kind = UploadOutcome::Kind;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("holdsTheUpload");
    QTest::addColumn<bool>("uncertain");
    QTest::newRow("confirmed") << Kind::Confirmed << true << false;
    QTest::newRow("failed") << Kind::Failed << false << true;
    QTest::newRow("unconfirmed") << Kind::Unconfirmed << false << true;
    QTest::newRow("cancelled") << Kind::Cancelled << false << true;
    QTest::newRow("not kept") << Kind::NotKept << false << false;
    QTest::newRow("unplugged, nothing sent") << Kind::Unplugged << false << false;
    QTest::newRow("another altimeter, nothing sent") << Kind::OtherAltimeter << false << false;
}

void TestAltimeterRecord::shouldFollowOnlyWhatTheAltimeterConfirmed()
{
    QFETCH(UploadOutcome::Kind, kind);
    QFETCH(bool, holdsTheUpload);
    QFETCH(bool, uncertain);
    AltimeterRecord record;
    record.connected(readAtConnect, readAtConnect);
    UploadOutcome outcome;
    outcome.kind = kind;

    record.uploadEnded(outcome, uploadedFrame);

    QCOMPARE(record.settings()->alarms->size(), holdsTheUpload ? 1 : 2);
    QCOMPARE(record.differsFrom(uploaded, readAtConnect), !holdsTheUpload);
    QCOMPARE(record.isUncertain(), uncertain);
    // A new Connect reads the altimeter afresh: whatever an upload left uncertain is known again.
    record.connected(readAtConnect, readAtConnect);
    QVERIFY(!record.isUncertain());
    QVERIFY(!record.differsFrom(readAtConnect, readAtConnect));
}

void TestAltimeterRecord::shouldCountNothingUnsentAfterARefusedReplyWasDecoded()
{
    AltimeterRecord record;
    record.connected(readAtConnect, readAtConnect);
    QVERIFY(record.differsFrom(uploaded, readAtConnect));
    // The alarm state took a later reply it then refused: the screen no longer shows the user's settings.
    QVERIFY(!record.differsFrom(uploaded, uploaded));
}

QTEST_GUILESS_MAIN(TestAltimeterRecord)
#include "tst_altimeterrecord.moc"
