/*
 * Measures the live stream's encoding in two ways. The first benchmark feeds the encoder directly
 * with pictures and sound read beforehand, as fast as it accepts them. The second runs a worker on
 * its own thread with the test pattern for 20 s and reads how many pictures it dropped and
 * encoded.
 */
#include "student/course/live/StreamEncoder.h"
#include "student/course/live/StreamWorker.h"
#include "student/course/live/TestSource.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

// H.264 + AAC encoding and muxing of one 720p picture (with its 1/30 s of sound).
static void BM_EncodePicture720p(benchmark::State &state)
{
    const LiveConfig config;
    TestSource source;
    if (!source.open(config)) {
        state.SkipWithError("no test source");
        return;
    }
    // Read ahead so that the source's own work stays out of the timed loop. Each clone holds its
    // own reference to the picture's buffers and is freed at the end; sound stops being added once
    // a second of it is held.
    std::vector<AVFrame *> pictures;
    std::vector<float> sound;
    TestSource::Item item;
    while (pictures.size() < 60 && source.read(item)) {
        if (item.isVideo)
            pictures.push_back(av_frame_clone(item.picture));
        else if (sound.size() < size_t(config.sampleRate) * config.channels)
            sound.insert(sound.end(), item.samples.begin(), item.samples.end());
    }
    StreamEncoder encoder(config);
    if (!encoder.open(QString())) {
        state.SkipWithError("encoder did not open");
        return;
    }
    const int soundPerPicture = config.sampleRate / config.fps;
    size_t frame = 0;
    size_t soundAt = 0;
    for (auto _ : state) {
        // The pictures repeat but the time stamps keep rising. Multiplying before dividing avoids
        // a growing rounding error: at 30 fps frame 1 gives 33333 and frame 3 exactly 100000.
        encoder.writeVideo(pictures[frame % pictures.size()], int64_t(frame) * 1'000'000 / config.fps);
        // soundAt counts samples per channel, hence the factor; it wraps before a slice would run
        // past the end.
        if ((soundAt + soundPerPicture) * config.channels > sound.size())
            soundAt = 0;
        encoder.writeAudio(sound.data() + soundAt * config.channels, soundPerPicture);
        soundAt += soundPerPicture;
        ++frame;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    encoder.close();
    for (AVFrame *p : pictures)
        av_frame_free(&p);
}
BENCHMARK(BM_EncodePicture720p)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The client's own thread paced in real time for 20 s: pictures that missed their slot.
static void BM_DroppedPerMinute(benchmark::State &state)
{
    for (auto _ : state) {
        QThread thread;
        auto *worker = new StreamWorker(LiveConfig{}, LiveSource::TestPattern);
        worker->moveToThread(&thread);
        thread.start();
        bool opened = false;
        // The blocking calls run in the worker's thread and return when done, so source and output
        // are set up in order before the sleep.
        QMetaObject::invokeMethod(worker, &StreamWorker::openSource, Qt::BlockingQueuedConnection, &opened);
        QMetaObject::invokeMethod(worker, "startOutput", Qt::BlockingQueuedConnection, Q_ARG(QString, QString()));
        QThread::sleep(20);
        // Read before stopOutput, so that closing adds nothing to the counts.
        const int dropped = worker->droppedFrames();
        const int encoded = worker->encodedFrames();
        QMetaObject::invokeMethod(worker, &StreamWorker::stopOutput, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, &StreamWorker::closeSource, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, &QObject::deleteLater);
        thread.quit();
        // A QThread must have finished before it is destroyed.
        thread.wait();
        if (!opened)
            state.SkipWithError("no test source");
        // 20 s times 3 is a minute: 4 dropped give 12.
        state.counters["dropped_per_min"] = dropped * 3.0;
        state.counters["sent_fps"] = encoded / 20.0;
    }
}
BENCHMARK(BM_DroppedPerMinute)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
