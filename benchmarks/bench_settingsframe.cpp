/*
 * Times both directions of the settings frame in memory, with no port involved: encoding the
 * provider's state, and decoding a message plus comparing its MAC. Both start from the same full
 * message, and the decoder's input is cut from a frame that the encoder made.
 */
#include "core/providers/alarmProvider.h"
#include "core/siphash.h"
#include "settingsMessage.h"

#include <benchmark/benchmark.h>

namespace {

using TestMessage::key;

// A full message: 20 alarms in use, so every slot is encoded and decoded.
QByteArray fullMessage()
{
    const TestMessage::Header header{1234, QByteArray::fromHex("01020304"), true, true, true, 300};
    QList<TestMessage::Slot> alarmSlots;
    for (int i = 0; i < AlarmProvider::slotCount; ++i) {
        // Slots differ in their first two values: the first falls from 4000 at i = 0 to 1150 at i
        // = 19, the second cycles through 0 to 7.
        alarmSlots.append(TestMessage::Slot{4000 - 150 * i, i % 8, 200, 1500});
    }
    return TestMessage::settingsMessage(header, alarmSlots);
}

void encodeFrameWithTwentyAlarms(benchmark::State &state)
{
    AlarmProvider provider(key);
    // Loaded once before the loop, so only encoding is timed.
    provider.updateReceivedMessage(fullMessage());
    for (auto _ : state) {
        benchmark::DoNotOptimize(provider.createMessageFromSettings());
    }
    state.SetBytesProcessed(state.iterations() * AlarmProvider::frameSize);
}
BENCHMARK(encodeFrameWithTwentyAlarms);

// What the link does with each reply: decode the message into the state, then check the MAC over it.
void decodeAndCheckFrameWithTwentyAlarms(benchmark::State &state)
{
    AlarmProvider signer(key);
    signer.updateReceivedMessage(fullMessage());
    const QByteArray frame = signer.createMessageFromSettings();
    // The frame is the message followed by its MAC, so both cuts fall at messageSize.
    const QByteArray message = frame.left(AlarmProvider::messageSize);
    const QByteArray mac = frame.mid(AlarmProvider::messageSize);

    AlarmProvider provider(key);
    for (auto _ : state) {
        provider.updateReceivedMessage(message);
        // Constructed anew each round, so its setup counts towards the measured time.
        SipHash_2_4 calculator;
        const bool genuine = SipHash_2_4::tagToBytes(calculator.hash(key, message)) == mac;
        benchmark::DoNotOptimize(genuine);
    }
    state.SetBytesProcessed(state.iterations() * AlarmProvider::frameSize);
}
BENCHMARK(decodeAndCheckFrameWithTwentyAlarms);

} // namespace

BENCHMARK_MAIN();
