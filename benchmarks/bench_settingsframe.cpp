#include "providers/alarmProvider.h"
#include "siphash.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

// A full message: 20 alarms in use, so every slot is encoded and decoded.
QByteArray fullMessage()
{
    QByteArray message = QByteArray::fromHex("04d2 01020304 07 012c");
    for (int i = 0; i < AlarmProvider::slotCount; ++i) {
        const int altitude = 4000 - 150 * i;
        message.append(char(altitude >> 8)).append(char(altitude)).append(char(i % 8)).append(char(200));
        message.append(char(1)).append(char(0x05)).append(char(0xdc));
    }
    return message;
}

void encodeFrameWithTwentyAlarms(benchmark::State &state)
{
    AlarmProvider provider(key);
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
    const QByteArray message = frame.left(AlarmProvider::messageSize);
    const QByteArray mac = frame.mid(AlarmProvider::messageSize);

    AlarmProvider provider(key);
    for (auto _ : state) {
        provider.updateReceivedMessage(message);
        SipHash_2_4 calculator;
        const bool genuine = SipHash_2_4::tagToBytes(calculator.hash(key, message)) == mac;
        benchmark::DoNotOptimize(genuine);
    }
    state.SetBytesProcessed(state.iterations() * AlarmProvider::frameSize);
}
BENCHMARK(decodeAndCheckFrameWithTwentyAlarms);

} // namespace

BENCHMARK_MAIN();
